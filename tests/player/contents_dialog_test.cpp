// The window of /c on a screen saver built in the test: it says what the screen saver holds,
// and its Export button, pressed with the mouse, writes the pictures and the song byte for
// byte into the folder the user picks; a screen saver whose maker forbade export shows no such
// button.

#include "player/contents_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "formats/project_file.h"
#include "model/screen_saver_project.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/system/local_file_system.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/song_fixture.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Each test builds a real packed screen saver with the command-line tool and opens the dialog on
// it. The scripted prompts stand in for the folder chooser and message boxes, so a click runs
// without a user.
class ContentsDialogTest : public ::testing::Test {
 protected:
  // Two pictures and a song, built into a packed screen saver with the command-line tool.
  std::string build(bool noExport) {
    ScreenSaverProject project;
    // The order here, two pictures then the song, matches the sorted export names, and the byte
    // comparison below relies on it.
    media = {root.file("media/red.bmp"), root.file("media/blue.bmp"), root.file("media/tune.wav")};
    writeFile(media[0], solidBmp(8, 6, 255, 0, 0));
    writeFile(media[1], solidBmp(5, 7, 0, 0, 255));
    writeFile(media[2], wavBytes(0.2));
    project.addImage(media[0]);
    project.addImage(media[1]);
    project.addMusic(media[2]);
    project.Phrases = {"Hi"};
    project.NoExport = noExport;
    fs::create_directories(root.file("Project"));
    LocalFileSystem files;
    EXPECT_TRUE(writeProjectFile(files, root.file("Project/c.QVX"), project).ok());
    // Locked and open builds get different file names.
    const std::string output = root.file(noExport ? "out/Locked.exe" : "out/Open.exe");
    fs::create_directories(root.file("out"));
    const Finished built =
        runProgram(root, {NIMBOSS_PROGRAM, "build", root.file("Project/c.QVX"), "-o", output});
    EXPECT_EQ(built.exitCode, 0) << built.err;
    return output;
  }

  std::unique_ptr<ContentsDialog> open(const std::string& saver) {
    package = std::make_unique<Result<PackageReader>>(PackageReader::openScreenSaver(saver));
    EXPECT_TRUE(package->ok()) << package->message();
    Result<ShowSettings> settings = readShowSettings(**package);
    EXPECT_TRUE(settings.ok()) << settings.message();
    auto dialog = std::make_unique<ContentsDialog>("Sea", *settings,
                                                   MediaStore::of(saver, **package), prompts);
    dialog->show();
    // Waits until the window is really shown, so the later mouse clicks reach a visible button.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }

  // Only visible buttons count, so a hidden Export button is treated as absent.
  static QPushButton* buttonLabelled(const QWidget& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == text && button->isVisible()) return button;
    }
    return nullptr;
  }

  TempRoot root;
  std::vector<std::string> media;
  ScriptedPrompts prompts;
  std::unique_ptr<Result<PackageReader>> package;
};

TEST_F(ContentsDialogTest, ExportButtonWritesTheMediaByteForByteToTheChosenFolder) {
  const std::unique_ptr<ContentsDialog> dialog = open(build(false));
  const QLabel* summary = dialog->findChild<QLabel*>("summary");
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->text().startsWith("2 pictures, 1 song, 1 phrase"))
      << summary->text().toStdString();

  const std::string folder = root.file("chosen");
  // The queued replies are used in order: first the chosen folder, then the answer to the message
  // that follows.
  prompts.queueFolder(folder);
  prompts.queueAnswer(Answer::Ok);
  QPushButton* exportButton = buttonLabelled(*dialog, "Export...");
  ASSERT_NE(exportButton, nullptr);
  QTest::mouseClick(exportButton, Qt::LeftButton);

  EXPECT_EQ(prompts.scriptProblems(), "");
  ASSERT_EQ(prompts.messages().size(), 1u);
  // Exactly one message is expected: the report of the export, with its title and file count.
  EXPECT_EQ(prompts.messages().front().title, "OK");
  EXPECT_EQ(prompts.messages().front().text, "3 files written to " + folder);
  std::vector<std::string> written;
  // Directory iteration order is unspecified, so the names are sorted before comparing.
  for (const auto& entry : fs::directory_iterator(folder)) written.push_back(entry.path().string());
  std::sort(written.begin(), written.end());
  ASSERT_EQ(written.size(), 3u);
  // Numbered pictures first, then the song, each with its packed extension.
  EXPECT_EQ(fs::path(written[0]).filename(), "picture-001.bmp");
  // After sorting, picture-001, picture-002 and song-001 line up with `media` by index.
  EXPECT_EQ(fs::path(written[2]).filename(), "song-001.wav");
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(readFile(written[i]), readFile(media[i])) << written[i];
  }
  EXPECT_TRUE(dialog->isVisible()) << "the window stays open after an export";
}

TEST_F(ContentsDialogTest, CancellingTheFolderChoiceExportsNothing) {
  const std::unique_ptr<ContentsDialog> dialog = open(build(false));
  // The folder chooser is cancelled, so nothing should be written and no report shown.
  prompts.queueCancel();
  QPushButton* exportButton = buttonLabelled(*dialog, "Export...");
  ASSERT_NE(exportButton, nullptr);
  QTest::mouseClick(exportButton, Qt::LeftButton);
  EXPECT_EQ(prompts.scriptProblems(), "");
  ASSERT_EQ(prompts.folderDialogs().size(), 1u);
  EXPECT_EQ(prompts.folderDialogs().front().title, "Export the pictures and music to");
  // No report of an export that did not happen.
  EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(ContentsDialogTest, NoExportLeavesOutTheButton) {
  const std::unique_ptr<ContentsDialog> dialog = open(build(true));
  // The accessor and the search by label must both find no button when export is forbidden.
  EXPECT_EQ(dialog->exportButton(), nullptr);
  EXPECT_EQ(buttonLabelled(*dialog, "Export..."), nullptr);
  EXPECT_NE(buttonLabelled(*dialog, "Close"), nullptr) << "the window can still be closed";
}

}  // namespace
