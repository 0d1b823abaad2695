/*
 * Implements the test Prompts. The queue functions append replies; each question appends its
 * request to questions_ and then take() matches the front reply against the reply type it needs.
 * An empty queue or a mismatch leaves the queue intact and records the question through flag(),
 * whose index is the question just appended, so each question records itself before taking a
 * reply. The reading-back functions filter questions_ by type, and scriptProblems() reports both
 * the flagged questions and the replies still queued.
 */
#include "platform/prompts/scripted_prompts.h"

#include <type_traits>
#include <utility>

namespace {

// Names an answer for problem texts; "?" covers a value outside the four enumerators.
const char* nameOf(Answer answer) {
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

// Whether a message with these buttons could give `answer`. YesNoCancel accepts Yes, No and
// Cancel, so only Ok is refused there.
bool offers(MessageButtons buttons, Answer answer) {
  switch (buttons) {
    case MessageButtons::Ok:
      return answer == Answer::Ok;
    case MessageButtons::OkCancel:
      return answer == Answer::Ok || answer == Answer::Cancel;
    case MessageButtons::YesNo:
      return answer == Answer::Yes || answer == Answer::No;
    case MessageButtons::YesNoCancel:
      return answer != Answer::Ok;
  }
  return false;
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Copies out the questions that hold a Request, keeping their order.
template <class Request>
std::vector<Request> only(const std::vector<ScriptedPrompts::Question>& questions) {
  std::vector<Request> found;
  for (const ScriptedPrompts::Question& question : questions) {
    if (const auto* request = std::get_if<Request>(&question)) found.push_back(*request);
  }
  return found;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queueing

void ScriptedPrompts::queueAnswer(Answer answer) {
  queue_.emplace_back(answer);
}
void ScriptedPrompts::queueFiles(std::vector<std::string> paths) {
  queue_.emplace_back(Files{std::move(paths)});
}
void ScriptedPrompts::queueColour(Colour colour) {
  queue_.emplace_back(colour);
}
void ScriptedPrompts::queueFont(FontChoice font) {
  queue_.emplace_back(std::move(font));
}
void ScriptedPrompts::queueFolder(std::string folder) {
  queue_.emplace_back(Folder{std::move(folder)});
}
void ScriptedPrompts::queueCancel() {
  queue_.emplace_back(Cancel{});
}

// Gives one readable phrase per reply kind for problem texts. A colour appears as its decimal
// value, a font by its face only, and files as a quoted, comma-separated list, e.g. files
// ["a.png", "b.png"].
std::string ScriptedPrompts::describe(const Reply& reply) {
  return std::visit(
      [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, Answer>) {
          return std::string("answer ") + nameOf(value);
        } else if constexpr (std::is_same_v<T, Files>) {
          std::string text = "files [";
          for (std::size_t i = 0; i < value.paths.size(); ++i) {
            text += (i == 0 ? "" : ", ") + quoted(value.paths[i]);
          }
          return text + "]";
        } else if constexpr (std::is_same_v<T, Colour>) {
          return "colour " + std::to_string(value);
        } else if constexpr (std::is_same_v<T, FontChoice>) {
          return "font " + quoted(value.face);
        } else if constexpr (std::is_same_v<T, Folder>) {
          return "folder " + quoted(value.path);
        } else {
          return "cancel";
        }
      },
      reply);
}

void ScriptedPrompts::flag(const std::string& description) {
  // The index is that of the last recorded question, which is the one being asked, since each
  // question records itself before calling take().
  unexpected_.push_back({questions_.size() - 1, description});
}

template <class T>
std::optional<ScriptedPrompts::Reply> ScriptedPrompts::take(const std::string& question) {
  if (queue_.empty()) {
    flag(question + " with nothing queued");
    return std::nullopt;
  }
  const Reply& next = queue_.front();
  // A Cancel fits every dialog but never a message, because T is Answer only for messages. A
  // queued Cancel met by a message is therefore flagged and stays queued.
  const bool fits = std::holds_alternative<T>(next) ||
                    (!std::is_same_v<T, Answer> && std::holds_alternative<Cancel>(next));
  if (!fits) {
    flag(question + " while the next queued reply is " + describe(next));
    return std::nullopt;
  }
  // Only a fitting reply is removed; a flagged one stays at the front for the next question.
  Reply reply = std::move(queue_.front());
  queue_.pop_front();
  return reply;
}

// ---------------------------------------------------------------------------------------------
// Questions

Answer ScriptedPrompts::message(const MessageRequest& request) {
  questions_.emplace_back(request);
  const std::string question =
      "message " + quoted(request.text) + " titled " + quoted(request.title);
  const std::optional<Reply> reply = take<Answer>(question);
  // Without a fitting reply, the message gets the dismissed answer for its buttons.
  if (!reply) return dismissedAnswer(request.buttons);
  const Answer answer = std::get<Answer>(*reply);
  // An answer the buttons cannot offer is flagged after it has already been taken from the queue,
  // unlike the mismatches in take().
  if (!offers(request.buttons, answer)) {
    flag(question + " answered " + nameOf(answer) + ", which is not one of its buttons");
    return dismissedAnswer(request.buttons);
  }
  return answer;
}

std::optional<std::vector<std::string>> ScriptedPrompts::chooseFiles(
    const FileDialogRequest& request) {
  questions_.emplace_back(request);
  const std::string question = std::string(request.kind == FileDialogKind::Open ? "open" : "save") +
                               " dialog " + quoted(request.title);
  const std::optional<Reply> reply = take<Files>(question);
  // A queued Cancel answers as a cancelled dialog and is not flagged.
  if (!reply || std::holds_alternative<Cancel>(*reply)) return std::nullopt;
  std::vector<std::string> paths = std::get<Files>(*reply).paths;
  // A real dialog never answers OK with nothing, or with several files where one is asked.
  const bool several = request.kind == FileDialogKind::Open && request.multiSelect;
  // Only an open dialog with multiSelect may receive several paths. For example, a save dialog
  // answered with two paths is flagged and returns nothing, and its reply is still consumed.
  if (paths.empty() || (paths.size() > 1 && !several)) {
    flag(question + " answered with " + describe(*reply) + ", which that dialog cannot give");
    return std::nullopt;
  }
  return paths;
}

std::optional<Colour> ScriptedPrompts::chooseColour(const ColourRequest& request) {
  questions_.emplace_back(request);
  const std::optional<Reply> reply = take<Colour>("colour dialog");
  if (!reply || std::holds_alternative<Cancel>(*reply)) return std::nullopt;
  return std::get<Colour>(*reply);
}

std::optional<FontChoice> ScriptedPrompts::chooseFont(const FontRequest& request) {
  questions_.emplace_back(request);
  const std::optional<Reply> reply = take<FontChoice>("font dialog for " + quoted(request.face));
  if (!reply || std::holds_alternative<Cancel>(*reply)) return std::nullopt;
  return std::get<FontChoice>(*reply);
}

std::optional<std::string> ScriptedPrompts::browseFolder(const FolderRequest& request) {
  questions_.emplace_back(request);
  const std::optional<Reply> reply = take<Folder>("folder dialog " + quoted(request.title));
  if (!reply || std::holds_alternative<Cancel>(*reply)) return std::nullopt;
  // Only the path is returned; the Folder wrapper keeps folder replies apart from the other kinds
  // inside Reply.
  return std::get<Folder>(*reply).path;
}

// ---------------------------------------------------------------------------------------------
// Reading back

std::vector<MessageRequest> ScriptedPrompts::messages() const {
  return only<MessageRequest>(questions_);
}
std::vector<FileDialogRequest> ScriptedPrompts::fileDialogs() const {
  return only<FileDialogRequest>(questions_);
}
std::vector<ColourRequest> ScriptedPrompts::colourDialogs() const {
  return only<ColourRequest>(questions_);
}
std::vector<FontRequest> ScriptedPrompts::fontDialogs() const {
  return only<FontRequest>(questions_);
}
std::vector<FolderRequest> ScriptedPrompts::folderDialogs() const {
  return only<FolderRequest>(questions_);
}

// Flagged questions come first, numbered from 1 in questions() order, followed by one line per
// reply left in the queue. For example, a third question asked with an empty queue gives
// "unexpected question 3: ... with nothing queued".
std::string ScriptedPrompts::scriptProblems() const {
  std::string problems;
  for (const UnexpectedQuestion& question : unexpected_) {
    problems += "unexpected question " + std::to_string(question.index + 1) + ": " +
                question.description + "\n";
  }
  for (const Reply& reply : queue_) problems += "never asked for: " + describe(reply) + "\n";
  return problems;
}
