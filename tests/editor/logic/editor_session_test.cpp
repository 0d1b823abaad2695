/*
 * Checks the editor's start-up and close-down session logic against a temporary root folder.
 * readStartUpSettings reads the settings file into an EditorProject and ProgramSettings.
 * askBeforeClosing decides whether to offer a save, and writeSettingsAtClose writes the settings
 * back. ScriptedPrompts returns answers queued before each call and records every message,
 * question and dialog, so each test queues exactly the answers the code will ask for and then
 * checks what was shown. The round-trip test ties writing and reading together: what close writes,
 * the next start-up reads back.
 */
#include "editor/logic/editor_session.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "formats/record_file.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "tests/support/temp_root.h"

namespace {

// A settings file of `records` records, all empty but the texts given.
void writeSettings(const TempRoot& root, int records, const std::map<int, std::string>& texts) {
  // The file is first filled with records * 128 zero bytes (20 records give 2560 bytes), so the
  // writer opened in UpdateInPlace mode finds a file of the full size to overwrite rather than one
  // it must create.
  const std::string path = root.file("NimboSS.ini");
  writeFile(path, std::string(static_cast<std::size_t>(records) * 128, '\0'));
  Result<RecordFileWriter> out =
      RecordFileWriter::open(path, RecordFileWriter::Mode::UpdateInPlace);
  ASSERT_TRUE(out.ok());
  // A fatal ASSERT inside this void helper only returns from the helper, so the calling test
  // carries on after a failed write and fails later on its own checks.
  for (const auto& [record, text] : texts) ASSERT_TRUE(out.value().writeText(record, text).ok());
  ASSERT_TRUE(out.value().close().ok());
}

// Every start-up problem is shown as this prefix, the specific problem, then kAskSuffix; tests
// either compare the whole text or only check that it starts with the prefix.
constexpr const char* kAskPrefix = "Program initialization encounter an error: <";
constexpr const char* kAskSuffix = ">.\nDo you want to ignore it and continue ?";

// With no settings file nothing is read or asked: found and read stay false, goOn stays true, and
// the defaults remain, for example a skin path under the root's Skin folder and a FontSize of 24.
TEST(EditorSessionTest, WithoutASettingsFileStartUpAsksNothingAndKeepsTheDefaults) {
  TempRoot root;
  EditorProject project;
  ProgramSettings settings;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  const StartUpSettings read = readStartUpSettings(root.path(), project, settings, prompts, clock);
  EXPECT_TRUE(read.goOn);
  EXPECT_FALSE(read.found);
  EXPECT_FALSE(read.read);
  EXPECT_EQ(settings.SkinFile, root.file("Skin/sapphire.skn"));
  EXPECT_EQ(project.FontSize, 24);
  EXPECT_TRUE(prompts.questions().empty());
}

// The settings hold two problems, record 6 "huge" and record 14 "x", and one good skin path in
// record 15; every problem is asked about in turn, and any answer other than Yes stops the
// questions and ends the program.
TEST(EditorSessionTest, EachSettingsProblemAsksAndAnyAnswerButYesEndsTheProgram) {
  struct Case {
    std::vector<Answer> answers;
    std::size_t asked;
    bool goOn;
  };
  // Yes, Yes asks twice and goes on; Yes, No asks twice and stops; a first No stops after one
  // question, so the record 14 problem is never asked.
  const Case cases[] = {
      {{Answer::Yes, Answer::Yes}, 2, true},
      {{Answer::Yes, Answer::No}, 2, false},
      {{Answer::No}, 1, false},
  };
  for (const Case& c : cases) {
    TempRoot root;
    writeSettings(root, 20, {{6, "huge"}, {14, "x"}, {15, root.file("Skin/pink.skn")}});
    EditorProject project;
    ProgramSettings settings;
    ScriptedPrompts prompts;
    RecordingFrameClock clock;
    for (Answer answer : c.answers) prompts.queueAnswer(answer);
    const StartUpSettings read =
        readStartUpSettings(root.path(), project, settings, prompts, clock);
    // Streaming c.asked into the failure message labels which case failed, since all cases share
    // these lines.
    EXPECT_EQ(read.goOn, c.goOn) << c.asked;
    EXPECT_TRUE(read.found);
    EXPECT_TRUE(read.read);
    const std::vector<MessageRequest> messages = prompts.messages();
    ASSERT_EQ(messages.size(), c.asked);
    EXPECT_EQ(messages[0].text, std::string(kAskPrefix) +
                                    "record 6 (FontSize) holds \"huge\", which is not a number" +
                                    kAskSuffix);
    for (const MessageRequest& message : messages) {
      EXPECT_EQ(message.title, "Error");
      EXPECT_EQ(message.icon, MessageIcon::Warning);
      EXPECT_EQ(message.buttons, MessageButtons::YesNo);
    }
    // Only the cases that reached the second question have a second message to check.
    if (c.asked > 1) {
      EXPECT_NE(messages[1].text.find("record 14"), std::string::npos) << messages[1].text;
    }
    // FontSize keeps its default of 24 because "huge" cannot be read as a number, while the
    // readable skin path in record 15 is still taken.
    EXPECT_EQ(project.FontSize, 24) << "a malformed value keeps its default";
    EXPECT_EQ(settings.SkinFile, root.file("Skin/pink.skn")) << "good values are read";
    // An empty scriptProblems report is required after every test that queued answers.
    EXPECT_EQ(prompts.scriptProblems(), "");
  }
}

// A local socket where the settings file should be: it exists, and no one can open it as a
// file, not even the superuser the tests may run as.
class SocketFile {
 public:
  // Binding an AF_UNIX stream socket to the path creates a socket node there. The path must fit
  // sun_path with room for the terminating zero: copy writes at most size - 1 characters into the
  // zero-filled address, and the EXPECT_LT reports a path that would be cut short.
  explicit SocketFile(const std::string& path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(path.size(), sizeof(address.sun_path));
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    EXPECT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  }
  // The destructor only closes the descriptor; copying is deleted so that one descriptor is never
  // closed twice.
  ~SocketFile() { ::close(socket_); }
  SocketFile(const SocketFile&) = delete;
  SocketFile& operator=(const SocketFile&) = delete;

