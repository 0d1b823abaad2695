// The editor window, run offscreen with scripted dialogs: the tests press its picture buttons
// and read its controls, as a user would.

#include "editor/window/editor_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <functional>
#include <optional>

#include "editor/window/picture_button.h"
#include "formats/picture_button_id.h"
#include "formats/record_file.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "tests/support/picture_writer.h"
#include "tests/support/record_text.h"
#include "tests/support/temp_root.h"

namespace {

// Colour values keep red in the low byte, so red is 0x0000FF. The preview checks below agree: they
// expect the red picture as pixelOf(0x0000FF) and the blue one as pixelOf(0xFF0000).
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;

// Holds one editor window together with the scripted prompts, frame clock, random generator and
// paths it runs on. Members are built in declaration order, and window comes last, so the four
// objects it takes are already constructed when its constructor runs. Moving window above them
// would hand it unconstructed members.
struct Editor {
  // paths is initialised through programFolder before window, so the program folder already exists
  // on disk when the window first looks at it.
  explicit Editor(const TempRoot& root)
      : paths(programFolder(root)), window({prompts, clock, random, paths}) {}

  // The program folder always exists: the editor runs from it.
  static SystemPaths programFolder(const TempRoot& root) {
    // Writing an empty placeholder file inside program/ is how the folder comes to exist. Tests
    // below use the same .keep pattern for the Project, out, trips and album folders.
    writeFile(root.file("program/.keep"), "");
    // The trailing slash is kept in the folder path. The dialog test at the end expects start
    // folders such as root.file("album/") with their slash.
    return SystemPaths::fromEnvironment().withProgramFolder(root.file("program/"));
  }

  // Looks a widget up by its object name anywhere under the window.
  template <class T>
  T* find(const char* name) {
    T* widget = window.findChild<T*>(QString::fromUtf8(name));
    // A wrong name is recorded as a failure that names the object, but the pointer is still
    // returned, so the caller gets nullptr.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Picture buttons are named "pictureButton" followed by the index of their id. A click is sent
  // as a separate press and release on the same button.
  void press(PictureButtonId id) {
    auto* button = find<PictureButton>(("pictureButton" + std::to_string(indexOf(id))).c_str());
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
  }
  // isVisibleTo(&window) asks whether the widget would show if the window were shown. So page and
  // panel checks work in tests that never call show().
  bool visible(const char* name) { return find<QWidget>(name)->isVisibleTo(&window); }
  bool buttonVisible(PictureButtonId id) {
    return visible(("pictureButton" + std::to_string(indexOf(id))).c_str());
  }
  // Adds a red and a blue picture with the Image button.
  void addTwoPictures(const TempRoot& root) {
    // The two paths are queued first and are then handed to the file dialog that the Image button
    // opens.
    prompts.queueFiles({writePicture(root, "a.bmp", kRed), writePicture(root, "b.bmp", kBlue)});
    press(PictureButtonId::Image);
  }
  std::vector<MessageRequest> messages() const { return prompts.messages(); }

  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  // The fixed seed makes every random choice the window makes the same on each run.
  UniformRandom random{3};
  SystemPaths paths;
  EditorWindow window;
};

// No settings file exists in the fresh program folder, so everything read here is a default. The
// interval bar reads 100 minus the seconds: 3 seconds gives 97, and the test below shows 10
// seconds gives 90.
TEST(MainWindowTest, AFirstRunStartsWithEveryEffectSelectedAndTheDefaultTimes) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  auto* styles = editor.find<QListWidget>("transitionList");
  ASSERT_EQ(styles->count(), 32);
  EXPECT_EQ(styles->item(0)->text(), "Dissolve Wipe(2)");
  EXPECT_EQ(styles->item(31)->text(), "Unrip Page(2)");
  for (int i = 0; i < 32; ++i) EXPECT_EQ(styles->item(i)->checkState(), Qt::Checked);
  auto* fonts = editor.find<QListWidget>("textEffectList");
  ASSERT_EQ(fonts->count(), 7);
  EXPECT_EQ(fonts->item(0)->text(), "Fly In(4)");
  EXPECT_EQ(fonts->item(6)->text(), "Helical Display(2)");
  EXPECT_EQ(editor.find<QLineEdit>("intervalBox")->text(), "3");
  EXPECT_EQ(editor.find<QScrollBar>("intervalBar")->value(), 97);
  EXPECT_EQ(editor.find<QLineEdit>("periodBox")->text(), "100");
  EXPECT_TRUE(editor.buttonVisible(PictureButtonId::About));
  EXPECT_FALSE(editor.buttonVisible(PictureButtonId::Back));
  EXPECT_FALSE(editor.window.project().Modified);
  // An empty report means the prompts were used just as the test queued them.
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

TEST(MainWindowTest, NextNeedsTwoImagesAndBackReturns) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  // With a single image, Next must refuse. The Ok answer is queued for the message it shows.
  editor.prompts.queueFiles({writePicture(root, "a.bmp", kRed)});
  editor.press(PictureButtonId::Image);
  editor.prompts.queueAnswer(Answer::Ok);
  editor.press(PictureButtonId::Next);
  ASSERT_EQ(editor.messages().size(), 1u);
  EXPECT_EQ(editor.messages()[0].text,
            "Please add more images. Program requires at least two images in the screen saver.");
  // The refusal leaves the editor on the first step page.
  EXPECT_TRUE(editor.visible("stepPage0"));

