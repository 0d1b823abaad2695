/*
 * Tests the editor's save and open project commands against a temporary folder. An Editor fixture
 * wires a project, option values, scripted prompts, a recording view, a clock and a
 * fault-injecting file system into one ProjectContext. Each test queues the file names and answers
 * the prompts will give, runs SaveProject or OpenProject, and checks the result code, the file's
 * 128-byte records, the messages and dialogs requested, and what the view was told. Saved files
 * are read back, or damaged byte by byte, to check that opening restores every field, drops
 * missing media, and rejects broken files while leaving the loaded project as it was.
 */
#include "editor/logic/project_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "formats/project_file.h"
#include "formats/record_file.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/record_text.h"
#include "tests/support/temp_root.h"

namespace {

using Operation = FaultyFileSystem::Operation;

// Stands in for the window and keeps every call it receives, so tests can assert which entries
// were selected, what the media label became and how often focus was requested.
class RecordingView : public ProjectView {
 public:
  // Each call is appended rather than overwritten, so a test can inspect the whole history or just
  // the last selection with back().
  void entriesSelected(const std::vector<std::size_t>& positions) override {
    selections.push_back(positions);
  }
  void entrySelected(std::size_t position) override { current.push_back(position); }
  void setMediaLabel(const std::string& text) override { label = text; }
  void focusMainWindow() override { ++focused; }
  std::vector<std::vector<std::size_t>> selections;
  std::vector<std::size_t> current;
  std::string label;
  int focused = 0;
};

// Bundles everything a ProjectContext refers to. Members are initialised in declaration order, so
// root must come before paths, which calls root.file, and context must come last because it holds
// references to the members above it.
struct Editor {
  Editor()
      : paths(SystemPaths::fromEnvironment().withProgramFolder(root.file("program"))),
        context{project, options, prompts, paths, clock, view, files} {
    // Brings the project in line with the starting option values before a test changes either of
    // them.
    project.ApplyOptions(options);
  }
  // Writes a small real file under root/media and returns its full path. Opening a project checks
  // that media exist, so tests delete these files to simulate missing media.
  std::string media(const std::string& name) {
    const std::string path = root.file("media/" + name);
    writeFile(path, "bytes of " + name);
    return path;
  }
  // Three images and a music file added second, each image with its own settings.
  void addFourFiles() {
    // Turned off in both the project and the option controls so they agree that each image keeps
    // its own caption and mask.
    project.ApplyCaptionToAll = false;
    project.ApplyMaskToAll = false;
    options.applyCaptionToAll = false;
    options.applyMaskToAll = false;
    // Media list order is a.jpg, s.mp3, b.gif, c.bmp (positions 0 to 3). Image slots count images
    // only, from 1: slot 1 is a.jpg, 2 is b.gif and 3 is c.bmp.
    project.addImage(media("a.jpg"));
    project.addMusic(media("s.mp3"));
    project.addImage(media("b.gif"));
    project.addImage(media("c.bmp"));
    project.setImageSettings(1, "Alpha", kTopLeft, 1);
    project.setImageSettings(2, "Beta", kCenter, 5);
    project.setImageSettings(3, "Gamma", kBottomMiddle, 7);
  }
  CommandResult save(const std::string& path) {
    // The queued name is what the next file dialog returns, so SaveProject writes to the given
    // path without a real dialog.
    prompts.queueFiles({path});
    return SaveProject(context);
  }
  CommandResult open(const std::string& path) {
    prompts.queueFiles({path});
    return OpenProject(context);
  }

