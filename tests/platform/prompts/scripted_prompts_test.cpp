/*
 * Exercises ScriptedPrompts, which answers message and dialog requests from replies queued in
 * advance and records each request it is asked. Each call takes the next queued reply when that
 * reply fits the question. When it does not, the question is dismissed with a default answer and
 * noted in unexpectedQuestions with its 0-based index and a description. A reply of another kind
 * stays queued for a later question, while a reply of the right kind that cannot be used is
 * consumed. scriptProblems gathers these surprises and any replies never asked for into one text,
 * which is empty when the script matched.
 */
#include "platform/prompts/scripted_prompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// The same constant serves as the question asked and as the request expected in the records, so
// the comparison checks that the request was stored whole.
const MessageRequest kSaveChanges{"The project has been modified. Save it?", "Information",
                                  MessageIcon::Question, MessageButtons::YesNoCancel};

FileDialogRequest projectSaveDialog() {
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = "Save Screen Saver Project as...";
  request.filters = {{"Screen Saver Project(*.QVX)", "*.QVX"}};
  request.defaultExtension = "QVX";
  request.startFolder = "/opt/nimboss/Project";
  return request;
}

FileDialogRequest pictureOpenDialog() {
  FileDialogRequest request;
  request.title = "Select BackGround Picture";
  request.filters = {{"Images(*.BMP,*.JPG,*.GIF)", "*.BMP;*.Jpg;*.Gif"}};
  request.multiSelect = true;
  request.preview = FilePreview::Image;
  return request;
}

// Replies are consumed strictly in queue order, and each one matches the kind of question asked at
// that point; the final cancel answers the save dialog with nullopt.
TEST(ScriptedPromptsTest, AnswersInOrderAndRecordsEveryRequest) {
  ScriptedPrompts prompts;
  prompts.queueAnswer(Answer::Yes);
  prompts.queueFiles({"/p/a.bmp", "/p/b.gif"});
  prompts.queueColour(0x00336699);
  // The 240 here matches the request's pointSizeTenths, so the scripted choice mirrors the size
  // that was asked for.
  prompts.queueFont({"Tahoma", 240, 700, kWhite});
  prompts.queueFolder("/home/ann/programs");
  prompts.queueCancel();

  ColourRequest colour;
  colour.initial = kBlue;
  colour.fullOpen = true;
  FontRequest font;
  font.face = "Tahoma";
  font.pointSizeTenths = 240;
  font.minPointSize = 10;
  font.maxPointSize = 50;
  const FolderRequest folder{"Please select a target path", "/home/ann"};

  EXPECT_EQ(prompts.message(kSaveChanges), Answer::Yes);
  EXPECT_EQ(prompts.chooseFiles(pictureOpenDialog()),
            (std::vector<std::string>{"/p/a.bmp", "/p/b.gif"}));
  EXPECT_EQ(prompts.chooseColour(colour), 0x00336699);
  EXPECT_EQ(prompts.chooseFont(font), (FontChoice{"Tahoma", 240, 700, kWhite}));
  EXPECT_EQ(prompts.browseFolder(folder), "/home/ann/programs");
  EXPECT_EQ(prompts.chooseFiles(projectSaveDialog()), std::nullopt);

  EXPECT_EQ(prompts.scriptProblems(), "");
  EXPECT_TRUE(prompts.unexpectedQuestions().empty());
  // Zero pending answers confirms that all six queued replies were consumed, one per question.
  EXPECT_EQ(prompts.pendingAnswers(), 0u);

  // questions() holds requests of every kind in the order they were asked, while the per-kind
  // accessors below keep only their own kind, still in order.
  const std::vector<ScriptedPrompts::Question> expected = {
      kSaveChanges, pictureOpenDialog(), colour, font, folder, projectSaveDialog()};
  EXPECT_EQ(prompts.questions(), expected);
  EXPECT_EQ(prompts.messages(), std::vector<MessageRequest>{kSaveChanges});
  EXPECT_EQ(prompts.fileDialogs(),
            (std::vector<FileDialogRequest>{pictureOpenDialog(), projectSaveDialog()}));
  EXPECT_EQ(prompts.colourDialogs(), std::vector<ColourRequest>{colour});
  EXPECT_EQ(prompts.fontDialogs(), std::vector<FontRequest>{font});
  EXPECT_EQ(prompts.folderDialogs(), std::vector<FolderRequest>{folder});
}

