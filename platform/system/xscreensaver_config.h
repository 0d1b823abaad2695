#pragma once

// XScreensaverConfig: the text of an xscreensaver settings file (~/.xscreensaver) and the two
// changes the product makes to it: add or update the entry of one screen saver in the
// "programs" list and make it the one shown, or take that entry out again. Every other line,
// and every other entry of the list, is kept as it was; entries are only re-laid one per line.
// It neither reads nor writes files and never runs anything.

#include <optional>
#include <string>
#include <vector>

#include "platform/system/result.h"

class XScreensaverConfig {
 public:
  explicit XScreensaverConfig(std::string text = {});

  const std::string& text() const { return text_; }

  // The entries of the programs list in order, each as written in the file (escapes kept),
  // without the surrounding blanks.
  std::vector<std::string> programs() const;
  // The value of a one-line setting such as "mode" or "selected"; nullopt when absent.
  std::optional<std::string> setting(const std::string& name) const;

  // Makes the program started by `command` the one shown: its entry (the first whose command
  // is `command`, or begins with it followed by a blank) is replaced by an enabled entry
  // labelled `label`, or such an entry is appended; "selected" then points at it and "mode"
  // becomes "one". Refuses texts with line breaks, which the list cannot hold.
  Status selectProgram(const std::string& label, const std::string& command);
  // Removes the entries of `command`; when the shown one was among them, the mode becomes
  // "blank", as no screen saver is chosen any more. Returns whether anything was removed.
  bool removeProgram(const std::string& command);

 private:
  struct ProgramsBlock {
    std::size_t first = 0;  // line of "programs:"
    std::size_t end = 0;    // one past its last line
    std::vector<std::string> entries;
  };
  std::vector<std::string> lines() const;
  void setLines(const std::vector<std::string>& lines);
  std::optional<ProgramsBlock> findPrograms(const std::vector<std::string>& lines) const;
  static std::vector<std::string> blockLines(const std::vector<std::string>& entries);
  static void setSetting(std::vector<std::string>& lines, const std::string& name,
                         const std::string& value, std::size_t insertAt);

  std::string text_;
};

// The command part of one programs entry: without a leading "-" (disabled), a visual such as
// "GL:", and a quoted label.
std::string programCommandOf(const std::string& entry);
