// The editor window, run offscreen with scripted dialogs: the tests press its picture buttons
// and read its controls, as a user would.

#include "editor/core/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "editor/core/record_file.h"
#include "editor/shell/picture_button.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "tests/support/picture_writer.h"
#include "tests/support/record_text.h"
#include "tests/support/temp_root.h"

namespace {

// Drives the whole editor window offscreen through a small Editor harness that builds it over
// scripted prompts, a recording frame clock, a seeded random source and program paths rooted in a
// temporary folder. A test first queues the file choices and answers a dialog will need in the
// scripted prompts, then presses numbered picture buttons or edits named child widgets, and
// finally reads widgets, the window's project and the recorded messages. Settings written when one
// Editor closes are read by the next Editor built on the same root, which is how the restart tests
// work. The build test checks the created screen saver's layout record by record after the copied
// player bytes.
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;

// Members are initialised in declaration order, so prompts, clock, random and paths all exist
// before window is built from them; moving window above them would hand the window unbuilt
// objects.
struct Editor {
  explicit Editor(const TempRoot& root)
      : paths(programFolder(root)), window({prompts, clock, random, paths}) {}

  // The program folder always exists: the editor runs from it.
  static SystemPaths programFolder(const TempRoot& root) {
    writeFile(root.file("program/.keep"), "");
    // Only the program folder is redirected into the temporary root; the other paths come from the
    // environment, so every Editor on one root shares the same settings file.
    return SystemPaths::fromEnvironment().withProgramFolder(root.file("program/"));
  }

  template <class T>
  T* find(const char* name) {
    T* widget = window.findChild<T*>(QString::fromUtf8(name));
    // EXPECT rather than ASSERT lets the helper return a value; the streamed name tells which
    // widget lookup failed.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void press(int index) {
    // The button is found by object name, so press(5) targets "Picbtn5".
    auto* button = find<PictureButton>(("Picbtn" + std::to_string(index)).c_str());
    // Press and release are sent separately, the same pair a user's click produces.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
  }
  // isVisibleTo asks whether the widget would show within the window, so it answers correctly even
  // though the window is never shown on screen.
  bool visible(const char* name) { return find<QWidget>(name)->isVisibleTo(&window); }
  // Adds a red and a blue picture with the Image button.
  void addTwoPictures(const TempRoot& root) {
    // The files are queued before the press because the Image button's file dialog takes its
    // answer from the scripted prompts.
    prompts.queueFiles({writePicture(root, "a.bmp", kRed), writePicture(root, "b.bmp", kBlue)});
    press(5);
  }
  std::vector<MessageRequest> messages() const { return prompts.messages(); }

  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  // A fixed seed keeps any random choices the same from run to run.
  UniformRandom random{3};
  SystemPaths paths;
  FrmMain window;
};

// No settings file exists in the fresh root, so everything read here is the built-in default.
TEST(MainWindowTest, AFirstRunStartsWithEveryEffectSelectedAndTheDefaultTimes) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  auto* styles = editor.find<QListWidget>("StyleList");
  ASSERT_EQ(styles->count(), 32);
  EXPECT_EQ(styles->item(0)->text(), "Dissolve Wipe(2)");
  EXPECT_EQ(styles->item(31)->text(), "Unrip Page(2)");
  for (int i = 0; i < 32; ++i) EXPECT_EQ(styles->item(i)->checkState(), Qt::Checked);
  auto* fonts = editor.find<QListWidget>("FontList");
  ASSERT_EQ(fonts->count(), 7);
  EXPECT_EQ(fonts->item(0)->text(), "Fly In(4)");
  EXPECT_EQ(fonts->item(6)->text(), "Helical Display(2)");
  EXPECT_EQ(editor.find<QLineEdit>("TxtTime")->text(), "3");
  // Both here and in the typing test the bar reads 100 minus the seconds: 3 gives 97, and 10 gives
  // 90.
  EXPECT_EQ(editor.find<QScrollBar>("VScrollTime")->value(), 97);
  EXPECT_EQ(editor.find<QLineEdit>("TxtTimePercent")->text(), "100");
  // On the first page Picbtn3 is shown and Picbtn0, the Back button, is hidden.
  EXPECT_TRUE(editor.visible("Picbtn3"));
  EXPECT_FALSE(editor.visible("Picbtn0"));
  EXPECT_FALSE(editor.window.project().Modified);
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

TEST(MainWindowTest, NextNeedsTwoImagesAndBackReturns) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.prompts.queueFiles({writePicture(root, "a.bmp", kRed)});
  editor.press(5);
  // The warning waits for a reply, so an Ok answer is queued before Next is pressed.
  editor.prompts.queueAnswer(Answer::Ok);
  editor.press(1);
  ASSERT_EQ(editor.messages().size(), 1u);
  EXPECT_EQ(editor.messages()[0].text,
            "Please add more images. Program requires at least two images in the screen saver.");
  // With a single image Next leaves the window on its first page.
  EXPECT_TRUE(editor.visible("Frame1_0"));

