#pragma once

// ScriptedPrompts: the Prompts of tests. A test queues the user's answers in order; each
// question takes the next one, and every question is kept with its full request so the test
// can check exact texts, titles, icons, buttons and dialog options. It never shows anything.
// A question the script did not foresee is answered the way a user dismissing it would
// (Cancel, No, or a cancelled dialog) and is listed in unexpectedQuestions().

#include <cstddef>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "platform/prompts/prompts.h"

class ScriptedPrompts : public Prompts {
 public:
  using Question =
      std::variant<MessageRequest, FileDialogRequest, ColourRequest, FontRequest, FolderRequest>;

  // A question that did not get a fitting queued answer.
  struct UnexpectedQuestion {
    std::size_t index;        // its position in questions()
    std::string description;  // what was asked, and what the queue held instead
  };

  // Answers, consumed in the order they were queued.
  void queueAnswer(Answer answer);
  void queueFiles(std::vector<std::string> paths);
  void queueColour(Colour colour);
  void queueFont(FontChoice font);
  void queueFolder(std::string folder);
  // Cancels the next file, colour, font or folder dialog.
  void queueCancel();

  Answer message(const MessageRequest& request) override;
  std::optional<std::vector<std::string>> chooseFiles(const FileDialogRequest& request) override;
  std::optional<Colour> chooseColour(const ColourRequest& request) override;
  std::optional<FontChoice> chooseFont(const FontRequest& request) override;
  std::optional<std::string> browseFolder(const FolderRequest& request) override;

  // Every question asked, in order.
  const std::vector<Question>& questions() const { return questions_; }
  // The questions of one kind, in order.
  std::vector<MessageRequest> messages() const;
  std::vector<FileDialogRequest> fileDialogs() const;
  std::vector<ColourRequest> colourDialogs() const;
  std::vector<FontRequest> fontDialogs() const;
  std::vector<FolderRequest> folderDialogs() const;

  const std::vector<UnexpectedQuestion>& unexpectedQuestions() const { return unexpected_; }
  // Queued answers that no question has taken yet.
  std::size_t pendingAnswers() const { return queue_.size(); }
  // One line for each unexpected question and each answer left over; empty when the script
  // and the questions matched exactly. Meant for EXPECT_EQ(prompts.scriptProblems(), "").
  std::string scriptProblems() const;

 private:
  struct Files {
    std::vector<std::string> paths;
  };
  struct Folder {
    std::string path;
  };
  struct Cancel {};
  using Reply = std::variant<Answer, Files, Colour, FontChoice, Folder, Cancel>;

  // Takes the next reply when it holds a T (or a Cancel, for a dialog); otherwise records the
  // question as unexpected and leaves the queue as it is, so one surprise does not shift every
  // later answer onto the wrong question.
  template <class T>
  std::optional<Reply> take(const std::string& question);
  void flag(const std::string& description);
  static std::string describe(const Reply& reply);

  std::deque<Reply> queue_;
  std::vector<Question> questions_;
  std::vector<UnexpectedQuestion> unexpected_;
};