  editor.prompts.queueFiles({writePicture(root, "b.bmp", kGreen)});
  editor.press(PictureButtonId::Image);
  // After the second image the label counts images and music separately: 2 and 0.
  EXPECT_EQ(editor.find<QLabel>("mediaLabel")->text(), "Add Images(2) and Music(0)");
  editor.press(PictureButtonId::Next);
  EXPECT_TRUE(editor.visible("stepPage1"));
  // Leaving the first step swaps About for Back, and going back swaps them again.
  EXPECT_TRUE(editor.buttonVisible(PictureButtonId::Back));
  EXPECT_FALSE(editor.buttonVisible(PictureButtonId::About));
  editor.press(PictureButtonId::Back);
  EXPECT_TRUE(editor.visible("stepPage0"));
  EXPECT_TRUE(editor.buttonVisible(PictureButtonId::About));
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

// Two Next presses reach the interval page, step 2.
TEST(MainWindowTest, TypingZeroOrAHundredSecondsEmptiesTheBoxAndNextSaysSo) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.addTwoPictures(root);
  editor.press(PictureButtonId::Next);
  editor.press(PictureButtonId::Next);
  ASSERT_TRUE(editor.visible("stepPage2"));
  auto* seconds = editor.find<QLineEdit>("intervalBox");
  seconds->clear();
  // Typing "1", "0", "0" makes the box pass through "10", which moves the bar to 90. The third
  // digit makes 100, which the box turns into an empty text.
  QTest::keyClicks(seconds, "100");
  EXPECT_EQ(seconds->text(), "");
  // A lone "0" is also turned into an empty box. The bar keeps the 90 it reached on the way.
  QTest::keyClicks(seconds, "0");
  EXPECT_EQ(seconds->text(), "");
  EXPECT_EQ(editor.find<QScrollBar>("intervalBar")->value(), 90)
      << "\"10\" moved the bar on its way";
  // With the box empty, Next shows a message instead of moving on. The queued Ok answers it.
  editor.prompts.queueAnswer(Answer::Ok);
  editor.press(PictureButtonId::Next);
  EXPECT_EQ(editor.messages().back().text, "Please input images display interval time !");
  QTest::keyClicks(seconds, "5");
  editor.press(PictureButtonId::Next);
  EXPECT_TRUE(editor.visible("stepPage3"));
  // Step 3 hides the preview frame, and going Back shows it again and resets the progress label.
  EXPECT_FALSE(editor.visible("previewFrame"));
  editor.press(PictureButtonId::Back);
  EXPECT_EQ(editor.find<QLabel>("progressLabel")->text(), "Progress");
  EXPECT_TRUE(editor.visible("previewFrame"));
}

TEST(MainWindowTest, ClearEmptiesTheListAndRestoresTheLabel) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  // No prompt is queued here, so a prompt from Clear on an empty list would show up in
  // scriptProblems.
  editor.press(PictureButtonId::Clear);  // on an empty list: nothing
  editor.prompts.queueFiles({writePicture(root, "a.bmp", kRed)});
  editor.press(PictureButtonId::Image);
  EXPECT_EQ(editor.find<QListWidget>("mediaList")->count(), 1);
  editor.press(PictureButtonId::Clear);
  EXPECT_EQ(editor.find<QListWidget>("mediaList")->count(), 0);
  EXPECT_EQ(editor.find<QLabel>("mediaLabel")->text(), "Add Images and Music:");
  EXPECT_EQ(editor.find<QLabel>("pictureInfo")->text(), "Preview");
}

// The inner block destroys the first editor before a second one starts from the same folder. The
// only thing that carries over is what close wrote to NimboSS.ini.
TEST(MainWindowTest, DeselectedTransitionsSurviveARestart) {
  TempRoot root;
  {
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    // Every transition is unchecked, then only row 4 is checked again by hand.
    editor.press(PictureButtonId::NoSelectTransitions);  // No Select on the transitions page (the
                                                         // button works from any page)
    auto* styles = editor.find<QListWidget>("transitionList");
    styles->item(4)->setCheckState(Qt::Checked);
    editor.window.close();
  }
  ASSERT_TRUE(fileExists(root.file("program/NimboSS.ini")));
  Editor again(root);
  ASSERT_TRUE(again.window.start());
  auto* styles = again.find<QListWidget>("transitionList");
  // After the restart, row 4 is the only checked transition out of all 32.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(styles->item(i)->checkState() == Qt::Checked, i == 4) << i;
}

