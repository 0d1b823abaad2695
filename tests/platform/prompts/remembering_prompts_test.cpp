/*
 * Checks a prompt layer that is asked in place of a ScriptedPrompts and passes each question on to
 * it. A file dialog marked with a remembered kind opens where the last file of that kind was
 * chosen, and any other question reaches the scripted prompts unchanged. The scripted side
 * supplies the queued replies and records each request as it finally arrived, and the assertions
 * inspect those records.
 */
#include "platform/prompts/remembering_prompts.h"

#include <gtest/gtest.h>

#include "platform/prompts/scripted_prompts.h"

namespace {

// Multi-select is on because the script answers the first picture dialog with two files, which a
// single-file dialog cannot give.
FileDialogRequest dialogFor(RememberedFolder kind, const std::string& start) {
  FileDialogRequest request;
  request.startFolder = start;
  request.rememberAs = kind;
  request.multiSelect = true;
  return request;
}

TEST(RememberingPromptsTest, EachKindStartsWhereItsLastFileWasChosen) {
  ScriptedPrompts shown;
  RememberingPrompts prompts(shown);
  shown.queueFiles({"/photos/summer/a.jpg", "/photos/summer/b.jpg"});
  shown.queueCancel();
  shown.queueFiles({"/work/trip.QVX"});
  shown.queueFiles({"/photos/winter/c.bmp"});
  shown.queueFiles({"/elsewhere/x.bmp"});
  ASSERT_TRUE(prompts.chooseFiles(dialogFor(RememberedFolder::Pictures, "/start/")));
  EXPECT_FALSE(prompts.chooseFiles(dialogFor(RememberedFolder::Projects, "/program/Project")));
  ASSERT_TRUE(prompts.chooseFiles(dialogFor(RememberedFolder::Projects, "/program/Project")));
  ASSERT_TRUE(prompts.chooseFiles(dialogFor(RememberedFolder::Pictures, "/start/")));
  ASSERT_TRUE(prompts.chooseFiles(dialogFor(RememberedFolder::None, "/own/")));

  const std::vector<FileDialogRequest> asked = shown.fileDialogs();
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[0].startFolder, "/start/") << "nothing chosen yet";
  EXPECT_EQ(asked[1].startFolder, "/program/Project") << "projects apart from pictures";
  EXPECT_EQ(asked[2].startFolder, "/program/Project") << "a cancelled dialog changes nothing";
  // The first Pictures dialog chose files in /photos/summer/, so the second Pictures dialog starts
  // in that folder, trailing slash included, instead of the /start/ it asked for.
  EXPECT_EQ(asked[3].startFolder, "/photos/summer/");
  EXPECT_EQ(asked[4].startFolder, "/own/") << "a dialog of no kind keeps its own folder";
  // An empty report means that every queued reply was used and that no question came unexpectedly.
  EXPECT_EQ(shown.scriptProblems(), "");
}

TEST(RememberingPromptsTest, OtherQuestionsPassThrough) {
  ScriptedPrompts shown;
  RememberingPrompts prompts(shown);
  shown.queueAnswer(Answer::No);
  shown.queueColour(0x123456);
  EXPECT_EQ(prompts.message({"Sure?", "Q", MessageIcon::Question, MessageButtons::YesNo}),
            Answer::No);
  // An empty request is enough, since only the pass-through of the queued colour is being checked.
  EXPECT_EQ(prompts.chooseColour({}), Colour{0x123456});
  EXPECT_EQ(shown.messages().at(0).text, "Sure?");
  EXPECT_EQ(shown.scriptProblems(), "");
}

}  // namespace