TEST(ScriptedPromptsTest, RecordedRequestsKeepEveryField) {
  ScriptedPrompts prompts;
  prompts.queueAnswer(Answer::No);
  (void)prompts.message({"Replace it?", "Warning", MessageIcon::Warning, MessageButtons::YesNo});

  const std::vector<MessageRequest> messages = prompts.messages();
  ASSERT_EQ(messages.size(), 1u);
  const MessageRequest& asked = messages[0];
  EXPECT_EQ(asked.text, "Replace it?");
  EXPECT_EQ(asked.title, "Warning");
  EXPECT_EQ(asked.icon, MessageIcon::Warning);
  EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
  // Equality of requests sees every field, so tests comparing whole requests are exact.
  EXPECT_NE(asked, (MessageRequest{"Replace it?", "Warning", MessageIcon::Question,
                                   MessageButtons::YesNo}));
  FileDialogRequest other = projectSaveDialog();
  // Only overwritePrompt differs from the stock save dialog, so this inequality shows that that
  // field takes part in the comparison.
  other.overwritePrompt = OverwritePrompt::Yes;
  EXPECT_NE(other, projectSaveDialog());
}

TEST(ScriptedPromptsTest, CancelAnswersAnyDialog) {
  ScriptedPrompts prompts;
  // A cancel fits any dialog kind, so five cancels answer five different dialogs without any
  // surprise.
  for (int i = 0; i < 5; ++i) prompts.queueCancel();

  EXPECT_EQ(prompts.chooseFiles(pictureOpenDialog()), std::nullopt);
  EXPECT_EQ(prompts.chooseFiles(projectSaveDialog()), std::nullopt);
  EXPECT_EQ(prompts.chooseColour({}), std::nullopt);
  EXPECT_EQ(prompts.chooseFont({}), std::nullopt);
  EXPECT_EQ(prompts.browseFolder({}), std::nullopt);
  EXPECT_EQ(prompts.scriptProblems(), "");
}

// ---------------------------------------------------------------------------------------------
// Questions the script did not foresee

struct UnexpectedCase {
  // The name becomes the suffix of the generated test's name.
  const char* name;
  // Sets up the script before the single question is asked; kNothing leaves the queue empty.
  std::function<void(ScriptedPrompts&)> queue;
  // Asks one question and returns its answer as text, for comparing.
  std::function<std::string(ScriptedPrompts&)> ask;
  std::string expectedAnswer;
  // A substring that must appear in the description of the one unexpected question.
  std::string expectedInDescription;
  // How many replies are still queued after the dismissed question.
  std::size_t expectedPending;
};

// Turns an Answer into its name so that expected answers in the table can be written as text; "?"
// is returned only for a value outside the four enumerators.
std::string text(Answer answer) {
  switch (answer) {
    case Answer::Ok:
      return "Ok";
    case Answer::Cancel:
      return "Cancel";
    case Answer::Yes:
      return "Yes";
    case Answer::No:
      return "No";
  }
  return "?";
}

std::string askMessage(ScriptedPrompts& prompts, MessageButtons buttons) {
  return text(prompts.message({"Go on?", "Information", MessageIcon::Information, buttons}));
}

template <class T>
std::string cancelled(const std::optional<T>& answer) {
  // Collapses an optional reply to "answered" or "nullopt", so dialog cases compare as text just
  // like message cases.
  return answer ? "answered" : "nullopt";
}

class ScriptedPromptsUnexpected : public testing::TestWithParam<UnexpectedCase> {};