// Builds a settings file by hand: record 3 holds "3", and record 19 holds the path of a picture
// that is never written.
TEST(MainWindowTest, AMissingBackgroundPictureIsReportedAtStart) {
  TempRoot root;
  {
    writeFile(root.file("program/NimboSS.ini"), "");
    Result<RecordFileWriter> out =
        RecordFileWriter::open(root.file("program/NimboSS.ini"), RecordFileWriter::Mode::Create);
    ASSERT_TRUE(out.ok());
    ASSERT_TRUE(out.value().writeText(3, "3").ok());
    ASSERT_TRUE(out.value().writeText(19, root.file("gone.jpg")).ok());
    ASSERT_TRUE(out.value().close().ok());
  }
  Editor editor(root);
  // The Ok is queued before start because start reports the missing picture while it runs.
  editor.prompts.queueAnswer(Answer::Ok);
  ASSERT_TRUE(editor.window.start());
  ASSERT_EQ(editor.messages().size(), 1u);
  EXPECT_EQ(editor.messages()[0],
            (MessageRequest{"Can't find the background picture file !", "Error",
                            MessageIcon::Information, MessageButtons::Ok}));
  // After that report, the project falls back to a solid-colour background, and the radio button
  // shows this.
  EXPECT_EQ(editor.window.project().Background, BackgroundKind::SolidColour);
  EXPECT_TRUE(editor.find<QWidget>("solidColourButton")->property("checked").toBool());
}

TEST(MainWindowTest, ABadNumberInTheSettingsAsksWhetherToGoOn) {
  TempRoot root;
  // Builds a file of five 128-byte records, all zero bytes, then overwrites record 6 in place with
  // text that is not a number.
  writeFile(root.file("program/NimboSS.ini"), std::string(5 * 128, '\0'));
  {
    Result<RecordFileWriter> out = RecordFileWriter::open(root.file("program/NimboSS.ini"),
                                                          RecordFileWriter::Mode::UpdateInPlace);
    ASSERT_TRUE(out.ok());
    ASSERT_TRUE(out.value().writeText(6, "huge").ok());
    ASSERT_TRUE(out.value().close().ok());
  }
  Editor editor(root);
  // Answering No to the warning makes start return false.
  editor.prompts.queueAnswer(Answer::No);
  EXPECT_FALSE(editor.window.start());
  ASSERT_EQ(editor.messages().size(), 1u);
  EXPECT_EQ(editor.messages()[0].text,
            "Program initialization encounter an error: <record 6 (FontSize) holds \"huge\", which "
            "is not a number>.\nDo you want to ignore it and continue ?");
  EXPECT_EQ(editor.messages()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(editor.messages()[0].icon, MessageIcon::Warning);

  // A second editor on the same file answers Yes. Start then goes on, and FontSize takes the value
  // 24 instead of the bad record.
  Editor goOn(root);
  goOn.prompts.queueAnswer(Answer::Yes);
  EXPECT_TRUE(goOn.window.start());
  EXPECT_EQ(goOn.window.project().FontSize, 24);
}

// The added image marks the project modified, yet close returns true without any message when only
// one image is present.
TEST(MainWindowTest, ClosingWithOneImageNeverAsksToSave) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.prompts.queueFiles({writePicture(root, "a.bmp", kRed)});
  editor.press(PictureButtonId::Image);
  EXPECT_TRUE(editor.window.project().Modified);
  EXPECT_TRUE(editor.window.close());
  EXPECT_TRUE(editor.messages().empty());
}

// Caption shows panel1, and Mask swaps it for panel2.
TEST(MainWindowTest, TheBackgroundCaptionAndMaskPanelsIgnoreMusicEntries) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.prompts.queueFiles({writePicture(root, "a.bmp", kRed)});
  editor.press(PictureButtonId::Image);
  editor.press(PictureButtonId::Caption);
  EXPECT_TRUE(editor.visible("panel1"));
  editor.press(PictureButtonId::Mask);
  EXPECT_FALSE(editor.visible("panel1"));
  EXPECT_TRUE(editor.visible("panel2"));
  // The music entry is added to the project and to the list directly, without going through a
  // dialog. This puts it at row 1, after the picture.
  editor.window.project().addMusic(root.file("song.mp3"));
  auto* list = editor.find<QListWidget>("mediaList");
  list->addItem(QString::fromStdString(root.file("song.mp3")));
  list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);  // the music entry: panels hide
  EXPECT_FALSE(editor.visible("panel2"));
  // While the music entry is selected, Background does not show its panel either.
  editor.press(PictureButtonId::Background);
  EXPECT_FALSE(editor.visible("panel0"));
}

