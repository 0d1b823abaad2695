#pragma once

// WindowShell: the chrome of the editor window and the program's shell around it — the skin
// (pictures and colours put onto the window, a colour override from "temp/Skin.ini", the
// large-font rescaling), the title bar with its options / minimize / exit buttons and the
// window borders, the logo, the picture buttons' frames and protocol, the options menu with
// its skin and tooltip submenus and the commands it runs, the balloon tips, the About window
// and the help file. The window builds its own controls and hands the skinned ones over; the
// shell never touches the project or the preview, and asks the window (ShellHost) for the few
// commands that belong to it.

#include <QObject>
#include <QPoint>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/logic/control_scale.h"
#include "editor/window/picture_button_bar.h"
#include "editor/window/skin.h"
#include "platform/system/system_paths.h"

class BalloonTooltips;
class DocumentOpener;
class FrameClock;
class PictureBox;
class Prompts;
class QLabel;
class QWidget;
class TitleBar;
class TitleButton;
class SkinnedPopupMenu;
struct ProgramSettings;

// What the window does for the shell.
class ShellHost {
 public:
  virtual void openProjectCommand() = 0;
  virtual void saveProjectCommand() = 0;
  // A new skin is on: the preview is drawn again in its colours.
  virtual void skinChanged() = 0;

 protected:
  ~ShellHost() = default;
};

struct ShellServices {
  Prompts& prompts;
  FrameClock& clock;
  SystemPaths paths;
  DocumentOpener& opener;
  std::string productVersion;  // shown in the About window
};

// The skinned controls the window builds itself.
struct SkinnedControls {
  PictureBox* P2 = nullptr;
  PictureBox* progressGrey = nullptr;
  PictureBox* progressColour = nullptr;
  QLabel* progressLabel = nullptr;
  QWidget* phraseText = nullptr;
  // Where a right-button release opens the options menu (besides the window itself).
  std::vector<QWidget*> menuAreas;
};

// The help file in the program folder, opened by the desktop's handler for HTML.
inline constexpr const char* kHelpFileName = "Help.html";

class WindowShell : public QObject {
  Q_OBJECT

 public:
  WindowShell(QWidget& form, ProgramSettings& settings, ShellHost& host, ShellServices services,
              PictureButtonBar::Command command);
  ~WindowShell() override;

  PictureButtonBar& buttons() { return buttons_; }
  TitleBar* titleBar() const { return title_; }
  PictureBox* logo() const { return logo_; }
  const Skin& skin() const { return skin_; }
  BalloonTooltips* tips() const { return TTip_.get(); }
  SkinnedPopupMenu& optionsMenu() const { return *MyMenu_; }
  SkinnedPopupMenu& skinMenu() const { return *MenuSkin_; }
  SkinnedPopupMenu& tipsMenu() const { return *MenuTips_; }

  // Binds the controls the window built; call once, after the window's construction.
  void bind(const SkinnedControls& controls);

  // Dresses the window with the skin at `path` (which becomes the current skin file).
  void LoadSkin(const std::string& path);
  // Colours the window and its controls from the skin's colours.
  void ApplySkinColors();
  // Reads "temp/Skin.ini" under the program folder, when present: its colours replace the
  // skin's for every later use (controls already coloured keep their colours).
  void readColorOverride();
  // Rescales the window's controls for a screen that is not 96 dots per inch.
  void ScaleControls(const ControlScale& scale);
  // Registers the balloon tips of the window's controls, when the tips are on.
  void ShowToolTips();

  // Builds and shows the options menu, its right edge at the pointer (at `pointer` when given).
  void showOptionsMenu();
  void showOptionsMenuAt(QPoint pointer);
  void DoMenuCommand(const std::string& menu, const std::string& item);
  // The About window, modal.
  void about();
  void openHelp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPixmap picture(const QString& name) const;
  void tooltipChoice(const std::string& item);

  QWidget& form_;
  ProgramSettings& settings_;
  ShellHost& host_;
  ShellServices services_;
  Skin skin_;
  PictureButtonBar buttons_;
  TitleBar* title_ = nullptr;
  std::array<TitleButton*, 3> titleButtons_{};  // Img 3, 4, 5
  std::array<PictureBox*, 3> borders_{};        // Img 0, 1, 2
  PictureBox* logo_ = nullptr;
  QWidget* separator_ = nullptr;
  SkinnedControls controls_;
  std::unique_ptr<BalloonTooltips> TTip_;
  std::unique_ptr<SkinnedPopupMenu> MyMenu_;
  std::unique_ptr<SkinnedPopupMenu> MenuSkin_;
  std::unique_ptr<SkinnedPopupMenu> MenuTips_;
};