  editor.prompts.queueFiles({writePicture(root, "b.bmp", kGreen)});
  editor.press(5);
  // The label counts images and music separately once the list holds entries.
  EXPECT_EQ(editor.find<QLabel>("Label1_0")->text(), "Add Images(2) and Music(0)");
  editor.press(1);
  EXPECT_TRUE(editor.visible("Frame1_1"));
  EXPECT_TRUE(editor.visible("Picbtn0"));
  EXPECT_FALSE(editor.visible("Picbtn3"));
  // Picbtn0 is Back: it returns to the first page and brings Picbtn3 back.
  editor.press(0);
  EXPECT_TRUE(editor.visible("Frame1_0"));
  EXPECT_TRUE(editor.visible("Picbtn3"));
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

TEST(MainWindowTest, TypingZeroOrAHundredSecondsEmptiesTheBoxAndNextSaysSo) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.addTwoPictures(root);
  // Two presses of Next reach the page with the time box, Frame1_2.
  editor.press(1);
  editor.press(1);
  ASSERT_TRUE(editor.visible("Frame1_2"));
  auto* seconds = editor.find<QLineEdit>("TxtTime");
  seconds->clear();
  // "1" and "10" are accepted on the way, but "100" is not, so the box ends empty; a lone "0"
  // below is refused the same way.
  QTest::keyClicks(seconds, "100");
  EXPECT_EQ(seconds->text(), "");
  QTest::keyClicks(seconds, "0");
  EXPECT_EQ(seconds->text(), "");
  EXPECT_EQ(editor.find<QScrollBar>("VScrollTime")->value(), 90)
      << "\"10\" moved the bar on its way";
  // The empty box makes Next show a message, which needs an Ok answer.
  editor.prompts.queueAnswer(Answer::Ok);
  editor.press(1);
  EXPECT_EQ(editor.messages().back().text, "Please input images display interval time !");
  QTest::keyClicks(seconds, "5");
  editor.press(1);
  EXPECT_TRUE(editor.visible("Frame1_3"));
  EXPECT_FALSE(editor.visible("P2"));
  // Going back from the last page resets the progress label to its caption and shows P2 again.
  editor.press(0);
  EXPECT_EQ(editor.find<QLabel>("LblProgressBar")->text(), "Progress");
  EXPECT_TRUE(editor.visible("P2"));
}

TEST(MainWindowTest, ClearEmptiesTheListAndRestoresTheLabel) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  // Picbtn8 is Clear; pressing it with nothing in the list must not prompt or fail.
  editor.press(8);  // on an empty list: nothing
  editor.prompts.queueFiles({writePicture(root, "a.bmp", kRed)});
  editor.press(5);
  EXPECT_EQ(editor.find<QListWidget>("ImgList")->count(), 1);
  editor.press(8);
  EXPECT_EQ(editor.find<QListWidget>("ImgList")->count(), 0);
  EXPECT_EQ(editor.find<QLabel>("Label1_0")->text(), "Add Images and Music:");
  // Clearing also resets the preview label to its caption.
  EXPECT_EQ(editor.find<QLabel>("LblImgSize")->text(), "Preview");
}