TEST(MainWindowTest, ThreeImagesWithCaptionsAndMasksBecomeAScreenSaverFile) {
  TempRoot root;
  Editor editor(root);
  // The player template is copied into the program folder under that name before start. Create
  // builds the output from it.
  writeFile(root.file("program/ZORuva.Bfq"), readFile(NIMBOSS_PLAYER_TEMPLATE));
  ASSERT_TRUE(editor.window.start());
  const std::vector<std::string> pictures = {writePicture(root, "a.bmp", kRed),
                                             writePicture(root, "b.bmp", kGreen),
                                             writePicture(root, "c.bmp", kBlue)};
  editor.prompts.queueFiles(pictures);
  editor.press(PictureButtonId::Image);
  // The caption and mask boxes are checked at first, so one click switches each to per-image
  // values.
  editor.find<QCheckBox>("captionToAllBox")->click();  // captions per image from now on
  auto* list = editor.find<QListWidget>("mediaList");
  auto* caption = editor.find<QLineEdit>("captionBox");
  const char* captions[] = {"Red", "Green", "Blue"};
  for (int i = 0; i < 3; ++i) {
    list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    caption->setText(captions[i]);
  }
  editor.find<QCheckBox>("maskToAllBox")->click();
  list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
  // Only a release on tile 4 is sent. The mask belongs to row 1, and the next row change stores
  // it.
  QTest::mouseRelease(editor.find<QLabel>("maskTile4"), Qt::LeftButton);
  list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);  // commits the second's mask

  // Three Next presses reach step 3, where Create is offered.
  editor.press(PictureButtonId::Next);
  editor.press(PictureButtonId::Next);
  editor.press(PictureButtonId::Next);
  ASSERT_TRUE(editor.visible("stepPage3")) << editor.prompts.scriptProblems();
  const std::string output = root.file("out/Sea.scr");
  // The out folder must exist before the dialog's queued path is written to.
  writeFile(root.file("out/.keep"), "");
  editor.prompts.queueFiles({output});
  editor.prompts.queueAnswer(Answer::Ok);
  // Create takes the queued output path and then the Ok for its closing message.
  editor.press(PictureButtonId::Create);
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
  ASSERT_FALSE(editor.messages().empty());
  EXPECT_EQ(editor.messages().back().title, "OK");
  EXPECT_EQ(editor.find<QLabel>("progressLabel")->text(), "100%");

  const std::string created = readFile(output);
  // The created file starts with the player template's bytes. recordText reads a settings record
  // counted from the end of those bytes.
  const std::size_t player = readFile(NIMBOSS_PLAYER_TEMPLATE).size();
  ASSERT_GT(created.size(), player);
  EXPECT_EQ(recordText(created, 1, player), "Version 2.6");
  EXPECT_EQ(recordText(created, 11, player), "3");
  EXPECT_EQ(recordText(created, 12, player), "0");
  const int phrases = std::stoi(recordText(created, 21, player));
  // Settings take 128 bytes for each of 40 + 5 * 3 + phrases records. With three images and, for
  // example, zero phrases, that is 128 * 55 = 7040 bytes.
  const std::size_t settings = 128u * static_cast<std::size_t>(40 + 5 * 3 + phrases);
  std::size_t media = 0;
  for (const std::string& picture : pictures) media += readFile(picture).size();
  // The file holds exactly the player, then the settings, then the three pictures' bytes, with
  // nothing between them.
  EXPECT_EQ(created.size(), player + settings + media);
  EXPECT_EQ(recordText(created, 2, player), std::to_string(media));
  // With three images b = 46, so the captions sit in records 47 to 49. The second image's mask is
  // at 46 + 6 + 2 = record 54.
  const int b = 40 + 2 * 3;
  for (int l = 1; l <= 3; ++l) EXPECT_EQ(recordText(created, b + l, player), captions[l - 1]) << l;
  EXPECT_EQ(recordText(created, b + 2 * 3 + 2, player), "4") << "the second image's mask";
  // The pack ends the file: the last picture's bytes come last, byte for byte.
  const std::string last = readFile(pictures[2]);
  EXPECT_EQ(created.substr(created.size() - last.size()), last);
}

// A modified project with two images does ask on close. Yes is queued first, then the file path
// for the save dialog.
TEST(MainWindowTest, AnsweringYesToTheSaveQuestionSavesAndStaysOpen) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.addTwoPictures(root);
  ASSERT_TRUE(editor.window.project().Modified);
  editor.window.show();
  editor.prompts.queueAnswer(Answer::Yes);
  editor.prompts.queueFiles({root.file("program/Project/trip.QVX")});
  // The Project folder is created before close, so the save has a folder to write into.
  writeFile(root.file("program/Project/.keep"), "");
  // When the answer is Yes, close saves and returns false. The saved file exists, and Modified is
  // cleared.
  EXPECT_FALSE(editor.window.close()) << "the editor stays open";
  EXPECT_TRUE(fileExists(root.file("program/Project/trip.QVX")));
  EXPECT_FALSE(editor.window.project().Modified);
  EXPECT_TRUE(editor.window.close()) << "a second close asks nothing";
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

// Two Next presses reach the transitions page.
TEST(MainWindowTest, AClickOnATransitionPlaysItInThePreview) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.addTwoPictures(root);
  editor.press(PictureButtonId::Next);
  editor.press(PictureButtonId::Next);
  auto* styles = editor.find<QListWidget>("transitionList");
  // The frame clock's count is taken before the click, so the difference counts only the frames
  // the preview plays.
  const std::size_t before = editor.clock.frameCount();
  // List rows take mouse input through the viewport, so the click lands at the centre of row 3's
  // rectangle inside it.
  QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                    styles->visualItemRect(styles->item(3)).center());
  EXPECT_EQ(editor.clock.frameCount() - before, 200u) << "Side Wipe plays its 200 frames";
  EXPECT_EQ(editor.window.surfaces().compose().pixel(100, 75), pixelOf(0xFF0000))
      << "the second image (blue) is shown";
}

}  // namespace