  TempRoot root;
  SystemPaths paths;
  EditorProject project;
  OptionValues options;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  RecordingView view;
  FaultyFileSystem files;
  ProjectContext context;
};

// Builds the expected request for a plain message box that has only an Ok button.
MessageRequest box(const std::string& text, const std::string& title, MessageIcon icon) {
  return {text, title, icon, MessageButtons::Ok};
}

TEST(SaveProjectTest, WritesTheRecordMapWithMusicInListOrder) {
  Editor e;
  e.addFourFiles();
  e.options.phraseText = "One\r\nTwo";
  e.options.sequenceOrder = true;
  e.options.randomOrder = false;
  e.options.intervalScroll = 90;
  // Of 32 transition flags only index 3 is set, which shows up in record 28 as three spaces
  // followed by '1'.
  e.options.transitionChecks.assign(32, false);
  e.options.transitionChecks[3] = true;
  e.project.Modified = true;
  const std::string path = e.root.file("program/Project/sea.QVX");
  // The file is removed again so the folder exists but the target does not. Saving therefore
  // raises no replace prompt, and the message list stays empty.
  writeFile(path, "");  // the folder exists
  std::filesystem::remove(path);

  ASSERT_EQ(e.save(path), CommandResult::Done);
  const std::string bytes = readFile(path);
  // There are 40 fixed records, 4 media paths, 3 records for each of the 3 images and 2 phrase
  // lines, so 55 records of 128 bytes each, 7040 bytes in all.
  ASSERT_EQ(bytes.size(), 128u * (40 + 4 + 3 * 3 + 2));
  // Record numbers start at 1. Records 41 to 44 hold the media paths in list order, music
  // included. Records 45 to 47 hold the captions, 51 to 53 the masks, and 54 to 55 the phrase text
  // split at the CRLF.
  const std::map<int, std::string> expected = {{1, "0"},
                                               {2, "0"},
                                               {3, "1"},
                                               {4, "16711680"},
                                               {5, "0"},
                                               {6, "24"},
                                               {7, "16777215"},
                                               {8, "0"},
                                               {9, "0"},
                                               {10, "Tahoma"},
                                               {11, "3"},
                                               {12, "1"},
                                               {13, "1"},
                                               {14, "90"},
                                               {15, "1"},
                                               {16, "0"},
                                               {17, "200"},
                                               {18, "0"},
                                               {19, ""},
                                               {20, "2"},
                                               {21, "7"},
                                               {22, "4"},
                                               {24, "0"},
                                               {41, e.root.file("media/a.jpg")},
                                               {42, e.root.file("media/s.mp3")},
                                               {43, e.root.file("media/b.gif")},
                                               {44, e.root.file("media/c.bmp")},
                                               {45, "Alpha"},
                                               {46, "Beta"},
                                               {47, "Gamma"},
                                               {48, "1"},
                                               {49, "6"},
                                               {50, "3"},
                                               {51, "1"},
                                               {52, "5"},
                                               {53, "7"},
                                               {54, "One"},
                                               {55, "Two"}};
  for (const auto& [record, text] : expected) {
    EXPECT_EQ(recordText(bytes, record), text) << "record " << record;
  }
  // Records 28 and 29 are raw flag strings padded with spaces, not length-prefixed text. Index 3
  // of the transitions becomes the fourth character.
  EXPECT_EQ(bytes.substr(27 * 128, 128), "   1" + std::string(124, ' '));
  EXPECT_EQ(bytes.substr(28 * 128, 128), std::string(7, '1') + std::string(121, ' '));
  // A sample of the unused records, which must be written as 128 zero bytes.
  for (int record : {23, 25, 26, 27, 30, 35, 40}) {
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(record - 1) * 128, 128), std::string(128, '\0'))
        << record;
  }
  EXPECT_FALSE(e.project.Modified);
  // Saving goes through a temporary sibling file, and after success that file must be gone.
  EXPECT_FALSE(fileExists(projectSavingPath(path)));

  FileDialogRequest dialog;
  dialog.kind = FileDialogKind::Save;
  dialog.title = "Save Screen Saver Project as...";
  dialog.filters = {{"Screen Saver Project(*.QVX)", "*.QVX"}};
  dialog.defaultExtension = "QVX";
  dialog.startFolder = e.root.file("program/Project");
  dialog.rememberAs = RememberedFolder::Projects;
  EXPECT_EQ(e.prompts.fileDialogs(), std::vector<FileDialogRequest>{dialog});
  EXPECT_TRUE(e.prompts.messages().empty());
}

