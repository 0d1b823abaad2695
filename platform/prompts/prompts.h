#pragma once

// Prompts: the only way logic code asks the user something or tells the user something —
// message boxes and the file, colour, font and folder dialogs. Logic never opens a window
// itself; the application passes QtPrompts and tests pass ScriptedPrompts. This header holds
// only the questions and their answers, never how they are shown.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster/colour.h"

// ---------------------------------------------------------------------------------------------
// Message boxes

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// The answer of a box closed without choosing a button: Cancel where the box has one, No on a
// Yes/No box, Ok on a box with nothing else.
Answer dismissedAnswer(MessageButtons buttons);

struct MessageRequest {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  bool operator==(const MessageRequest&) const = default;
};

// ---------------------------------------------------------------------------------------------
// File dialogs

// One entry of a dialog's type list: {"Screen Saver Project(*.QVX)", "*.QVX"}. Patterns are
// separated by ';' and match file names without regard to case.
struct FileFilter {
  std::string description;
  std::string patterns;
  bool operator==(const FileFilter&) const = default;
};

enum class FileDialogKind { Open, Save };
// The editor's open dialogs show a picture or a music preview beside the file list.
enum class FilePreview { None, Image, Music };
// Whether a save dialog asks before choosing an existing file. The product's save dialogs do
// not: where a replace question is wanted, the logic asks it itself.
enum class OverwritePrompt { No, Yes };
// The kinds of file whose dialogs start where the user last chose one of that kind in this
// run (RememberingPrompts); None: always at the request's start folder.
enum class RememberedFolder { None, Pictures, Music, Projects, Output };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;
  std::vector<FileFilter> filters;
  // Appended (after a '.') on save when the chosen name has no extension; with or without
  // the leading '.'. Empty: nothing is appended.
  std::string defaultExtension;
  std::string startFolder;
  // Pre-filled into the file-name box.
  std::string fileName;
  bool multiSelect = false;
  FilePreview preview = FilePreview::None;
  OverwritePrompt overwritePrompt = OverwritePrompt::No;
  RememberedFolder rememberAs = RememberedFolder::None;
  bool operator==(const FileDialogRequest&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Colour, font and folder dialogs

struct ColourRequest {
  Colour initial = kBlack;
  // Whether the dialog opens with its custom-colour part shown.
  bool fullOpen = false;
  std::array<Colour, 16> customColours{};
  bool operator==(const ColourRequest&) const = default;
};

struct FontRequest {
  std::string face;
  // Character height in pixels; used when pointSizeTenths is 0.
  int heightPixels = 0;
  // 100..900, 400 normal and 700 bold.
  int weight = 400;
  int pointSizeTenths = 0;
  Colour colour = kBlack;
  // The sizes the user may choose, in whole points; 0 for no limit.
  int minPointSize = 0;
  int maxPointSize = 0;
  bool trueTypeOnly = false;
  // Whether the dialog offers the colour (and the other effects).
  bool effects = false;
  bool operator==(const FontRequest&) const = default;
};

struct FontChoice {
  std::string face;
  int pointSizeTenths = 0;
  int weight = 400;
  Colour colour = kBlack;
  bool operator==(const FontChoice&) const = default;
};

struct FolderRequest {
  std::string title;
  std::string startFolder;
  bool operator==(const FolderRequest&) const = default;
};

// ---------------------------------------------------------------------------------------------

class Prompts {
 public:
  virtual ~Prompts();

  // Shows a message box and returns the button pressed.
  virtual Answer message(const MessageRequest& request) = 0;
  // Full paths in the order of the answer; nullopt when cancelled.
  virtual std::optional<std::vector<std::string>> chooseFiles(const FileDialogRequest& request) = 0;
  virtual std::optional<Colour> chooseColour(const ColourRequest& request) = 0;
  virtual std::optional<FontChoice> chooseFont(const FontRequest& request) = 0;
  // The chosen folder without a trailing separator (except "/" itself); nullopt when
  // cancelled.
  virtual std::optional<std::string> browseFolder(const FolderRequest& request) = 0;
};