// Each case asks exactly one question, hence index 0 and one recorded question. A message is
// dismissed with its declining button: YesNo gives No, YesNoCancel and OkCancel give Cancel, and a
// box with only Ok gives Ok. A dialog is dismissed with nullopt.
TEST_P(ScriptedPromptsUnexpected, IsDismissedAndFlagged) {
  ScriptedPrompts prompts;
  GetParam().queue(prompts);

  EXPECT_EQ(GetParam().ask(prompts), GetParam().expectedAnswer);

  ASSERT_EQ(prompts.unexpectedQuestions().size(), 1u);
  EXPECT_EQ(prompts.unexpectedQuestions()[0].index, 0u);
  EXPECT_NE(prompts.unexpectedQuestions()[0].description.find(GetParam().expectedInDescription),
            std::string::npos)
      << prompts.unexpectedQuestions()[0].description;
  EXPECT_EQ(prompts.pendingAnswers(), GetParam().expectedPending);
  EXPECT_NE(prompts.scriptProblems(), "");
  EXPECT_EQ(prompts.questions().size(), 1u);  // recorded all the same
}

const auto kNothing = [](ScriptedPrompts&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedPromptsUnexpected,
    testing::Values(
        UnexpectedCase{"NothingQueuedYesNo", kNothing,
                       [](ScriptedPrompts& p) { return askMessage(p, MessageButtons::YesNo); },
                       "No", "\"Go on?\" titled \"Information\" with nothing queued", 0},
        UnexpectedCase{
            "NothingQueuedYesNoCancel", kNothing,
            [](ScriptedPrompts& p) { return askMessage(p, MessageButtons::YesNoCancel); }, "Cancel",
            "nothing queued", 0},
        UnexpectedCase{"NothingQueuedOkCancel", kNothing,
                       [](ScriptedPrompts& p) { return askMessage(p, MessageButtons::OkCancel); },
                       "Cancel", "nothing queued", 0},
        UnexpectedCase{"NothingQueuedOkOnly", kNothing,
                       [](ScriptedPrompts& p) { return askMessage(p, MessageButtons::Ok); }, "Ok",
                       "nothing queued", 0},
        UnexpectedCase{"FilesQueuedForAMessage",
                       [](ScriptedPrompts& p) { p.queueFiles({"/a.qvx"}); },
                       [](ScriptedPrompts& p) { return askMessage(p, MessageButtons::YesNo); },
                       "No", "next queued reply is files [\"/a.qvx\"]", 1},
        UnexpectedCase{"CancelQueuedForAMessage", [](ScriptedPrompts& p) { p.queueCancel(); },
                       [](ScriptedPrompts& p) { return askMessage(p, MessageButtons::OkCancel); },
                       "Cancel", "next queued reply is cancel", 1},
        UnexpectedCase{"AnswerNotOnTheBox", [](ScriptedPrompts& p) { p.queueAnswer(Answer::Yes); },
                       [](ScriptedPrompts& p) { return askMessage(p, MessageButtons::Ok); }, "Ok",
                       "answered Yes, which is not one of its buttons", 0},
        UnexpectedCase{"AnswerQueuedForAColourDialog",
                       [](ScriptedPrompts& p) { p.queueAnswer(Answer::Ok); },
                       [](ScriptedPrompts& p) { return cancelled(p.chooseColour({})); }, "nullopt",
                       "colour dialog while the next queued reply is answer Ok", 1},
        UnexpectedCase{"ColourQueuedForAFontDialog", [](ScriptedPrompts& p) { p.queueColour(5); },
                       [](ScriptedPrompts& p) { return cancelled(p.chooseFont({})); }, "nullopt",
                       "next queued reply is colour 5", 1},
        UnexpectedCase{"FolderQueuedForAFileDialog",
                       [](ScriptedPrompts& p) { p.queueFolder("/x"); },
                       [](ScriptedPrompts& p) { return cancelled(p.chooseFiles({})); }, "nullopt",
                       "next queued reply is folder \"/x\"", 1},
        UnexpectedCase{"NothingQueuedForAFolderDialog", kNothing,
                       [](ScriptedPrompts& p) {
                         // The description quotes the folder dialog's title, "Pick", and says that
                         // the queue was empty.
                         return cancelled(p.browseFolder({"Pick", "/"}));
                       },
                       "nullopt", "folder dialog \"Pick\" with nothing queued", 0},
        UnexpectedCase{"SeveralFilesForASingleFileDialog",
                       [](ScriptedPrompts& p) {
                         // A file dialog with default fields is not multi-select, so two files
                         // cannot answer it; the reply is used up rather than kept, leaving
                         // nothing pending.
                         p.queueFiles({"/a.bmp", "/b.bmp"});
                       },
                       [](ScriptedPrompts& p) { return cancelled(p.chooseFiles({})); }, "nullopt",
                       "which that dialog cannot give", 0},
        UnexpectedCase{"SeveralFilesForASaveDialog",
                       [](ScriptedPrompts& p) {
                         p.queueFiles({"/a.qvx", "/b.qvx"});
                       },
                       [](ScriptedPrompts& p) {
                         // Even with multi-select on, a save dialog cannot take two files, so this
                         // reply is refused and consumed as well.
                         FileDialogRequest save;
                         save.kind = FileDialogKind::Save;
                         save.multiSelect = true;
                         return cancelled(p.chooseFiles(save));
                       },
                       "nullopt", "which that dialog cannot give", 0},
        UnexpectedCase{"NoFilesAtAll", [](ScriptedPrompts& p) { p.queueFiles({}); },
                       [](ScriptedPrompts& p) { return cancelled(p.chooseFiles({})); }, "nullopt",
                       "which that dialog cannot give", 0}),
    [](const testing::TestParamInfo<UnexpectedCase>& param) {
      // The case name becomes the test name suffix, so the names must use only letters, digits and
      // underscores, as GoogleTest requires.
      return std::string(param.param.name);
    });