namespace {

// The project file is saved by one editor and opened by another. The second editor's own start
// must not supply the caption.
TEST(MainWindowTest, OpeningAProjectThatStartsWithMusicKeepsItsCaptions) {
  TempRoot root;
  writeFile(root.file("program/Project/.keep"), "");
  const std::string project = root.file("program/Project/music-first.QVX");
  {
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    // The music is added before the pictures, so the media list runs song, a, b.
    editor.window.project().addMusic(root.file("song.mp3"));
    writeFile(root.file("song.mp3"), "ID3");
    editor.addTwoPictures(root);
    editor.find<QLineEdit>("captionBox")->setText("Kept");
    editor.prompts.queueFiles({project});
    editor.press(PictureButtonId::SaveProject);
    ASSERT_EQ(editor.prompts.scriptProblems(), "");
  }
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  // Setting a stale caption first proves that opening the project replaces it.
  editor.window.project().CurrentCaptionText = "Stale";
  editor.prompts.queueFiles({project});
  editor.press(PictureButtonId::OpenProject);
  // All three entries come back from the project, music included.
  ASSERT_EQ(editor.window.project().MediaItems().size(), 3u);
  EXPECT_EQ(editor.window.project().CurrentCaptionText, "Kept");
  // ImageSlot counts images from 1, skipping the music entry. Slots 1 and 2 are a and b.
  editor.window.project().CommitImageSettings();
  EXPECT_EQ(editor.window.project().ImageSlot(1).caption, "Kept");
  EXPECT_EQ(editor.window.project().ImageSlot(2).caption, "Kept");
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

}  // namespace

namespace {

// What a person does to the media list: click an entry (with Shift or Ctrl held, or not).
void clickEntry(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
  // Mouse input for list rows goes to the viewport. Clicking the centre of the row's visual
  // rectangle selects that row, with the given modifiers applied.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                    list->visualItemRect(list->item(row)).center());
}

// Types `caption` over the caption box's text and picks mask tile `mask`, through the caption
// and mask panels, as a person does.
void giveCaptionAndMask(Editor& editor, const char* caption, int mask) {
  // The Caption and Mask buttons bring up their panels, so the boxes are shown when they receive
  // input.
  editor.press(PictureButtonId::Caption);
  auto* title = editor.find<QLineEdit>("captionBox");
  // Ctrl+A selects the box's old text, so the typed caption replaces it instead of adding to it.
  QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(title, caption);
  editor.press(PictureButtonId::Mask);
  // Tiles are named "maskTile" followed by their number.
  QTest::mouseClick(editor.find<QLabel>(("maskTile" + std::to_string(mask)).c_str()),
                    Qt::LeftButton);
}

// Two pictures (red a, blue b) with per-image captions and masks.
void addTwoPicturesWithOwnSettings(Editor& editor, const TempRoot& root) {
  // Each of the two boxes starts checked, so one click on each switches to per-image captions and
  // masks.
  editor.addTwoPictures(root);
  editor.press(PictureButtonId::Caption);
  editor.find<QCheckBox>("captionToAllBox")->click();
  editor.press(PictureButtonId::Mask);
  editor.find<QCheckBox>("maskToAllBox")->click();
}

struct StoredSettings {
  std::string caption;
  std::int32_t mask;
};
// Commits what the boxes show before reading, so slot k holds the latest values. k counts from 1.
StoredSettings stored(Editor& editor, int k) {
  editor.window.project().CommitImageSettings();
  const ImageSettings& slot = editor.window.project().ImageSlot(k);
  return {slot.caption, slot.mask};
}

// How a person moves the single selection to another entry.
struct Move {
  const char* name;
  std::function<void(QListWidget*, int)> to;
};
// Lets googletest print a Move by its name instead of its raw bytes.
void PrintTo(const Move& move, std::ostream* out) {
  *out << move.name;
}

class MovingBetweenImagesTest : public testing::TestWithParam<Move> {};

// The same script runs once for each way of moving the selection.
TEST_P(MovingBetweenImagesTest, KeepsEachImagesCaptionAndMask) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  addTwoPicturesWithOwnSettings(editor, root);
  auto* list = editor.find<QListWidget>("mediaList");
  GetParam().to(list, 0);
  giveCaptionAndMask(editor, "Alpha", 3);
  GetParam().to(list, 1);
  // b has never been given a caption, so moving to it must empty the box instead of carrying a's
  // text over.
  EXPECT_EQ(editor.find<QLineEdit>("captionBox")->text(), "") << "b has no caption yet";
  giveCaptionAndMask(editor, "Beta", 5);
  GetParam().to(list, 0);
  EXPECT_EQ(editor.find<QLineEdit>("captionBox")->text(), "Alpha");
  // Moving back to a also shows a's picture in the preview: the red value in this colour layout.
  EXPECT_EQ(editor.window.surfaces().compose().pixel(100, 75), pixelOf(0x0000FF))
      << "a (red) is shown";
  GetParam().to(list, 1);
  EXPECT_EQ(editor.find<QLineEdit>("captionBox")->text(), "Beta");