// With only one image, the save is refused before any file dialog opens.
TEST(SaveProjectTest, RefusesFewerThanTwoImagesAndWritesNothing) {
  Editor e;
  e.project.addImage(e.media("a.jpg"));
  e.project.addMusic(e.media("s.mp3"));
  EXPECT_EQ(SaveProject(e.context), CommandResult::Refused);
  EXPECT_EQ(e.prompts.messages(),
            std::vector<MessageRequest>{box("Please add more images. Program requires at least "
                                            "two images in the screen saver.",
                                            "Information", MessageIcon::Information)});
  EXPECT_TRUE(e.prompts.fileDialogs().empty());
}

// Answering No to the replace prompt cancels and leaves the old bytes untouched. Answering Yes
// overwrites the file, which record 11 holding "3" confirms.
TEST(SaveProjectTest, NoToReplaceKeepsTheOldFileAndYesReplacesIt) {
  Editor e;
  e.addFourFiles();
  const std::string path = e.root.file("old.QVX");
  writeFile(path, "the old project");
  e.prompts.queueFiles({path});
  e.prompts.queueAnswer(Answer::No);
  EXPECT_EQ(SaveProject(e.context), CommandResult::Cancelled);
  EXPECT_EQ(readFile(path), "the old project");
  EXPECT_EQ(
      e.prompts.messages(),
      std::vector<MessageRequest>({{"The file already exists. Do you want to replace it?",
                                    "Information", MessageIcon::Warning, MessageButtons::YesNo}}));

  e.prompts.queueFiles({path});
  e.prompts.queueAnswer(Answer::Yes);
  EXPECT_EQ(SaveProject(e.context), CommandResult::Done);
  EXPECT_EQ(recordText(readFile(path), 11), "3");
}

// Fails in turn each step of writing through the ".saving" temporary file. In every case the old
// file survives, the temporary file is removed and the project stays marked modified.
TEST(SaveProjectTest, AFailedWriteKeepsTheOldProject) {
  for (const Operation operation :
       {Operation::Create, Operation::Write, Operation::Close, Operation::Rename}) {
    Editor e;
    e.addFourFiles();
    e.project.Modified = true;
    const std::string path = e.root.file("old.QVX");
    writeFile(path, "the old project");
    e.files.failOn(operation, ".saving");
    e.prompts.queueFiles({path});
    e.prompts.queueAnswer(Answer::Yes);
    EXPECT_EQ(SaveProject(e.context), CommandResult::Failed);
    EXPECT_EQ(readFile(path), "the old project");
    EXPECT_FALSE(fileExists(projectSavingPath(path)));
    EXPECT_TRUE(e.project.Modified);
    // Message 0 is the replace prompt answered Yes, and message 1 is the error.
    ASSERT_EQ(e.prompts.messages().size(), 2u);
    EXPECT_EQ(e.prompts.messages()[1].title, "Error");
    // rfind with start position 0 returns 0 only if the text begins with that prefix.
    EXPECT_EQ(e.prompts.messages()[1].text.rfind("The project could not be saved. ", 0), 0u);
  }
}

// A record has 128 bytes, a length byte and one more before the text, so it holds at most 126
// bytes of text. A 130-byte caption on image 2 (b.gif) is refused before anything is written. The
// message quotes its first 40 characters followed by "...".
TEST(SaveProjectTest, ACaptionTooLongForARecordRefusesNamingTheImage) {
  Editor e;
  e.addFourFiles();
  e.project.setImageSettings(2, std::string(130, 'c'), kCenter, 0);
  const std::string path = e.root.file("new.QVX");
  EXPECT_EQ(e.save(path), CommandResult::Refused);
  EXPECT_FALSE(fileExists(path));
  EXPECT_FALSE(fileExists(projectSavingPath(path)));
  EXPECT_EQ(
      e.prompts.messages(),
      std::vector<MessageRequest>{box(
          "The caption of image 2 (" + e.root.file("media/b.gif") + "), \"" + std::string(40, 'c') +
              "...\", is 130 bytes long, but a project file holds at most 126 bytes per "
              "text. Please shorten it and save again.",
          "Information", MessageIcon::Information)});
}

