/*
 * Tests buildScreenSaver and install mode through BuilderFixture. The tests queue file-dialog
 * choices and answers into its prompts and inject faults into its file system, then read back its
 * progress, view, clock and store. Each test makes a fresh fixture, calls build(), and checks the
 * result, the bytes written, the messages shown and the files left below the root. A packed build
 * writes the template, a block of 128-byte settings records and then the media. Install mode
 * writes the template and records into the system folder and sets values in the store. Faults are
 * chosen by operation and path end, to show that a failed step removes what the build made and
 * keeps a file that was being replaced.
 */
#include "builder/build_screen_saver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "builder/install_screen_saver.h"
#include "formats/scramble_file.h"
#include "formats/template_key.h"
#include "tests/builder/builder_fixture.h"

namespace {

using Operation = FaultyFileSystem::Operation;

// Two images and a music file, the music between them, as a user adds them.
struct Sea : BuilderFixture {
  // The media are 1000, 500 and 2000 bytes long, so the packed media total 3500 bytes. The music
  // is added between the two images. The phrase text holds three lines split by CRLF.
  Sea() {
    imageA = media("a.bmp", 1000, 1);
    music = media("s.mp3", 500, 3);
    imageB = media("b.jpg", 2000, 2);
    project.addImage(imageA);
    project.addMusic(music);
    project.addImage(imageB);
    options.phraseText = "One\r\nTwo\r\nThree";
    options.title = "Sea";
    output = root.file("out/Sea.exe");
    std::filesystem::create_directories(root.file("out"));
  }
  // A fresh context is taken on each call, so a test may change the project or options and build
  // again, as the replace tests do.
  BuildResult build() {
    BuildContext c = context();
    return buildScreenSaver(c);
  }
  std::string imageA, music, imageB, output;
};

// The message every refusal in these tests expects: the text under an Information title and icon,
// with an OK button.
MessageRequest information(const std::string& text) {
  return {text, "Information", MessageIcon::Information, MessageButtons::Ok};
}

TEST(BuildScreenSaverTest, BuildsThePlayerFollowedBySettingsAndPack) {
  Sea f;
  // The save dialog will return the output path, and Ok answers the final report.
  f.prompts.queueFiles({f.output});
  f.prompts.queueAnswer(Answer::Ok);
  ASSERT_EQ(f.build(), BuildResult::Created);

  const std::string built = readFile(f.output);
  // Settings are 128-byte records: 40 of them, then 5 times 2 and 2 times 1, where the 2 and the 1
  // match the fixture's two images and one music file, then 3 more. That gives 128 * 55 = 7040
  // bytes, followed by the 3500 media bytes.
  const std::size_t settings = 128 * (40 + 5 * 2 + 2 * 1 + 3);
  ASSERT_EQ(built.size(), f.templateBytes.size() + settings + 3500);
  EXPECT_EQ(built.substr(0, f.templateBytes.size()), f.templateBytes);
  // The settings block opens with a two-byte prefix followed by the text "Version 2.6", 13 bytes
  // in all.
  EXPECT_EQ(built.substr(f.templateBytes.size(), 13), std::string("\x0B\x00", 2) + "Version 2.6");
  // Both images are packed before the music, whatever order they were added in.
  EXPECT_EQ(built.substr(f.templateBytes.size() + settings),
            readFile(f.imageA) + readFile(f.imageB) + readFile(f.music));
  struct stat info {};
  ASSERT_EQ(stat(f.output.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IXUSR, 0u);

  // Nothing but the media, the template and the screen saver is left.
  EXPECT_EQ(f.filesBelowRoot(),
            (std::vector<std::string>{"media/a.bmp", "media/b.jpg", "media/s.mp3", "out/Sea.exe",
                                      "program/ZORuva.Bfq"}));
  // Compares the last eight values shown by the progress bar, which end at 100.
  const std::vector<int> tail(f.progress.shown.end() - 8, f.progress.shown.end());
  EXPECT_EQ(tail, (std::vector<int>{91, 92, 93, 94, 96, 98, 99, 100}));
  EXPECT_EQ(f.progress.shown.front(), 25);  // 1000 of 3500 bytes
  EXPECT_EQ(f.view.heldAtProgress, 100) << "the window holds the full bar before the report";
  // Shows that the build lets events run many times while it works rather than blocking.
  EXPECT_GE(f.clock.pendingEventRuns(), 1000u);

  // The one save dialog expected: it starts in the working folder, is remembered as the output
  // folder and is prefilled with the title.
  FileDialogRequest dialog;
  dialog.kind = FileDialogKind::Save;
  dialog.title = "Select a path to save the screen saver";
  dialog.filters = {{"Screen savers (*.scr)", "*.scr"}};
  dialog.defaultExtension = "scr";
  dialog.startFolder = std::filesystem::current_path().string();
  dialog.rememberAs = RememberedFolder::Output;
  dialog.fileName = "Sea";
  ASSERT_EQ(f.prompts.fileDialogs().size(), 1u);
  EXPECT_EQ(f.prompts.fileDialogs()[0], dialog);
  // The report uses the built file's size, formatted as the next test shows.
  EXPECT_EQ(f.prompts.messages(),
            std::vector<MessageRequest>({{createdMessageText(built.size(), f.output), "OK",
                                          MessageIcon::Information, MessageButtons::Ok}}));
  EXPECT_EQ(f.prompts.scriptProblems(), "");
}

// Sizes are divided by 1,048,576 and cut, not rounded. For example 1,600,000 gives 1.5258, which
// is shown as 1.52, and 1,048,575 gives 0.99. The values 471,860 and 12,897,485 lie just above
// 0.45 and 12.30, and 10,485,760,000 bytes, beyond 32 bits, gives exactly 10000.00.
TEST(BuildScreenSaverTest, SizeIsCutToTwoDecimals) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  };
  for (const Case& c :
       {Case{1'600'000, "1.52"}, Case{0, "0.00"}, Case{471'860, "0.45"}, Case{1'048'575, "0.99"},
        Case{1'048'576, "1.00"}, Case{12'897'485, "12.30"}, Case{10'485'760'000, "10000.00"}}) {
    EXPECT_EQ(sizeInMegabytesText(c.bytes), c.text) << c.bytes;
  }
  EXPECT_EQ(createdMessageText(1'600'000, "/home/u/Sea.exe"),
            "The screen saver was created. (File size: 1.52 MB)\n/home/u/Sea.exe");
}

TEST(BuildScreenSaverTest, InstallModeRefusesBadNames) {
  struct Case {
    const char* name;
    const char* message;
  };
  const std::string characters =
      "The screen saver name can not include the following characters, please type it again\n"
      "* ? > < \\ / : | \"";
  const std::string blank = "The screen saver name can not be blank !";
  // A blank name, including one of spaces only, has its own message. Each of the nine listed
  // characters gets the shared one.
  for (const Case& c : {Case{"", blank.c_str()}, Case{"   ", blank.c_str()},
                        Case{"Sea:side", characters.c_str()}, Case{"a*b", characters.c_str()},
                        Case{"why?", characters.c_str()}, Case{"<x>", characters.c_str()},
                        Case{"a/b", characters.c_str()}, Case{"a\\b", characters.c_str()},
                        Case{"a|b", characters.c_str()}, Case{"say \"hi\"", characters.c_str()}}) {
    Sea f;
    f.options.installMode = true;
    f.options.title = c.name;
    EXPECT_EQ(f.build(), BuildResult::Refused) << c.name;
    EXPECT_EQ(f.prompts.messages(), std::vector<MessageRequest>{information(c.message)}) << c.name;
    // After a refusal the title field is focused once, so the user can type the name again.
    EXPECT_EQ(f.view.titleFocused, 1) << c.name;
    EXPECT_EQ(f.filesBelowRoot().size(), 4u) << c.name;  // the media and the template
  }
}

// Without installMode the forbidden characters are not checked. The title only prefills the
// dialog, and cancelling it writes nothing and shows no message.
TEST(BuildScreenSaverTest, OutsideInstallModeTheTitleOnlyFillsTheDialog) {
  Sea f;
  f.options.title = "Sea:side";
  f.prompts.queueCancel();
  EXPECT_EQ(f.build(), BuildResult::Cancelled);
  ASSERT_EQ(f.prompts.fileDialogs().size(), 1u);
  EXPECT_EQ(f.prompts.fileDialogs()[0].fileName, "Sea:side");
  EXPECT_TRUE(f.prompts.messages().empty());
  EXPECT_EQ(f.filesBelowRoot().size(), 4u);
}

TEST(BuildScreenSaverTest, AValueTooLongForARecordRefusesBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(Sea&)> change;
    std::function<std::string(Sea&)> message;
  };
  const std::string tail =
      " bytes long, but a screen saver holds at most 126 bytes per text. Please shorten it and "
      "create the screen saver again.";
  // 127 bytes is one over the 126-byte limit. The message quotes only the first 40 characters
  // followed by "...".
  const std::string longText(127, 'x');
  const std::string shown = std::string(40, 'x') + "...";
  const Case cases[] = {
      {"caption",
       [&](Sea& f) {
         f.project.ApplyCaptionToAll = false;
         f.project.setImageSettings(2, longText, kCenter, 0);
       },
       [&](Sea& f) {
         return "The caption of image 2 (" + f.imageB + "), \"" + shown + "\", is 127" + tail;
       }},
      {"phrase", [&](Sea& f) { f.options.phraseText = "Short\r\n" + longText; },
       [&](Sea&) { return "Phrase 2, \"" + shown + "\", is 127" + tail; }},
      {"install path",
       [&](Sea& f) {
         // The image sits below a folder named with 120 'd's, so its path alone passes the limit.
         // Install mode is set because there the record holds the image's path, as the install
         // test's first entry shows.
         const std::string deep = f.root.file(std::string(120, 'd') + "/deep.jpg");
         writeFile(deep, "BM");
         f.project.addImage(deep);
         f.options.installMode = true;
       },
       [&](Sea& f) {
         const std::string deep = f.root.file(std::string(120, 'd') + "/deep.jpg");
         return "The path of image 3, \"" + deep.substr(0, 40) + "...\", is " +
                std::to_string(deep.size()) + tail;
       }},
  };
  for (const Case& c : cases) {
    Sea f;
    c.change(f);
    // The refusal must come before the save dialog and before any file is written, so the file
    // list is compared with this snapshot.
    const std::vector<std::string> before = f.filesBelowRoot();
    EXPECT_EQ(f.build(), BuildResult::Refused) << c.name;
    EXPECT_EQ(f.prompts.messages(), std::vector<MessageRequest>{information(c.message(f))})
        << c.name;
    EXPECT_TRUE(f.prompts.fileDialogs().empty()) << c.name;
    EXPECT_EQ(f.filesBelowRoot(), before) << c.name;
  }
}

TEST(BuildScreenSaverTest, AValueThePlayerWouldRefuseRefusesBeforeAnythingIsWritten) {
  Sea f;
  // A Display Every value of anything other than digits is refused while checking, with its record
  // number in the message.
  f.options.displayEvery = "../7";
  const std::vector<std::string> before = f.filesBelowRoot();
  EXPECT_EQ(f.build(), BuildResult::Refused);
  EXPECT_EQ(f.prompts.messages(),
            std::vector<MessageRequest>{information(
                "Record 22 (Display Every) holds \"../7\", which holds more than digits. The "
                "screen saver would not play it; please change that value.")});
  EXPECT_TRUE(f.prompts.fileDialogs().empty());
  EXPECT_EQ(f.filesBelowRoot(), before);
}

TEST(BuildScreenSaverTest, AnsweringNoToReplaceLeavesTheFileUntouched) {
  Sea f;
  writeFile(f.output, "an older screen saver");
  f.prompts.queueFiles({f.output});
  f.prompts.queueAnswer(Answer::No);
  EXPECT_EQ(f.build(), BuildResult::NotReplaced);
  EXPECT_EQ(readFile(f.output), "an older screen saver");
  EXPECT_EQ(
      f.prompts.messages(),
      std::vector<MessageRequest>({{"The file already exists. Do you want to replace it?",
                                    "Information", MessageIcon::Warning, MessageButtons::YesNo}}));
  // Five files: the three media, the template and the untouched older output.
  EXPECT_EQ(f.filesBelowRoot().size(), 5u);

  f.prompts.queueFiles({f.output});
  f.prompts.queueAnswer(Answer::Yes);
  EXPECT_EQ(f.build(), BuildResult::Created);
  EXPECT_NE(readFile(f.output), "an older screen saver");
}

// The operation and path end pick which file-system call fails. The reason is a piece of text
// looked for anywhere in the error message.
struct FailureCase {
  const char* name;
  Operation operation;
  const char* pathEnd;
  const char* reason;  // the end of the message
};

class BuildFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(BuildFailure, RemovesEveryFileTheBuildMadeAndSaysWhatFailed) {
  const FailureCase& c = GetParam();
  Sea f;
  f.files.failOn(c.operation, c.pathEnd);
  f.prompts.queueFiles({f.output});
  EXPECT_EQ(f.build(), BuildResult::Failed);
  // Exactly one injected failure fired, so the Failed result comes from that step.
  EXPECT_EQ(f.files.failuresSoFar(), 1);

  ASSERT_EQ(f.prompts.messages().size(), 1u);
  const MessageRequest message = f.prompts.messages()[0];
  EXPECT_EQ(message.title, "Error");
  EXPECT_EQ(message.icon, MessageIcon::Critical);
  EXPECT_EQ(message.text.rfind("The screen saver could not be created.\n", 0), 0u) << message.text;
  EXPECT_NE(message.text.find(c.reason), std::string::npos) << message.text;
  // Only the files that were there before the build remain. The .building file and the output are
  // removed.
  EXPECT_EQ(f.filesBelowRoot(), (std::vector<std::string>{"media/a.bmp", "media/b.jpg",
                                                          "media/s.mp3", "program/ZORuva.Bfq"}));

  // The editor goes on: the same build succeeds once the fault is gone.
  f.prompts.queueFiles({f.output});
  EXPECT_EQ(f.build(), BuildResult::Created);
}

// Each case is named after its name field. The output is first written as ".Sea.exe.building"
// beside it, and the cases fail at each step of that file's life as well as on reading the media
// and the template.
INSTANTIATE_TEST_SUITE_P(
    EachStep, BuildFailure,
    testing::Values(FailureCase{"MediaVanishedBeforePacking", Operation::Size, "media/b.jpg",
                                "The image 2 cannot be read."},
                    FailureCase{"MediaUnreadableWhilePacking", Operation::Open, "media/s.mp3",
                                "s.mp3\": No such file or directory"},
                    FailureCase{"OutputNotCreated", Operation::Create, ".Sea.exe.building",
                                "Permission denied"},
                    FailureCase{"OutputDiskFull", Operation::Write, ".Sea.exe.building",
                                "No space left on device"},
                    FailureCase{"OutputNotFinished", Operation::Close, ".Sea.exe.building",
                                "No space left on device"},
                    FailureCase{"OutputNotRunnable", Operation::MakeExecutable, ".Sea.exe.building",
                                "Operation not permitted"},
                    FailureCase{"OutputNotRenamed", Operation::Rename, ".Sea.exe.building",
                                "Input/output error"},
                    FailureCase{"TemplateMissing", Operation::Size, "program/ZORuva.Bfq",
                                "The player template cannot be copied."},
                    FailureCase{"TemplateUnreadable", Operation::Open, "program/ZORuva.Bfq",
                                "The player template cannot be copied."}),
    [](const testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

TEST(BuildScreenSaverTest, AFailedReplaceKeepsTheOldScreenSaver) {
  // Each of these faults hits the .building file after the replacement was confirmed. The old
  // output keeps its bytes and no .building file remains.
  for (const Operation operation : {Operation::Write, Operation::Close, Operation::Rename}) {
    Sea f;
    writeFile(f.output, "the older screen saver");
    f.files.failOn(operation, ".Sea.exe.building");
    f.prompts.queueFiles({f.output});
    f.prompts.queueAnswer(Answer::Yes);
    EXPECT_EQ(f.build(), BuildResult::Failed);
    EXPECT_EQ(readFile(f.output), "the older screen saver");
    EXPECT_EQ(f.filesBelowRoot(),
              (std::vector<std::string>{"media/a.bmp", "media/b.jpg", "media/s.mp3", "out/Sea.exe",
                                        "program/ZORuva.Bfq"}));
  }
}

TEST(BuildScreenSaverTest, ATemplateThatIsNotAWholeProgramIsRefused) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> damage;  // of the unscrambled template
    const char* message;
  };
  // The template is 5192 bytes, so appending "more" gives 5196. The message names both lengths.
  // Cutting the template in half or by one byte is reported as not a whole program.
  const Case cases[] = {
      {"cut short", [](const std::string& t) { return t.substr(0, t.size() / 2); },
       "The player template is damaged: its unscrambled copy is not a whole program"},
      {"cut inside the section table",
       [](const std::string& t) { return t.substr(0, t.size() - 1); },
       "The player template is damaged: its unscrambled copy is not a whole program"},
      {"followed by more", [](const std::string& t) { return t + "more"; },
       "The player template is damaged: its unscrambled copy is 5196 bytes long, but the "
       "program in it is 5192 bytes"},
  };
  for (const Case& c : cases) {
    Sea f;
    const std::string stored = f.programFolder + "ZORuva.Bfq";
    writeFile(stored, c.damage(f.templateBytes));
    LocalFileSystem local;
    RecordingFrameClock quiet;
    // The damaged copy is scrambled again in place with the template key word, so only its content
    // is wrong. A separate clock keeps the fixture's clock to the build's own event runs.
    ASSERT_TRUE(ScrambleFile(local, stored, kTemplateKeyWord, quiet).ok());
    f.prompts.queueFiles({f.output});
    EXPECT_EQ(f.build(), BuildResult::Failed) << c.name;
    ASSERT_EQ(f.prompts.messages().size(), 1u) << c.name;
    EXPECT_EQ(f.prompts.messages()[0].text.rfind(
                  std::string("The screen saver could not be created.\n") + c.message, 0),
              0u)
        << f.prompts.messages()[0].text;
    EXPECT_FALSE(fileExists(f.output)) << c.name;
    EXPECT_EQ(f.filesBelowRoot().size(), 4u) << c.name;  // the media and the template
  }
}

TEST(BuildScreenSaverTest, ATemplateStoredWithAnotherKeyIsReported) {
  Sea f;
  // An unscrambled template turns into garbage when it is unscrambled, which gives the message
  // that also names another key word.
  writeFile(f.programFolder + "ZORuva.Bfq", f.templateBytes);  // not scrambled at all
  f.prompts.queueFiles({f.output});
  EXPECT_EQ(f.build(), BuildResult::Failed);
  ASSERT_EQ(f.prompts.messages().size(), 1u);
  EXPECT_EQ(f.prompts.messages()[0].text,
            "The screen saver could not be created.\nThe player template is damaged, or was "
            "stored with another key word: its unscrambled copy is not a program");
  EXPECT_FALSE(fileExists(f.output));
}

// ---- Install mode --------------------------------------------------------------------------

struct Installing : Sea {
  // With singleFile off, the records hold the media paths and no media bytes are appended. The
  // installed file is named after the title with ".Scr" in the system folder.
  Installing() {
    options.installMode = true;
    options.singleFile = false;
    installed = paths.systemFolder() + "Sea.Scr";
  }
  std::string installed;
};

TEST(InstallScreenSaverTest, InstallsTheFileOfPathsWithItsUninstallEntry) {
  Installing f;
  ASSERT_EQ(f.build(), BuildResult::Installed);

  const std::string saver = readFile(f.installed);
  // The size is the template plus the 55 records, with no media.
  ASSERT_EQ(saver.size(), f.templateBytes.size() + 128 * (40 + 5 * 2 + 2 * 1 + 3));
  EXPECT_EQ(saver.substr(0, f.templateBytes.size()), f.templateBytes);
  // The first entry starts after the 40 leading records, 5120 bytes past the template, and holds
  // image A's path from its third byte on.
  const std::string firstEntry = saver.substr(f.templateBytes.size() + 40 * 128, 128);
  EXPECT_EQ(firstEntry.substr(2, f.imageA.size()), f.imageA);
  struct stat info {};
  ASSERT_EQ(stat(f.installed.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IXUSR, 0u);

  // The store gains an uninstall entry named after the file, whose command runs the saver with /U.
  // It also gets a current-screen-saver value pointing at the installed file.
  const std::string key = std::string(kUninstallKeyPrefix) + "Sea.Scr";
  EXPECT_EQ(f.store.value(key, "DisplayName")->value_or(""), "Sea.Scr");
  EXPECT_EQ(f.store.value(key, "UninstallString")->value_or(""),
            f.paths.systemFolder() + "Sea.Scr /U");
  EXPECT_EQ(f.store.value(kCurrentScreenSaverKey, kCurrentScreenSaverValue)->value_or(""),
            f.installed);
  // The built file in the program folder is gone; nothing else was left.
  EXPECT_FALSE(fileExists(f.programFolder + "Sea.Scr"));
  // Neither a leftover copy named "Sea.Scr." nor a .Tmp file may remain anywhere below the root.
  for (const std::string& file : f.filesBelowRoot()) {
    EXPECT_EQ(file.find("Sea.Scr."), std::string::npos) << file;
    EXPECT_EQ(file.find(".Tmp"), std::string::npos) << file;
  }
  ASSERT_EQ(f.prompts.messages().size(), 1u);
  EXPECT_EQ(f.prompts.messages()[0].title, "OK");
  EXPECT_EQ(f.prompts.messages()[0].text, "The screen saver Sea.Scr was installed in \"" +
                                              f.paths.systemFolder() +
                                              "\" and is now the current screen saver.")
      << "it names where the screen saver is, not the build's passing file";
  EXPECT_TRUE(f.prompts.fileDialogs().empty());
}

TEST(InstallScreenSaverTest, ReplacingAnInstalledSaverAsksAndNoKeepsIt) {
  Installing f;
  writeFile(f.installed, "the installed one");
  f.prompts.queueAnswer(Answer::No);
  EXPECT_EQ(f.build(), BuildResult::NotReplaced);
  EXPECT_EQ(readFile(f.installed), "the installed one");
  EXPECT_FALSE(fileExists(f.programFolder + "Sea.Scr"));
  ASSERT_EQ(f.prompts.messages().size(), 1u);
  EXPECT_EQ(f.prompts.messages()[0],
            (MessageRequest{"The screen saver Sea already exists.\nDo you want to replace it?",
                            "Information", MessageIcon::Warning, MessageButtons::YesNo}));
  // Answering No writes no uninstall entry and leaves no built file in the program folder.
  EXPECT_FALSE(f.store.values(std::string(kUninstallKeyPrefix) + "Sea.Scr")->has_value());

  // The Sea.set file beside an installed saver is removed when the replacement succeeds.
  writeFile(f.paths.systemFolder() + "Sea.set", "left by an old installation");
  f.prompts.queueAnswer(Answer::Yes);
  EXPECT_EQ(f.build(), BuildResult::Installed);
  EXPECT_NE(readFile(f.installed), "the installed one");
  EXPECT_FALSE(fileExists(f.paths.systemFolder() + "Sea.set"));
}

// The installed screen saver is replaced only by renaming the whole new copy over it: wherever
// the replacement fails, the old one is there unchanged and no copy is left beside it.
TEST(InstallScreenSaverTest, AFailedReplacementKeepsTheInstalledSaver) {
  const struct {
    const char* name;
    Operation operation;
  } cases[] = {
      {"the copy cannot be made", Operation::Create},
      {"the disk fills during the copy", Operation::Write},
      {"the copy does not reach the disk", Operation::Close},
      {"the copy cannot be made runnable", Operation::MakeExecutable},
      {"the copy cannot be renamed over the old one", Operation::Rename},
  };
  for (const auto& c : cases) {
    Installing f;
    writeFile(f.installed, "the installed one");
    writeFile(f.paths.systemFolder() + "Sea.set", "left by an old installation");
    // The fault hits the copy being written in the screensavers folder before it is renamed over
    // Sea.Scr.
    f.files.failOn(c.operation, "screensavers/.Sea.Scr.building");
    f.prompts.queueAnswer(Answer::Yes);
    EXPECT_EQ(f.build(), BuildResult::Failed) << c.name;
    EXPECT_EQ(f.files.failuresSoFar(), 1) << c.name;
    EXPECT_EQ(readFile(f.installed), "the installed one") << c.name;
    EXPECT_EQ(readFile(f.paths.systemFolder() + "Sea.set"), "left by an old installation")
        << c.name;
    std::vector<std::string> inFolder;
    for (const auto& entry : std::filesystem::directory_iterator(f.paths.systemFolder())) {
      inFolder.push_back(entry.path().filename().string());
    }
    std::sort(inFolder.begin(), inFolder.end());
    // Only the old saver and its Sea.set remain: the .building copy is removed on each of the
    // failing steps.
    EXPECT_EQ(inFolder, (std::vector<std::string>{"Sea.Scr", "Sea.set"})) << c.name;
    EXPECT_FALSE(fileExists(f.programFolder + "Sea.Scr")) << c.name;
    EXPECT_FALSE(f.store.values(std::string(kUninstallKeyPrefix) + "Sea.Scr")->has_value())
        << c.name;
    // The first message is the replace question and the second is the failure report.
    ASSERT_EQ(f.prompts.messages().size(), 2u) << c.name;
    EXPECT_EQ(
        f.prompts.messages()[1].text.rfind(
            "The screen saver Sea.Scr could not be replaced; the installed one is kept.\n", 0),
        0u)
        << c.name << ": " << f.prompts.messages()[1].text;
  }
}

// A replacement whose uninstall entry cannot be written keeps the new file: taking it away
// would leave no screen saver at all, the old one being gone.
TEST(InstallScreenSaverTest, AnEntryThatCannotBeWrittenAfterAReplacementKeepsTheNewFile) {
  Installing f;
  writeFile(f.installed, "the installed one");
  std::filesystem::create_directories(f.store.file());  // a folder where the store's file goes
  f.prompts.queueAnswer(Answer::Yes);
  EXPECT_EQ(f.build(), BuildResult::Failed);
  // The new file must still be there, shown by its opening with the template's bytes.
  EXPECT_TRUE(readFile(f.installed).starts_with(f.templateBytes)) << "the new screen saver is gone";
  ASSERT_EQ(f.prompts.messages().size(), 2u);
  EXPECT_EQ(f.prompts.messages()[1].text.rfind(
                "The screen saver Sea.Scr was replaced, but its uninstall entry cannot be "
                "written.\n",
                0),
            0u)
      << f.prompts.messages()[1].text;
}

TEST(InstallScreenSaverTest, AFailedCopyLeavesNeitherFileNorEntry) {
  Installing f;
  // There is no saver to replace, so no question is queued. The only message is the error.
  f.files.failOn(Operation::Write, "screensavers/.Sea.Scr.building");
  EXPECT_EQ(f.build(), BuildResult::Failed);
  EXPECT_EQ(f.files.failuresSoFar(), 1);
  EXPECT_FALSE(fileExists(f.installed));
  EXPECT_FALSE(fileExists(f.paths.systemFolder() + ".Sea.Scr.building"));
  EXPECT_FALSE(fileExists(f.programFolder + "Sea.Scr"));
  EXPECT_FALSE(f.store.values(std::string(kUninstallKeyPrefix) + "Sea.Scr")->has_value());
  ASSERT_EQ(f.prompts.messages().size(), 1u);
  EXPECT_EQ(f.prompts.messages()[0].title, "Error");
}

TEST(InstallScreenSaverTest, TheFileNameComesFromTheBuiltPath) {
  EXPECT_EQ(installedFileName("/opt/NimboSS/Sea.Scr"), "Sea.Scr");
  EXPECT_EQ(installedFileName("/opt/NimboSS/My Sea.Scr"), "My Sea.Scr");
  // The directory part is dropped, and a name without an extension gets ".Scr".
  EXPECT_EQ(installedFileName("Sea"), "Sea.Scr");
}

}  // namespace