  const StoredSettings a = stored(editor, 1);
  const StoredSettings b = stored(editor, 2);
  EXPECT_EQ(a.caption, "Alpha");
  EXPECT_EQ(a.mask, 3);
  EXPECT_EQ(b.caption, "Beta");
  EXPECT_EQ(b.mask, 5);
}

// Test names end in the Move's name: /MouseClick and /ArrowKeys.
INSTANTIATE_TEST_SUITE_P(
    Ways, MovingBetweenImagesTest,
    testing::Values(Move{"MouseClick", [](QListWidget* list, int row) { clickEntry(list, row); }},
                    Move{"ArrowKeys",
                         [](QListWidget* list, int row) {
                           // Arrow keys need a current row to move from, so the first call clicks
                           // row 0. The loops then step one row at a time until the wanted row is
                           // current.
                           if (list->currentRow() < 0) clickEntry(list, 0);
                           while (list->currentRow() < row) QTest::keyClick(list, Qt::Key_Down);
                           while (list->currentRow() > row) QTest::keyClick(list, Qt::Key_Up);
                         }}),
    [](const testing::TestParamInfo<Move>& way) { return std::string(way.param.name); });

// Each modifier gets a fresh folder and editor, so the two runs share no state.
TEST(MainWindowTest, ShiftOrCtrlClickingASecondImageKeepsThePreviewAndTheFirstImagesValues) {
  for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
    SCOPED_TRACE(modifier == Qt::ShiftModifier ? "Shift" : "Ctrl");
    TempRoot root;
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    addTwoPicturesWithOwnSettings(editor, root);
    auto* list = editor.find<QListWidget>("mediaList");
    clickEntry(list, 1);
    giveCaptionAndMask(editor, "Beta", 5);
    clickEntry(list, 0);
    giveCaptionAndMask(editor, "Alpha", 3);

    clickEntry(list, 1, modifier);
    // SelectedImages counts from 0, unlike ImageSlot. Here it holds both a and b.
    EXPECT_EQ(editor.window.project().SelectedImages, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(editor.window.surfaces().compose().pixel(100, 75), pixelOf(0x0000FF))
        << "the preview still shows a (red)";
    EXPECT_EQ(editor.find<QLineEdit>("captionBox")->text(), "Alpha");
    // Adding b to the selection changes neither the preview, the boxes nor a's stored values.
    EXPECT_EQ(editor.window.project().ImageSlot(1).caption, "Alpha");
    EXPECT_EQ(editor.window.project().ImageSlot(1).mask, 3);
    EXPECT_EQ(editor.window.project().ImageSlot(2).caption, "Beta")
        << "b gets the shown values only at the next change of the selection";
  }
}

// Four pictures, each with its own caption and a mask equal to its row + 1.
TEST(MainWindowTest, ASelectionOfSeveralImagesTakesOnlyTheValuesTheUserChanged) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  addTwoPicturesWithOwnSettings(editor, root);
  editor.prompts.queueFiles(
      {writePicture(root, "c.bmp", kGreen), writePicture(root, "d.bmp", kRed)});
  editor.press(PictureButtonId::Image);
  auto* list = editor.find<QListWidget>("mediaList");
  const char* captions[] = {"One", "Two", "Three", "Four"};
  for (int row = 0; row < 4; ++row) {
    clickEntry(list, row);
    giveCaptionAndMask(editor, captions[row], row + 1);
  }
  clickEntry(list, 0);
  // Modified is cleared here, so the checks below measure only what selecting does.
  editor.window.project().Modified = false;

  // Picture 1, Shift+click picture 3, then another picture: nobody changed a value.
  clickEntry(list, 2, Qt::ShiftModifier);
  // Selecting rows 0 to 2 and then moving to row 3 with no value changed must leave every image's
  // values as they were.
  clickEntry(list, 3);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(stored(editor, k).caption, captions[k - 1]) << k;
    EXPECT_EQ(stored(editor, k).mask, k) << k;
  }
  EXPECT_FALSE(editor.window.project().Modified) << "selecting is not a change";

  // Pictures 1 and 2 selected, a caption typed: both take it and keep their own masks.
  clickEntry(list, 0);
  // Shift-click on row 1 selects rows 0 and 1. Only the caption is typed, so the masks must stay
  // each image's own.
  clickEntry(list, 1, Qt::ShiftModifier);
  editor.press(PictureButtonId::Caption);
  auto* title = editor.find<QLineEdit>("captionBox");
  QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(title, "Both");
  // The typed caption is stored when the selection moves away to row 3.
  clickEntry(list, 3);
  EXPECT_EQ(stored(editor, 1).caption, "Both");
  EXPECT_EQ(stored(editor, 2).caption, "Both");
  EXPECT_EQ(stored(editor, 1).mask, 1);
  EXPECT_EQ(stored(editor, 2).mask, 2);
  // Row 2 was outside the selection, so its caption stays "Three".
  EXPECT_EQ(stored(editor, 3).caption, "Three");
  EXPECT_TRUE(editor.window.project().Modified);
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