// Every field set here is saved, then opened into a second editor that already holds a different
// project. This shows that opening replaces all of that state rather than merging with it.
TEST(OpenProjectTest, SaveThenOpenKeepsEveryField) {
  Editor written;
  written.addFourFiles();
  written.project.Background = BackgroundKind::Gradient;
  written.project.GradientFromColor = 0x00FF00;
  written.project.BackgroundColor = 0x112233;
  written.project.FontName = "DejaVu Sans";
  written.project.FontSize = 31;
  written.project.FontColor = 0x0000FF;
  written.project.FontBold = true;
  written.options.shadowColour = 0x808080;
  written.options.useShadow = false;
  written.options.allowExport = true;
  written.options.installMode = true;
  written.options.stretchImages = true;
  written.options.sequenceOrder = true;
  written.options.randomOrder = false;
  written.options.intervalScroll = 95;
  written.options.periodScroll = 150;
  written.options.displayEvery = "12";
  written.options.phraseText = "First\r\n\r\nThird";
  written.options.transitionChecks.assign(32, false);
  written.options.transitionChecks[0] = written.options.transitionChecks[31] = true;
  written.options.textEffectChecks.assign(7, false);
  written.options.textEffectChecks[6] = true;
  const std::string path = written.root.file("sea.QVX");
  ASSERT_EQ(written.save(path), CommandResult::Done);

  // Open it in a second editor that has another project loaded.
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  RecordingView view;
  FaultyFileSystem files;
  EditorProject project;
  project.addImage(written.media("other.jpg"));
  OptionValues options;
  ProjectContext context{project, options, prompts, written.paths, clock, view, files};
  prompts.queueFiles({path});
  ASSERT_EQ(OpenProject(context), CommandResult::Done);

  const EditorProject& a = written.project;
  // The other.jpg project loaded before is fully replaced by the saved media list.
  EXPECT_EQ(project.MediaItems(), a.MediaItems());
  EXPECT_EQ(project.ImageSlots(), a.ImageSlots());
  EXPECT_EQ(project.MusicCount(), 1);
  EXPECT_EQ(project.ApplyCaptionToAll, a.ApplyCaptionToAll);
  EXPECT_EQ(project.ApplyMaskToAll, a.ApplyMaskToAll);
  EXPECT_EQ(project.Background, a.Background);
  EXPECT_EQ(project.GradientFromColor, a.GradientFromColor);
  EXPECT_EQ(project.BackgroundColor, a.BackgroundColor);
  EXPECT_EQ(project.FontName, a.FontName);
  EXPECT_EQ(project.FontSize, a.FontSize);
  EXPECT_EQ(project.FontColor, a.FontColor);
  EXPECT_EQ(project.FontBold, a.FontBold);
  EXPECT_EQ(project.ShadowColor, a.ShadowColor);
  EXPECT_EQ(project.UseShadow, a.UseShadow);
  EXPECT_EQ(project.ShadowDepth, 1);
  EXPECT_EQ(project.NoExport, a.NoExport);
  EXPECT_EQ(project.InstallMode, a.InstallMode);
  EXPECT_EQ(project.StretchImages, a.StretchImages);
  EXPECT_EQ(project.DisplayOrder, 1);
  EXPECT_EQ(project.IntervalScroll, 95);
  EXPECT_EQ(project.PeriodScroll, 150);
  EXPECT_EQ(project.DisplayEvery, "12");
  // An empty middle line survives as an empty phrase.
  EXPECT_EQ(project.Phrases, (std::vector<std::string>{"First", "", "Third"}));
  EXPECT_EQ(project.SelectedTransitions, a.SelectedTransitions);
  EXPECT_EQ(project.SelectedTextEffects, a.SelectedTextEffects);
  // The controls show the project, and the first entry's settings are the current values.
  EXPECT_EQ(options.intervalSeconds, "5");
  EXPECT_EQ(options.periodPercent, "150");
  EXPECT_EQ(options.phraseText, "First\r\n\r\nThird");
  EXPECT_TRUE(options.installMode);
  EXPECT_EQ(project.CurrentCaptionText, "Alpha");
  EXPECT_EQ(project.CurrentMask, 1);
  // Opening selects the first entry and puts its caption and mask into the current values.
  EXPECT_EQ(view.current, std::vector<std::size_t>{0});
  EXPECT_EQ(view.label, "Add Images(3) and Music(1)");
  EXPECT_FALSE(project.Loading);
  EXPECT_FALSE(project.Modified);
  EXPECT_TRUE(prompts.messages().empty());

  FileDialogRequest dialog;
  dialog.kind = FileDialogKind::Open;
  dialog.title = "Open Screen Saver Project";
  dialog.filters = {{"Screen Saver Project(*.QVX)", "*.QVX"}};
  dialog.defaultExtension = "QVX";
  dialog.startFolder = written.root.file("program/Project");
  dialog.rememberAs = RememberedFolder::Projects;
  EXPECT_EQ(prompts.fileDialogs(), std::vector<FileDialogRequest>{dialog});
}

