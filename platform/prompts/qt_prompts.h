#pragma once

// QtPrompts: Prompts shown to the user with Qt's message box and Qt's own file, colour, font
// and folder dialogs, owned by the window given at construction. It holds no state between
// questions and adds no behaviour of its own beyond translating requests and answers; the
// picture and music preview panels of the open dialogs are not part of it.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompts/prompts.h"

class QFileDialog;
class QFontDialog;
class QWidget;

// Something that joins the open dialogs that ask for a preview (FileDialogRequest::preview)
// while they are shown, such as a preview panel. attach() runs before the dialog is shown and
// detach() after it closed, before it is destroyed.
class FileDialogExtension {
 public:
  virtual ~FileDialogExtension();
  virtual void attach(QFileDialog& dialog, FilePreview preview) = 0;
  virtual void detach(QFileDialog& dialog) = 0;
};

class QtPrompts : public Prompts {
 public:
  explicit QtPrompts(QWidget* parent) : parent_(parent) {}
  // The window the dialogs belong to, once it exists.
  void setParent(QWidget* parent) { parent_ = parent; }
  // The panel the previewing open dialogs carry; null for none.
  void setFileDialogExtension(FileDialogExtension* extension) { extension_ = extension; }

  Answer message(const MessageRequest& request) override;
  std::optional<std::vector<std::string>> chooseFiles(const FileDialogRequest& request) override;
  std::optional<Colour> chooseColour(const ColourRequest& request) override;
  std::optional<FontChoice> chooseFont(const FontRequest& request) override;
  std::optional<std::string> browseFolder(const FolderRequest& request) override;

 private:
  QWidget* parent_;
  FileDialogExtension* extension_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The translations QtPrompts makes, open for tests.

// Qt's filter list: "description (pattern pattern)" per filter, joined with ";;". The
// dialogs hide the parenthesised part, so the user sees each description as written.
QString fileDialogFilter(const std::vector<FileFilter>& filters);

// Sets up a dialog for `request` the way chooseFiles() shows it: Qt's own dialog (whose
// filters match names without regard to case, and which can carry a preview panel), open or
// save mode, filters, start folder, file name, default extension.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// `path` with "." + `extension` appended when its file name has no extension; `extension`
// may start with '.'.
std::string withDefaultExtension(const std::string& path, const std::string& extension);

QColor toQColor(Colour colour);
Colour fromQColor(const QColor& colour);

// The font a font dialog starts with: the face, the size in points (from the tenths, or from
// the pixel height at 96 pixels per inch when no tenths are given) and the weight.
QFont initialFont(const FontRequest& request);
// Leaves only the sizes from `minPoints` to `maxPoints` in the size list of Qt's font dialog
// (whose standard list runs from 6 to 72, refilled whenever another font is picked), and
// makes its size box refuse typed sizes beyond `maxPoints`.
void limitFontSizes(QFontDialog& dialog, int minPoints, int maxPoints);
// The answer for a font chosen in the dialog, its size brought into the request's limits (a
// size typed below the limits still reaches here).
FontChoice fontChoiceOf(const QFont& font, Colour colour, const FontRequest& request);