// Ctrl-click on a while a and b are both selected deselects a, but a keeps the focus.
TEST(MainWindowTest, CtrlClickingAwayTheFocusedImageShowsTheOneLeftSelected) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  addTwoPicturesWithOwnSettings(editor, root);
  auto* list = editor.find<QListWidget>("mediaList");
  clickEntry(list, 1);
  giveCaptionAndMask(editor, "Beta", 5);
  clickEntry(list, 0);
  giveCaptionAndMask(editor, "Alpha", 3);
  // Both selected: nothing typed, so the next change keeps each image's own values.
  clickEntry(list, 1, Qt::ControlModifier);
  // Ctrl-click a again: b alone stays selected while a keeps the focus.
  clickEntry(list, 0, Qt::ControlModifier);
  // b alone is selected, so the caption and mask given next go to b only.
  EXPECT_EQ(editor.window.project().SelectedImages, std::vector<std::int32_t>{1});
  giveCaptionAndMask(editor, "Beta again", 6);
  clickEntry(list, 0);
  const StoredSettings a = stored(editor, 1);
  const StoredSettings b = stored(editor, 2);
  // a keeps its own values because it was not selected when they were typed.
  EXPECT_EQ(a.caption, "Alpha") << "a was not selected when the caption was typed";
  EXPECT_EQ(a.mask, 3);
  EXPECT_EQ(b.caption, "Beta again");
  EXPECT_EQ(b.mask, 6);
}

}  // namespace

namespace {

// The path is made long by two folder names of 70 characters each.
TEST(MainWindowTest, ClosingWithAPathTooLongForTheSettingsKeepsEverythingElseAndSaysWhich) {
  TempRoot root;
  // A background picture deep in folders: its path is longer than a settings value can be.
  const std::string deep = std::string(70, 'd') + "/" + std::string(70, 'e');
  writeFile(root.file(deep + "/.keep"), "");
  const std::string picture = writePicture(root, deep + "/sea.bmp", kGreen);
  // 126 is the longest value the settings keep, the same byte limit the caption box enforces
  // below.
  ASSERT_GT(picture.size(), 126u);
  {
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    editor.addTwoPictures(root);
    editor.press(PictureButtonId::Mask);
    editor.find<QCheckBox>("maskToAllBox")->click();
    editor.press(PictureButtonId::Background);
    // The click point lies inside the radio button, which switches the background to a picture.
    QTest::mouseClick(editor.find<QRadioButton>("pictureBackgroundButton"), Qt::LeftButton, {},
                      QPoint(8, 10));
    editor.prompts.queueFiles({picture});
    // A click on the swatch opens a file dialog, which takes the queued deep path.
    QTest::mouseClick(editor.find<QLabel>("backgroundSwatch"), Qt::LeftButton);
    ASSERT_EQ(editor.window.project().BackgroundPicture, picture);
    // No is queued for the save-project question and Ok for the message about the path.
    editor.prompts.queueAnswer(Answer::No);  // do not save a project
    editor.prompts.queueAnswer(Answer::Ok);
    EXPECT_TRUE(editor.window.close());
    EXPECT_EQ(editor.prompts.scriptProblems(), "");
    const MessageRequest said = editor.messages().back();
    // The message names the background picture path and says that the path was not kept.
    EXPECT_EQ(said.text.rfind("The background picture path", 0), 0u) << said.text;
    EXPECT_NE(said.text.find("not kept"), std::string::npos) << said.text;
  }
  // The restart reads what the first editor's close wrote.
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  EXPECT_EQ(editor.prompts.scriptProblems(), "") << "the next start reads the file cleanly";
  // The settings written on close still hold the unchecked mask box and the picture background.
  // Only the too-long path is left empty.
  EXPECT_FALSE(editor.find<QCheckBox>("maskToAllBox")->isChecked()) << "the other values were kept";
  EXPECT_TRUE(editor.find<QRadioButton>("pictureBackgroundButton")->isChecked());
  EXPECT_EQ(editor.window.project().BackgroundPicture, "");
}

}  // namespace