 private:
  int socket_;
};

// A socket cannot be opened; a folder opens but holds no records. Either is one problem.
TEST(EditorSessionTest, ASettingsFileThatCannotBeOpenedIsOneProblemToAskAbout) {
  // Both kinds of unopenable file are tried, each with both answers, and each must produce exactly
  // one "Cannot open" question.
  for (const bool folder : {false, true}) {
    TempRoot root;
    // Held in an optional so the socket is made only for the socket case and stays bound while the
    // inner loop runs both answers.
    std::optional<SocketFile> socket;
    if (folder) {
      std::filesystem::create_directories(root.file("NimboSS.ini/inside"));
    } else {
      socket.emplace(root.file("NimboSS.ini"));
    }
    for (const Answer answer : {Answer::Yes, Answer::No}) {
      EditorProject project;
      ProgramSettings settings;
      ScriptedPrompts prompts;
      RecordingFrameClock clock;
      prompts.queueAnswer(answer);
      const StartUpSettings read =
          readStartUpSettings(root.path(), project, settings, prompts, clock);
      // goOn follows the single answer: Yes continues and No ends the program.
      EXPECT_EQ(read.goOn, answer == Answer::Yes);
      EXPECT_TRUE(read.found);
      // found is true because something exists at the path, but read is false because nothing
      // could be read from it.
      EXPECT_FALSE(read.read) << "its selections do not count";
      ASSERT_EQ(prompts.messages().size(), 1u) << (folder ? "a folder" : "a socket");
      const std::string text = prompts.messages()[0].text;
      // rfind with a start position of 0 is a starts-with test: it returns 0 only when the text
      // begins with kAskPrefix.
      EXPECT_EQ(text.rfind(kAskPrefix, 0), 0u) << text;
      EXPECT_NE(text.find("Cannot open"), std::string::npos) << text;
      EXPECT_EQ(prompts.scriptProblems(), "");
    }
  }
}

// The file has one problem (record 6 "huge") and a record 19 picture path that does not exist. Yes
// to the problem is followed by an Ok for the missing-picture report, while No ends the program
// before that report.
TEST(EditorSessionTest, AMissingBackgroundPictureIsReportedOnceTheProblemsAreAnswered) {
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    TempRoot root;
    writeSettings(root, 20, {{3, "3"}, {6, "huge"}, {19, root.file("gone.jpg")}});
    EditorProject project;
    ProgramSettings settings;
    ScriptedPrompts prompts;
    RecordingFrameClock clock;
    prompts.queueAnswer(answer);
    // The Ok is queued only on the Yes path because the picture report is never shown after a No.
    if (answer == Answer::Yes) prompts.queueAnswer(Answer::Ok);
    const StartUpSettings read =
        readStartUpSettings(root.path(), project, settings, prompts, clock);
    const std::vector<MessageRequest> messages = prompts.messages();
    if (answer == Answer::No) {
      EXPECT_FALSE(read.goOn);
      EXPECT_EQ(messages.size(), 1u) << "nothing more once the user chose to end";
      continue;
    }
    EXPECT_TRUE(read.goOn);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], (MessageRequest{"Can't find the background picture file !", "Error",
                                           MessageIcon::Information, MessageButtons::Ok}));
    // With the picture missing, the background falls back to SolidColour.
    EXPECT_EQ(project.Background, BackgroundKind::SolidColour);
    // Exactly one run of pending events is recorded by the clock.
    EXPECT_EQ(clock.pendingEventRuns(), 1u) << "events run before the report";
    EXPECT_EQ(prompts.scriptProblems(), "");
  }
}

