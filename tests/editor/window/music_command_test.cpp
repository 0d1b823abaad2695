// The Music command of the editor window, on songs made in the test and checked by the real
// playback layer: what it adds, what it skips, and songs carried through a project into a
// created screen saver.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "editor/window/editor_window.h"
#include "editor/window/picture_button.h"
#include "formats/package_reader.h"
#include "formats/picture_button_id.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "tests/support/song_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// Window bundles the scripted prompts, recording clock, seeded random source and paths that the
// EditorWindow is built from. Members are constructed in declaration order, so all four exist
// before `window` takes them.
struct Window {
  explicit Window(const TempRoot& root)
      : paths(SystemPaths::fromEnvironment().withProgramFolder(root.file("program/"))),
        window({prompts, clock, random, paths}) {
    writeFile(root.file("program/Project/.keep"), "");
  }
  // Finds the picture button by the object name "pictureButton" followed by its index. If it is
  // missing, ASSERT_NE ends only this helper and not the calling test. The press and release are
  // sent as two separate events.
  void press(PictureButtonId id) {
    auto* button = window.findChild<PictureButton*>(
        QString::fromStdString("pictureButton" + std::to_string(indexOf(id))));
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
  }
  QListWidget* list() { return window.findChild<QListWidget*>(QStringLiteral("mediaList")); }
  std::string label() {
    return window.findChild<QLabel*>(QStringLiteral("mediaLabel"))->text().toStdString();
  }
  // Reads the text of every list row, top to bottom, so a test can compare the whole list order in
  // one check.
  std::vector<std::string> entries() {
    std::vector<std::string> texts;
    for (int i = 0; i < list()->count(); ++i)
      texts.push_back(list()->item(i)->text().toStdString());
    return texts;
  }

  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  UniformRandom random{5};
  SystemPaths paths;
  EditorWindow window;
};

// Saves a 64x48 single-colour image, with the format taken from the name's suffix. EXPECT is used
// rather than ASSERT because the helper returns a value.
std::string picture(const TempRoot& root, const std::string& name, QColor colour) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(colour);
  const std::string path = root.file(name);
  EXPECT_TRUE(image.save(QString::fromStdString(path)));
  return path;
}

// An image is added first so that row 0 is selected. That lets the test show that adding music
// leaves the selection alone.
TEST(MusicCommandTest, AcceptedSongsGoToTheEndAndTheRestAreSkippedSilently) {
  TempRoot root;
  Window w(root);
  ASSERT_TRUE(w.window.start());
  const std::string photo = picture(root, "photo.bmp", Qt::red);
  w.prompts.queueFiles({photo});
  w.press(PictureButtonId::Image);
  ASSERT_EQ(w.list()->currentRow(), 0);

  const std::string tone = root.file("tone.wav");
  const std::string tune = root.file("tune.MID");
  writeFile(tone, wavBytes(3));
  writeFile(tune, midiBytes(4));
  writeFile(root.file("letter.mp3"), "Dear reader, this is not music.");
  writeFile(root.file("long.mid"), midiBytes(1, 6000, 1000000));  // 100 minutes
  writeFile(root.file("tone.ogg"), wavBytes(2));                  // plays, but is no music entry
  // Cleared here so that the later check proves the Music command itself marked the project as
  // modified.
  w.window.project().Modified = false;
  // The script mixes accepted and refused files: a text-only .mp3, gone.wav (never written), an
  // over-long MIDI and an .ogg outside the filter. It also includes tone.wav twice, and both
  // copies are expected to be kept.
  w.prompts.queueFiles({tone, root.file("letter.mp3"), root.file("gone.wav"), tune,
                        root.file("long.mid"), root.file("tone.ogg"), tone});
  w.press(PictureButtonId::Music);

  // Two dialogs: index 0 is the earlier Image command and index 1 is the Music command.
  ASSERT_EQ(w.prompts.fileDialogs().size(), 2u);
  const FileDialogRequest asked = w.prompts.fileDialogs()[1];
  EXPECT_EQ(asked.title, "Add music files");
  EXPECT_EQ(asked.filters,
            (std::vector<FileFilter>{{"Music files(*.Mid,*.Wav,*.Mp3)", "*.Mid;*.Wav;*.Mp3"}}));
  EXPECT_TRUE(asked.multiSelect);
  EXPECT_EQ(asked.preview, FilePreview::Music);
  // Accepted songs follow the photo in the order they were given. The upper-case .MID suffix is
  // accepted, and the duplicate tone appears twice.
  EXPECT_EQ(w.entries(), (std::vector<std::string>{photo, tone, tune, tone}));
  // The 3 counts each music entry, so the duplicate tone is counted twice.
  EXPECT_EQ(w.label(), "Add Images(1) and Music(3)");
  EXPECT_EQ(w.window.project().MusicCount(), 3);
  EXPECT_EQ(w.list()->currentRow(), 0) << "the selection does not change";
  EXPECT_EQ(w.list()->selectedItems().size(), 1);
  EXPECT_TRUE(w.window.project().Modified);
  EXPECT_TRUE(w.prompts.messages().empty()) << "refusals are silent";

  // Cancel changes nothing.
  w.window.project().Modified = false;
  // A cancelled dialog adds no entries and leaves Modified false.
  w.prompts.queueCancel();
  w.press(PictureButtonId::Music);
  EXPECT_EQ(w.list()->count(), 4);
  EXPECT_FALSE(w.window.project().Modified);
  EXPECT_EQ(w.prompts.scriptProblems(), "");
}