namespace {

// The colour in the middle of the background swatch's thumbnail, or nothing when it shows none.
std::optional<QRgb> thumbnailColour(Editor& editor) {
  // An empty pixmap means no picture is shown. Otherwise the pixel at (15, 10) is read with its
  // alpha byte masked off.
  const QPixmap thumbnail = editor.find<QLabel>("backgroundSwatch")->pixmap();
  if (thumbnail.isNull()) return std::nullopt;
  return thumbnail.toImage().pixel(15, 10) & 0xFFFFFF;
}

// Saves one project with a solid-colour background and one with a picture background, then checks
// the swatch after a restart and after opening each project.
TEST(MainWindowTest, TheBackgroundSwatchShowsThePictureOfTheSettingsOrProjectRead) {
  TempRoot root;
  writeFile(root.file("program/Project/.keep"), "");
  const std::string picture = writePicture(root, "sea.bmp", kGreen);
  const std::string pictureProject = root.file("program/Project/picture.QVX");
  const std::string colourProject = root.file("program/Project/colour.QVX");
  {
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    editor.addTwoPictures(root);
    editor.press(PictureButtonId::Background);
    auto* solid = editor.find<QRadioButton>("solidColourButton");
    auto* pictured = editor.find<QRadioButton>("pictureBackgroundButton");
    // The solid-colour project is saved first. The picture background is chosen only after that
    // save.
    QTest::mouseClick(solid, Qt::LeftButton, {}, QPoint(8, 10));
    editor.prompts.queueFiles({colourProject});
    editor.press(PictureButtonId::SaveProject);
    QTest::mouseClick(pictured, Qt::LeftButton, {}, QPoint(8, 10));
    editor.prompts.queueFiles({picture});
    QTest::mouseClick(editor.find<QLabel>("backgroundSwatch"), Qt::LeftButton);
    EXPECT_EQ(thumbnailColour(editor), qRgb(0, 255, 0) & 0xFFFFFF);
    editor.prompts.queueFiles({pictureProject});
    editor.press(PictureButtonId::SaveProject);
    // Close returns true here without queued answers, and it also writes the settings that the
    // next start reads.
    EXPECT_TRUE(editor.window.close());
    ASSERT_EQ(editor.prompts.scriptProblems(), "");
  }
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  EXPECT_EQ(thumbnailColour(editor), qRgb(0, 255, 0) & 0xFFFFFF) << "after start-up";
  editor.prompts.queueFiles({colourProject});
  editor.press(PictureButtonId::OpenProject);
  EXPECT_EQ(thumbnailColour(editor), std::nullopt) << "a solid-colour project shows no picture";
  editor.prompts.queueFiles({pictureProject});
  editor.press(PictureButtonId::OpenProject);
  EXPECT_EQ(thumbnailColour(editor), qRgb(0, 255, 0) & 0xFFFFFF) << "after opening a project";
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

}  // namespace

namespace {

// Types `text` one key at a time, each key carrying its character, as a keyboard layout with
// those characters would.
void typeCharacters(QWidget* widget, const QString& text) {
  // Each event carries its character only as text, with Key_unknown, so characters that no key
  // code stands for still reach the box.
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The box counts UTF-8 bytes with a limit of 126. 130 "a" keep 126. 100 "é" at 2 bytes each keep
// 63, which is 126 bytes. 3 "a" plus 41 "€" at 3 bytes each make 3 + 123 = 126 bytes, and a 42nd
// "€" would make 129.
TEST(MainWindowTest, TheCaptionBoxTakesNoMoreThanASavedCaptionHolds) {
  struct Case {
    QString typed;
    int characters;  // what the box keeps
  };
  const Case cases[] = {
      {QString(130, QLatin1Char('a')), 126},
      {QString(100, QChar(0xE9)), 63},  // "é" is 2 bytes in UTF-8
      {QString(3, QLatin1Char('a')) + QString(70, QChar(0x20AC)), 3 + 41},  // "€" is 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.left(1).toStdString());
    TempRoot root;
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    editor.addTwoPictures(root);
    editor.press(PictureButtonId::Caption);
    auto* title = editor.find<QLineEdit>("captionBox");
    typeCharacters(title, c.typed);
    EXPECT_EQ(title->text().size(), c.characters);
    // The project's caption holds no more than the 126-byte limit, and it matches the box's text.
    EXPECT_LE(editor.window.project().CurrentCaptionText.size(), 126u);
    EXPECT_EQ(editor.window.project().CurrentCaptionText, title->text().toStdString());
  }
}

}  // namespace

namespace {

TEST(MainWindowTest, TheBuildsProgramFolderHoldsWhatAnInstalledOneDoes) {
  for (const char* folder : {"Skin", "Project", "temp"}) {
    // NIMBOSS_PROGRAM_FOLDER is joined to the folder name directly, so it must end with a
    // separator.
    EXPECT_TRUE(std::filesystem::is_directory(std::string(NIMBOSS_PROGRAM_FOLDER) + folder))
        << folder;
  }
}

TEST(MainWindowTest, EachKindOfFileDialogStartsWhereTheUserLastWasForThatKind) {
  TempRoot root;
  writeFile(root.file("program/Project/.keep"), "");
  writeFile(root.file("trips/.keep"), "");
  writeFile(root.file("album/.keep"), "");
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.prompts.queueFiles(
      {writePicture(root, "album/a.bmp", kRed), writePicture(root, "album/b.bmp", kBlue)});
  editor.press(PictureButtonId::Image);
  editor.prompts.queueFiles({root.file("trips/sea.QVX")});
  editor.press(PictureButtonId::SaveProject);
  // Cancelled dialogs are still recorded as requests, which makes four in all.
  editor.prompts.queueCancel();
  editor.press(PictureButtonId::Image);
  editor.prompts.queueCancel();
  editor.press(PictureButtonId::OpenProject);
  EXPECT_EQ(editor.prompts.scriptProblems(), "");

  const std::vector<FileDialogRequest> asked = editor.prompts.fileDialogs();
  ASSERT_EQ(asked.size(), 4u);
  // Before any choice, the picture dialog starts in the current directory and the project dialog
  // in program/Project.
  EXPECT_EQ(asked[0].startFolder, QDir::currentPath().toStdString()) << "the first picture";
  EXPECT_EQ(asked[1].startFolder, root.file("program/Project")) << "the first project";
  // Later dialogs start in the folder of the last file chosen for that kind: album/ for pictures
  // and trips/ for projects.
  EXPECT_EQ(asked[2].startFolder, root.file("album/"));
  EXPECT_EQ(asked[3].startFolder, root.file("trips/"));
}

}  // namespace
