/*
 * Passes every question on to the wrapped Prompts unchanged, except file dialogs of a remembered
 * kind. Those start in the folder last chosen for that kind, and each answer with at least one
 * path stores the folder of its first path. Open and save dialogs of one kind share a single
 * entry.
 */
#include "platform/prompts/remembering_prompts.h"

Answer RememberingPrompts::message(const MessageRequest& request) {
  return shown_.message(request);
}

std::optional<std::vector<std::string>> RememberingPrompts::chooseFiles(
    const FileDialogRequest& request) {
  if (request.rememberAs == RememberedFolder::None) return shown_.chooseFiles(request);
  FileDialogRequest asked = request;
  if (const auto remembered = folders_.find(request.rememberAs); remembered != folders_.end()) {
    asked.startFolder = remembered->second;
  }
  std::optional<std::vector<std::string>> chosen = shown_.chooseFiles(asked);
  if (chosen && !chosen->empty()) {
    const std::string& first = chosen->front();
    // Keeps everything up to and including the last '/', so "/a/b/c.png" stores "/a/b/". A path
    // without '/' leaves the stored folder as it was.
    const std::size_t slash = first.rfind('/');
    if (slash != std::string::npos) folders_[request.rememberAs] = first.substr(0, slash + 1);
  }
  return chosen;
}

std::optional<Colour> RememberingPrompts::chooseColour(const ColourRequest& request) {
  return shown_.chooseColour(request);
}

std::optional<FontChoice> RememberingPrompts::chooseFont(const FontRequest& request) {
  return shown_.chooseFont(request);
}

std::optional<std::string> RememberingPrompts::browseFolder(const FolderRequest& request) {
  return shown_.browseFolder(request);
}