// After b.gif and the background picture are deleted, opening shows two messages, each answered by
// one queued Ok.
TEST(OpenProjectTest, MissingMediaAreRemovedAndTheOthersKeepTheirSettings) {
  Editor e;
  e.addFourFiles();
  e.project.Background = BackgroundKind::Picture;
  e.project.BackgroundPicture = e.media("bg.jpg");
  const std::string path = e.root.file("sea.QVX");
  ASSERT_EQ(e.save(path), CommandResult::Done);
  std::filesystem::remove(e.root.file("media/b.gif"));
  std::filesystem::remove(e.root.file("media/bg.jpg"));

  e.prompts.queueFiles({path});
  e.prompts.queueAnswer(Answer::Ok);
  e.prompts.queueAnswer(Answer::Ok);
  ASSERT_EQ(OpenProject(e.context), CommandResult::Done);
  EXPECT_EQ(
      e.prompts.messages(),
      (std::vector<MessageRequest>{
          box("Some media files of the screen saver is missing, program will delete them "
              "from the list !\nThis is probably because the files were moved or deleted "
              "on the harddisk.",
              "Error", MessageIcon::Information),
          box("Can't find the background picture file !", "Error", MessageIcon::Information)}));
  // b.gif was at list position 2 when it was found missing.
  EXPECT_EQ(e.view.selections.back(), std::vector<std::size_t>{2});
  EXPECT_EQ(e.project.MediaItems(),
            (std::vector<std::string>{e.root.file("media/a.jpg"), e.root.file("media/s.mp3"),
                                      e.root.file("media/c.bmp")}));
  // Slot 2 now holds c.bmp with Gamma's settings, so settings moved with their file rather than
  // staying with the slot number.
  EXPECT_EQ(e.project.ImageSlot(1),
            (ImageSettings{e.root.file("media/a.jpg"), "Alpha", kTopLeft, 1}));
  EXPECT_EQ(e.project.ImageSlot(2),
            (ImageSettings{e.root.file("media/c.bmp"), "Gamma", kBottomMiddle, 7}));
  // Without its picture file, the background falls back to a solid colour and the picture path is
  // cleared.
  EXPECT_EQ(e.project.Background, BackgroundKind::SolidColour);
  EXPECT_EQ(e.project.BackgroundPicture, "");
  EXPECT_EQ(e.view.label, "Add Images(2) and Music(1)");
  EXPECT_FALSE(e.project.Modified);
  EXPECT_FALSE(e.project.CheckingPaths);
}