TEST(MainWindowTest, DeselectedTransitionsSurviveARestart) {
  TempRoot root;
  {
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    // Afterwards only item 4 is checked again, so exactly one transition is selected.
    editor.press(16);  // No Select on the transitions page (the button works from any page)
    auto* styles = editor.find<QListWidget>("StyleList");
    styles->item(4)->setCheckState(Qt::Checked);
    // Closing writes the settings file that the second Editor reads.
    editor.window.close();
  }
  ASSERT_TRUE(fileExists(root.file("program/NimboSS.ini")));
  Editor again(root);
  ASSERT_TRUE(again.window.start());
  auto* styles = again.find<QListWidget>("StyleList");
  // After the restart item 4 alone must come back checked.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(styles->item(i)->checkState() == Qt::Checked, i == 4) << i;
}

TEST(MainWindowTest, AMissingBackgroundPictureIsReportedAtStart) {
  TempRoot root;
  {
    // The file is written empty first so the writer's Create mode has a file in the program folder
    // to open.
    writeFile(root.file("program/NimboSS.ini"), "");
    Result<RecordFileWriter> out =
        RecordFileWriter::open(root.file("program/NimboSS.ini"), RecordFileWriter::Mode::Create);
    ASSERT_TRUE(out.ok());
    ASSERT_TRUE(out.value().writeText(3, "3").ok());
    // Record 19 carries a path to a file that is never written.
    ASSERT_TRUE(out.value().writeText(19, root.file("gone.jpg")).ok());
    ASSERT_TRUE(out.value().close().ok());
  }
  Editor editor(root);
  // The error message waits for an answer, so Ok is queued before start.
  editor.prompts.queueAnswer(Answer::Ok);
  ASSERT_TRUE(editor.window.start());
  ASSERT_EQ(editor.messages().size(), 1u);
  EXPECT_EQ(editor.messages()[0],
            (MessageRequest{"Can't find the background picture file !", "Error",
                            MessageIcon::Information, MessageButtons::Ok}));
  // A missing picture makes the project fall back to a solid colour, and the matching option
  // button is checked.
  EXPECT_EQ(editor.window.project().Background, BackgroundKind::SolidColour);
  EXPECT_TRUE(editor.find<QWidget>("OptBackColor")->property("checked").toBool());
}

TEST(MainWindowTest, ABadNumberInTheSettingsAsksWhetherToGoOn) {
  TempRoot root;
  // A zero-filled file of 5 × 128 = 640 bytes gives UpdateInPlace an existing file to write into.
  writeFile(root.file("program/NimboSS.ini"), std::string(5 * 128, '\0'));
  {
    Result<RecordFileWriter> out = RecordFileWriter::open(root.file("program/NimboSS.ini"),
                                                          RecordFileWriter::Mode::UpdateInPlace);
    ASSERT_TRUE(out.ok());
    ASSERT_TRUE(out.value().writeText(6, "huge").ok());
    ASSERT_TRUE(out.value().close().ok());
  }
  Editor editor(root);
  // Answering No makes start return false.
  editor.prompts.queueAnswer(Answer::No);
  EXPECT_FALSE(editor.window.start());
  ASSERT_EQ(editor.messages().size(), 1u);
  EXPECT_EQ(editor.messages()[0].text,
            "Program initialization encounter an error: <record 6 (FontSize) holds \"huge\", which "
            "is not a number>.\nDo you want to ignore it and continue ?");
  EXPECT_EQ(editor.messages()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(editor.messages()[0].icon, MessageIcon::Warning);

  // A second Editor on the same damaged file answers Yes and starts with the default font size,
  // 24.
  Editor goOn(root);
  goOn.prompts.queueAnswer(Answer::Yes);
  EXPECT_TRUE(goOn.window.start());
  EXPECT_EQ(goOn.window.project().FontSize, 24);
}

TEST(MainWindowTest, ClosingWithOneImageNeverAsksToSave) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.prompts.queueFiles({writePicture(root, "a.bmp", kRed)});
  editor.press(5);
  EXPECT_TRUE(editor.window.project().Modified);
  // No answer is queued, so any save question would show up in messages; none may appear even
  // though Modified is set.
  EXPECT_TRUE(editor.window.close());
  EXPECT_TRUE(editor.messages().empty());
}