// A surprise message leaves a reply of another kind in place: the message is dismissed with
// Cancel, from its YesNoCancel buttons, and the queued files still reach the next file dialog.
TEST(ScriptedPromptsTest, ASurpriseDoesNotShiftLaterAnswers) {
  ScriptedPrompts prompts;
  prompts.queueFiles({"/p/new.qvx"});

  EXPECT_EQ(prompts.message(kSaveChanges), Answer::Cancel);  // not in the script
  EXPECT_EQ(prompts.chooseFiles(projectSaveDialog()), std::vector<std::string>{"/p/new.qvx"});

  ASSERT_EQ(prompts.unexpectedQuestions().size(), 1u);
  EXPECT_EQ(prompts.unexpectedQuestions()[0].index, 0u);
  EXPECT_EQ(prompts.pendingAnswers(), 0u);
}

// In the report, questions are numbered from 1, so the folder dialog at index 1 appears as
// question 2. The Ok answer is consumed by the first message. The folder dialog leaves Yes at the
// head of the queue, so Yes and the colour behind it are each listed as never asked for, in queue
// order.
TEST(ScriptedPromptsTest, ScriptProblemsNameSurprisesAndLeftovers) {
  ScriptedPrompts prompts;
  prompts.queueAnswer(Answer::Ok);
  prompts.queueAnswer(Answer::Yes);
  prompts.queueColour(kWhite);

  EXPECT_EQ(prompts.message({"Done.", "Information", MessageIcon::Information, MessageButtons::Ok}),
            Answer::Ok);
  EXPECT_EQ(prompts.browseFolder({"Where?", "/"}), std::nullopt);

  EXPECT_EQ(prompts.scriptProblems(),
            "unexpected question 2: folder dialog \"Where?\" while the next queued reply is "
            "answer Yes\n"
            "never asked for: answer Yes\n"
            "never asked for: colour 16777215\n");
}

}  // namespace