// With unsaved changes, OpenProject first asks Yes/No/Cancel. Yes runs a save with the queued name
// and returns SavedInstead without opening anything.
TEST(OpenProjectTest, AModifiedProjectAsksFirstAndYesSavesInstead) {
  Editor e;
  e.addFourFiles();
  e.project.Modified = true;
  e.prompts.queueAnswer(Answer::Yes);
  e.prompts.queueFiles({e.root.file("saved.QVX")});
  EXPECT_EQ(OpenProject(e.context), CommandResult::SavedInstead);
  EXPECT_TRUE(fileExists(e.root.file("saved.QVX")));
  ASSERT_EQ(e.prompts.fileDialogs().size(), 1u);
  EXPECT_EQ(e.prompts.fileDialogs()[0].kind, FileDialogKind::Save);
  EXPECT_EQ(e.prompts.messages()[0],
            (MessageRequest{"Screen saver has been modified, save it as a project ?", "Information",
                            MessageIcon::Information, MessageButtons::YesNoCancel}));

  e.project.Modified = true;
  e.prompts.queueAnswer(Answer::Cancel);
  // Cancel stops before any dialog, so the dialog count stays at 1.
  EXPECT_EQ(OpenProject(e.context), CommandResult::Cancelled);
  EXPECT_EQ(e.prompts.fileDialogs().size(), 1u);
}

// One way to break a good project file. name becomes the test's name, damage returns the altered
// bytes, and reason must appear in the error text.
struct BrokenCase {
  const char* name;
  std::function<std::string(const std::string&)> damage;  // from the good file's bytes
  const char* reason;
};

class UnreadableProject : public testing::TestWithParam<BrokenCase> {};

// Builds a record the way the loader reads it: byte 0 holds the length, byte 1 is zero, and the
// text starts at byte 2. It then swaps the result into the 1-based record slot.
std::string withRecord(std::string bytes, int record, const std::string& text) {
  std::string encoded(128, '\0');
  encoded[0] = static_cast<char>(text.size());
  encoded.replace(2, text.size(), text);
  bytes.replace(static_cast<std::size_t>(record - 1) * 128, 128, encoded);
  return bytes;
}

// The damaged file is opened while another edited project is loaded. The open must fail with
// exactly one critical error and leave the media, slots, font, phrases, option controls and view
// label as they were.
TEST_P(UnreadableProject, IsReportedAndLeavesThePreviousProjectInPlace) {
  const BrokenCase& c = GetParam();
  Editor e;
  e.addFourFiles();
  e.options.phraseText = "One\r\nTwo";
  const std::string path = e.root.file("sea.QVX");
  ASSERT_EQ(e.save(path), CommandResult::Done);
  writeFile(path, c.damage(readFile(path)));

  // Another project is being edited when the broken one is opened.
  e.project.removeEntries({0});
  e.project.FontName = "Before";
  e.project.Modified = false;
  const EditorProject before = e.project;
  const OptionValues controlsBefore = e.options;
  e.prompts.queueFiles({path});
  e.prompts.queueAnswer(Answer::Ok);
  EXPECT_EQ(OpenProject(e.context), CommandResult::Failed);

  ASSERT_EQ(e.prompts.messages().size(), 1u);
  const MessageRequest message = e.prompts.messages()[0];
  EXPECT_EQ(message.title, "Error");
  EXPECT_EQ(message.icon, MessageIcon::Critical);
  EXPECT_NE(message.text.find(c.reason), std::string::npos) << message.text;
  EXPECT_EQ(e.project.MediaItems(), before.MediaItems());
  EXPECT_EQ(e.project.ImageSlots(), before.ImageSlots());
  EXPECT_EQ(e.project.FontName, "Before");
  EXPECT_EQ(e.project.Phrases, before.Phrases);
  EXPECT_EQ(e.options.phraseText, controlsBefore.phraseText);
  EXPECT_FALSE(e.project.Loading);
  EXPECT_TRUE(e.view.label.empty());
}