// Cases with no answer must ask nothing and close. These are 0 images, 1 image with 2 songs (songs
// do not count), and 2 unmodified images. The asked cases map No to Close, Yes to SaveFirst and
// Cancel to Stay.
TEST(EditorSessionTest, ClosingAsksToSaveOnlyAModifiedProjectOfMoreThanOneImage) {
  struct Case {
    int images;
    int songs;
    bool modified;
    std::optional<Answer> answer;  // none: nothing is asked
    ClosingChoice choice;
  };
  const Case cases[] = {
      {0, 0, true, std::nullopt, ClosingChoice::Close},
      {1, 2, true, std::nullopt, ClosingChoice::Close},  // songs are not images
      {2, 0, false, std::nullopt, ClosingChoice::Close},
      {2, 0, true, Answer::No, ClosingChoice::Close},
      {2, 1, true, Answer::Yes, ClosingChoice::SaveFirst},
      {3, 0, true, Answer::Cancel, ClosingChoice::Stay},
  };
  for (const Case& c : cases) {
    EditorProject project;
    // The image paths need not exist on disk; the ASSERT on ImageCount confirms the project
    // counted them.
    for (int i = 0; i < c.images; ++i) project.addImage("/pictures/" + std::to_string(i) + ".bmp");
    for (int i = 0; i < c.songs; ++i) project.addMusic("/music/" + std::to_string(i) + ".mp3");
    ASSERT_EQ(project.ImageCount(), c.images);
    project.Modified = c.modified;
    ScriptedPrompts prompts;
    if (c.answer) prompts.queueAnswer(*c.answer);
    // The image count and modified flag are streamed so a failing case can be identified.
    EXPECT_EQ(askBeforeClosing(project, prompts), c.choice) << c.images << " " << c.modified;
    if (!c.answer) {
      EXPECT_TRUE(prompts.questions().empty());
      continue;
    }
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(
        prompts.messages()[0],
        (MessageRequest{"Screen saver has been modified, save it as a project ?", "Information",
                        MessageIcon::Information, MessageButtons::YesNoCancel}));
    EXPECT_EQ(prompts.scriptProblems(), "");
  }
}

// Options and settings written at close must come back unchanged at the next start-up, with no
// question on either side.
TEST(EditorSessionTest, TheSettingsWrittenAtCloseAreWhatTheNextStartReads) {
  TempRoot root;
  EditorProject project;
  // The three values are the skin path, a flag left false, and a TooltipDelay of 750, as the
  // checks on nextSettings below show.
  ProgramSettings settings{root.file("Skin/pink.skn"), false, 750};
  OptionValues options;
  options.intervalSeconds = "5";
  options.intervalScroll = 95;
  options.stretchImages = true;
  ScriptedPrompts prompts;
  writeSettingsAtClose(root.path(), project, settings, options, prompts);
  EXPECT_TRUE(prompts.questions().empty());
  // writeSettingsAtClose copies the option values into the project before writing, so
  // IntervalScroll is already 95 here.
  EXPECT_EQ(project.IntervalScroll, 95) << "the options were gathered first";

  EditorProject next;
  ProgramSettings nextSettings;
  RecordingFrameClock clock;
  const StartUpSettings read = readStartUpSettings(root.path(), next, nextSettings, prompts, clock);
  EXPECT_TRUE(read.goOn && read.found && read.read);
  EXPECT_TRUE(prompts.questions().empty());
  EXPECT_EQ(next.IntervalScroll, 95);
  EXPECT_TRUE(next.StretchImages);
  EXPECT_EQ(nextSettings.SkinFile, root.file("Skin/pink.skn"));
  EXPECT_EQ(nextSettings.TooltipDelay, 750);
}

// A skin path of 205 characters cannot be kept in the settings. One Ok-answered warning reports
// it, and the rest of the file is still written.
TEST(EditorSessionTest, WhatTheSettingsCannotKeepIsReportedAtClose) {
  TempRoot root;
  EditorProject project;
  ProgramSettings settings;
  settings.SkinFile = "/" + std::string(200, 's') + ".skn";
  ScriptedPrompts prompts;
  prompts.queueAnswer(Answer::Ok);
  writeSettingsAtClose(root.path(), project, settings, OptionValues{}, prompts);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].title, "Error");
  EXPECT_EQ(prompts.messages()[0].icon, MessageIcon::Warning);
  EXPECT_NE(prompts.messages()[0].text.find("not kept"), std::string::npos)
      << prompts.messages()[0].text;
  EXPECT_TRUE(fileExists(root.file("NimboSS.ini"))) << "everything else was written";

  // Replacing the settings file with a folder of the same name makes the whole write fail, which
  // is reported once as a Critical message with an Ok button.
  std::filesystem::remove(root.file("NimboSS.ini"));
  std::filesystem::create_directories(root.file("NimboSS.ini"));
  ScriptedPrompts failing;
  failing.queueAnswer(Answer::Ok);
  writeSettingsAtClose(root.path(), project, ProgramSettings{}, OptionValues{}, failing);
  ASSERT_EQ(failing.messages().size(), 1u);
  EXPECT_EQ(failing.messages()[0].icon, MessageIcon::Critical);
  EXPECT_EQ(failing.messages()[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(prompts.scriptProblems(), "");
  EXPECT_EQ(failing.scriptProblems(), "");
}

}  // namespace