TEST(MainWindowTest, TheBackgroundCaptionAndMaskPanelsIgnoreMusicEntries) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.prompts.queueFiles({writePicture(root, "a.bmp", kRed)});
  editor.press(5);
  // Picbtn10, Picbtn11 and Picbtn9 each show one of the three panels, FraContainer1, FraContainer2
  // and FraContainer0, for the selected image.
  editor.press(10);
  EXPECT_TRUE(editor.visible("FraContainer1"));
  editor.press(11);
  EXPECT_FALSE(editor.visible("FraContainer1"));
  EXPECT_TRUE(editor.visible("FraContainer2"));
  // The music entry is added to both the project and the list by hand, so that row 1 is a music
  // entry the panels must ignore.
  editor.window.project().addMusic(root.file("song.mp3"));
  auto* list = editor.find<QListWidget>("ImgList");
  list->addItem(QString::fromStdString(root.file("song.mp3")));
  list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);  // the music entry: panels hide
  EXPECT_FALSE(editor.visible("FraContainer2"));
  editor.press(9);
  EXPECT_FALSE(editor.visible("FraContainer0"));
}

TEST(MainWindowTest, ThreeImagesWithCaptionsAndMasksBecomeAScreenSaverFile) {
  TempRoot root;
  Editor editor(root);
  // The player template is copied into the program folder before start because building puts its
  // bytes at the front of the output file.
  writeFile(root.file("program/ZORuva.Bfq"), readFile(NIMBOSS_PLAYER_TEMPLATE));
  ASSERT_TRUE(editor.window.start());
  const std::vector<std::string> pictures = {writePicture(root, "a.bmp", kRed),
                                             writePicture(root, "b.bmp", kGreen),
                                             writePicture(root, "c.bmp", kBlue)};
  editor.prompts.queueFiles(pictures);
  editor.press(5);
  // Once captions are on, each caption typed below goes to the row selected at the time.
  editor.find<QCheckBox>("ChkCaption")->click();  // captions per image from now on
  auto* list = editor.find<QListWidget>("ImgList");
  auto* caption = editor.find<QLineEdit>("TxtTitle");
  const char* captions[] = {"Red", "Green", "Blue"};
  for (int i = 0; i < 3; ++i) {
    list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    caption->setText(captions[i]);
  }
  editor.find<QCheckBox>("ChkMask")->click();
  list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
  // Releasing the mouse on PicMask4 picks that mask for the selected second image.
  QTest::mouseRelease(editor.find<QLabel>("PicMask4"), Qt::LeftButton);
  list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);  // commits the second's mask

  editor.press(1);
  editor.press(1);
  editor.press(1);
  ASSERT_TRUE(editor.visible("Frame1_3")) << editor.prompts.scriptProblems();
  const std::string output = root.file("out/Sea.scr");
  writeFile(root.file("out/.keep"), "");
  editor.prompts.queueFiles({output});
  editor.prompts.queueAnswer(Answer::Ok);
  // Picbtn4 builds the file: the queued path answers the save dialog and Ok answers the closing
  // message.
  editor.press(4);
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
  ASSERT_FALSE(editor.messages().empty());
  EXPECT_EQ(editor.messages().back().title, "OK");
  EXPECT_EQ(editor.find<QLabel>("LblProgressBar")->text(), "100%");

  const std::string created = readFile(output);
  // Records are read at an offset of the player's size, because the settings follow the copied
  // player bytes.
  const std::size_t player = readFile(NIMBOSS_PLAYER_TEMPLATE).size();
  ASSERT_GT(created.size(), player);
  EXPECT_EQ(recordText(created, 1, player), "Version 2.6");
  EXPECT_EQ(recordText(created, 11, player), "3");
  EXPECT_EQ(recordText(created, 12, player), "0");
  const int phrases = std::stoi(recordText(created, 21, player));
  // Settings are 128-byte records: 40 fixed, five per image and one per phrase; for 3 images and 0
  // phrases that is 128 × 55 = 7040 bytes.
  const std::size_t settings = 128u * static_cast<std::size_t>(40 + 5 * 3 + phrases);
  std::size_t media = 0;
  for (const std::string& picture : pictures) media += readFile(picture).size();
  EXPECT_EQ(created.size(), player + settings + media);
  // Record 2 holds the total size of the packed pictures.
  EXPECT_EQ(recordText(created, 2, player), std::to_string(media));
  // Per-image records follow the 40 fixed ones in blocks of three, one record per image: captions
  // are the third block (47 to 49) and masks the fifth (53 to 55), so b + 2 × 3 + 2 = 54 is the
  // second image's mask.
  const int b = 40 + 2 * 3;
  for (int l = 1; l <= 3; ++l) EXPECT_EQ(recordText(created, b + l, player), captions[l - 1]) << l;
  EXPECT_EQ(recordText(created, b + 2 * 3 + 2, player), "4") << "the second image's mask";
  // The pack ends the file: the last picture's bytes come last, byte for byte.
  const std::string last = readFile(pictures[2]);
  EXPECT_EQ(created.substr(created.size() - last.size()), last);
}