// The good file has 55 records. Dropping 128 bytes leaves 54, and dropping 100 bytes leaves 54
// whole records plus 28 stray bytes, which still counts as 54. With 2000000000 images the need is
// 40 + 2000000001 paths + 3 × 2000000000 + 2 phrases = 8000000043, which is beyond 32 bits.
// Setting records 11 and 12 to 2 each keeps 4 media paths, so the size check passes and the count
// mismatch is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableProject,
    testing::Values(
        BrokenCase{"NonNumericCount",
                   [](const std::string& b) { return withRecord(b, 11, "three"); },
                   "record 11 (the number of images): it holds \"three\", which is not a number"},
        BrokenCase{"NegativeCount", [](const std::string& b) { return withRecord(b, 12, "-1"); },
                   "record 12 (the number of music files): it holds -1"},
        BrokenCase{"Truncated", [](const std::string& b) { return b.substr(0, b.size() - 128); },
                   "it holds 54 records, but its 3 images, 1 music files and 2 phrases need 55"},
        BrokenCase{"CutInsideARecord",
                   [](const std::string& b) { return b.substr(0, b.size() - 100); },
                   "it holds 54 records, but its 3 images, 1 music files and 2 phrases need 55"},
        BrokenCase{"CountsTooLargeForTheFile",
                   [](const std::string& b) { return withRecord(b, 11, "2000000000"); },
                   "need 8000000043"},
        BrokenCase{"RecordClaimsTooManyBytes",
                   [](const std::string& b) {
                     std::string bytes = b;
                     // Makes record 10's length byte claim 200 bytes, more than the 126 a record
                     // can hold.
                     bytes[9 * 128] = static_cast<char>(200);  // record 10, the font name
                     return bytes;
                   },
                   "record 10 (font name)"},
        BrokenCase{"ImageCountDoesNotMatchTheList",
                   [](const std::string& b) { return withRecord(withRecord(b, 11, "2"), 12, "2"); },
                   "its media list holds 3 images and 1 music files, but record 11 says 2 images"},
        BrokenCase{"MaskOutOfRange", [](const std::string& b) { return withRecord(b, 52, "9"); },
                   "record 52 (mask of image 2): it holds 9, which is outside 0 to 7"},
        BrokenCase{"DisplayEveryNotDigits",
                   [](const std::string& b) { return withRecord(b, 21, "7x"); },
                   "record 21 (Display Every): it holds \"7x\", which is not a text of digits"},
        BrokenCase{"DisplayEveryLikeAPath",
                   [](const std::string& b) { return withRecord(b, 21, "../../etc/passwd"); },
                   "record 21 (Display Every)"},
        BrokenCase{"DisplayEveryWithANul",
                   [](const std::string& b) { return withRecord(b, 21, std::string("7\0 9", 4)); },
                   "record 21 (Display Every)"},
        BrokenCase{"DisplayEveryNegative",
                   [](const std::string& b) { return withRecord(b, 21, "-3"); },
                   "record 21 (Display Every)"},
        BrokenCase{"NotAProjectAtAll", [](const std::string&) { return std::string("hello"); },
                   "cannot be read"}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

// An empty Display Every is allowed: it is saved as an empty record 21 and read back empty by
// readProjectFile directly. The digit rule in the broken cases therefore does not reject empty
// text.
TEST(OpenProjectTest, AnEmptyDisplayEveryStaysEmpty) {
  Editor e;
  e.addFourFiles();
  e.options.displayEvery = "";
  const std::string path = e.root.file("sea.QVX");
  ASSERT_EQ(e.save(path), CommandResult::Done);
  EXPECT_EQ(recordText(readFile(path), 21), "");
  EditorProject read;
  ASSERT_TRUE(readProjectFile(path, read).ok());
  EXPECT_EQ(read.DisplayEvery, "");
}

// The media label text is built from the image count and the music count, in that order.
TEST(ProjectCommandsTest, CountsLabelText) {
  EXPECT_EQ(mediaCountsText(5, 1), "Add Images(5) and Music(1)");
  EXPECT_EQ(mediaCountsText(0, 12), "Add Images(0) and Music(12)");
}

}  // namespace