// The first window saves a project mixing images and songs. A second window reopens it, and the
// created screen saver must hold each file's bytes unchanged.
TEST(MusicCommandTest, SongsTravelThroughAProjectIntoTheCreatedScreenSaver) {
  TempRoot root;
  const std::string project = root.file("program/Project/songs.QVX");
  const std::string tone = root.file("tone.wav");
  const std::string tune = root.file("tune.mid");
  writeFile(tone, wavBytes(3));
  writeFile(tune, midiBytes(4));
  const std::vector<std::string> pictures = {picture(root, "a.bmp", Qt::red),
                                             picture(root, "b.bmp", Qt::blue)};
  {
    Window w(root);
    ASSERT_TRUE(w.window.start());
    w.prompts.queueFiles({pictures[0]});
    w.press(PictureButtonId::Image);
    w.prompts.queueFiles({tone, tune});
    w.press(PictureButtonId::Music);
    w.prompts.queueFiles({pictures[1]});
    w.press(PictureButtonId::Image);
    w.prompts.queueFiles({project});
    w.press(PictureButtonId::SaveProject);
    ASSERT_EQ(w.prompts.scriptProblems(), "");
  }
  Window w(root);
  // The player template from the build is copied into the program folder before start, ahead of
  // the Create command.
  writeFile(root.file("program/ZORuva.Bfq"), readFile(NIMBOSS_PLAYER_TEMPLATE));
  ASSERT_TRUE(w.window.start());
  w.prompts.queueFiles({project});
  w.press(PictureButtonId::OpenProject);
  // The reopened list keeps the saved order: image, two songs, image.
  EXPECT_EQ(w.entries(), (std::vector<std::string>{pictures[0], tone, tune, pictures[1]}));
  EXPECT_EQ(w.label(), "Add Images(2) and Music(2)");

  w.press(PictureButtonId::Next);
  w.press(PictureButtonId::Next);
  w.press(PictureButtonId::Next);
  const std::string output = root.file("out/Songs.scr");
  writeFile(root.file("out/.keep"), "");
  w.prompts.queueFiles({output});
  w.prompts.queueAnswer(Answer::Ok);
  w.press(PictureButtonId::Create);
  ASSERT_EQ(w.prompts.scriptProblems(), "");

  const auto package = PackageReader::openScreenSaver(output);
  ASSERT_TRUE(package.ok()) << package.message();
  EXPECT_EQ(package->imageCount(), 2);
  EXPECT_EQ(package->musicCount(), 2);
  ASSERT_EQ(package->items().size(), 4u);
  const std::string created = readFile(output);
  // The package lists both images before the songs, unlike the order in the editor's list.
  const std::string media[] = {pictures[0], pictures[1], tone, tune};
  const char* extensions[] = {"bmp", "bmp", "wav", "mid"};
  for (std::size_t i = 0; i < 4; ++i) {
    const PackageItem& item = package->items()[i];
    EXPECT_EQ(item.extension, extensions[i]);
    // Each item's bytes sit at packStart plus the item's offset. They are compared against the
    // source file on disk.
    EXPECT_EQ(created.substr(package->packStart() + item.offset, item.length), readFile(media[i]))
        << media[i];
  }
}

}  // namespace
