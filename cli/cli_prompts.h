#pragma once

// CliPrompts: the Prompts of the command-line tool. Nobody is there to answer, so the answers
// come from the command line: a Yes/No question is answered by --replace (Yes) or its absence
// (No). Every message is printed — the success message ("OK") on standard output, everything
// else on standard error — and every dialog is cancelled.

#include <optional>
#include <string>

#include "platform/prompts/prompts.h"

class CliPrompts : public Prompts {
 public:
  enum class Replace { No, Yes };

  explicit CliPrompts(Replace replace) : replace_(replace) {}

  Answer message(const MessageRequest& request) override;
  std::optional<std::vector<std::string>> chooseFiles(const FileDialogRequest&) override {
    return std::nullopt;
  }
  std::optional<Colour> chooseColour(const ColourRequest&) override { return std::nullopt; }
  std::optional<FontChoice> chooseFont(const FontRequest&) override { return std::nullopt; }
  std::optional<std::string> browseFolder(const FolderRequest&) override { return std::nullopt; }

 private:
  Replace replace_;
};