TEST(MainWindowTest, AnsweringYesToTheSaveQuestionSavesAndStaysOpen) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.addTwoPictures(root);
  ASSERT_TRUE(editor.window.project().Modified);
  editor.window.show();
  // Yes answers the save question, and the queued path answers the save dialog that follows it.
  editor.prompts.queueAnswer(Answer::Yes);
  editor.prompts.queueFiles({root.file("program/Project/trip.QVX")});
  writeFile(root.file("program/Project/.keep"), "");
  // After saving, close returns false and the window stays open with Modified cleared.
  EXPECT_FALSE(editor.window.close()) << "the editor stays open";
  EXPECT_TRUE(fileExists(root.file("program/Project/trip.QVX")));
  EXPECT_FALSE(editor.window.project().Modified);
  EXPECT_TRUE(editor.window.close()) << "a second close asks nothing";
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

TEST(MainWindowTest, AClickOnATransitionPlaysItInThePreview) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  editor.addTwoPictures(root);
  // Two presses of Next reach the transitions page.
  editor.press(1);
  editor.press(1);
  auto* styles = editor.find<QListWidget>("StyleList");
  const std::size_t before = editor.clock.frameCount();
  // Clicking inside the list viewport at item 3's rectangle selects it the way a user would.
  QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                    styles->visualItemRect(styles->item(3)).center());
  // The recording clock counts every frame the preview draws, so the difference is the length of
  // one transition.
  EXPECT_EQ(editor.clock.frameCount() - before, 200u) << "Side Wipe plays its 200 frames";
  EXPECT_EQ(editor.window.surfaces().compose().pixel(100, 75), pixelOf(0xFF0000))
      << "the second image (blue) is shown";
}

}  // namespace

namespace {

// Saves a project whose first media item is music, then opens it and checks that the caption comes
// from the images and not from the music entry.
TEST(MainWindowTest, OpeningAProjectThatStartsWithMusicKeepsItsCaptions) {
  TempRoot root;
  writeFile(root.file("program/Project/.keep"), "");
  const std::string project = root.file("program/Project/music-first.QVX");
  {
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    // Music is added before the two images, so the saved media order is music, image, image.
    editor.window.project().addMusic(root.file("song.mp3"));
    writeFile(root.file("song.mp3"), "ID3");
    editor.addTwoPictures(root);
    editor.find<QLineEdit>("TxtTitle")->setText("Kept");
    editor.prompts.queueFiles({project});
    // Picbtn19 saves the project to the queued path.
    editor.press(19);
    ASSERT_EQ(editor.prompts.scriptProblems(), "");
  }
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  // A stale caption is set so the test can see that opening the project replaces it.
  editor.window.project().CurrentCaptionText = "Stale";
  editor.prompts.queueFiles({project});
  // Picbtn18 opens the project from the queued path.
  editor.press(18);
  ASSERT_EQ(editor.window.project().MediaItems().size(), 3u);
  EXPECT_EQ(editor.window.project().CurrentCaptionText, "Kept");
  // The caption is committed into the image slots before the slots are read.
  editor.window.project().CommitImageSettings();
  EXPECT_EQ(editor.window.project().ImageSlot(1).caption, "Kept");
  EXPECT_EQ(editor.window.project().ImageSlot(2).caption, "Kept");
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

}  // namespace
