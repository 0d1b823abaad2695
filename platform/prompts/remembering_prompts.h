#pragma once

// RememberingPrompts: Prompts that start a file dialog in the folder where the user last chose
// a file of the same kind (pictures, music, projects, output) during this run, and otherwise
// at the request's own start folder. It passes every question on to the Prompts it wraps and
// remembers nothing beyond its own lifetime; requests of kind None are passed on unchanged.

#include <map>
#include <string>

#include "platform/prompts/prompts.h"

class RememberingPrompts : public Prompts {
 public:
  explicit RememberingPrompts(Prompts& shown) : shown_(shown) {}

  Answer message(const MessageRequest& request) override;
  std::optional<std::vector<std::string>> chooseFiles(const FileDialogRequest& request) override;
  std::optional<Colour> chooseColour(const ColourRequest& request) override;
  std::optional<FontChoice> chooseFont(const FontRequest& request) override;
  std::optional<std::string> browseFolder(const FolderRequest& request) override;

 private:
  Prompts& shown_;
  std::map<RememberedFolder, std::string> folders_;
};
