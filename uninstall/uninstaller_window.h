#pragma once

// UninstallerWindow: the uninstaller's window. It asks whether to uninstall; on "Uninstall" it runs
// the removal step by step with its three status lines, then blinks the closing line and offers "
// Finish ". Closing it after a removal hands over to the clean-up program, which removes the
// uninstaller's own file and the emptied folder. What the removal kept, and anything the
// clean-up could not remove, is told in a message. The removal itself is UninstallSteps'.

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "uninstall/uninstaller.h"

class FrameClock;
class Prompts;
class QLabel;
class QTimer;
class SystemPaths;
class TextButton;

struct UninstallServices {
  Prompts& prompts;
  FrameClock& clock;
  const SystemPaths& paths;
  // The folder being uninstalled: the uninstaller's own.
  std::string programFolder;
  // What happens once the window closes after a removal: the hand-over to the clean-up program.
  // Returns "" when it took over, else what is left and why, which the window then shows.
  std::function<std::string(const UninstallReport&)> handOver;
  // Blocking waits of the removal, in milliseconds.
  std::function<void(int)> wait;
};

class UninstallerWindow : public QWidget {
 public:
  explicit UninstallerWindow(UninstallServices& services);

  QLabel* statusLabel() const { return statusLabel_; }
  QLabel* stepLabel(int index) const { return stepLabels_[static_cast<std::size_t>(index)]; }
  TextButton* captionButton(int index) const {
    return captionButtons_[static_cast<std::size_t>(index)];
  }
  QTimer* Timer1() const { return Timer1_; }
  bool UninstallDone() const { return UninstallDone_; }
  int blinkCount() const { return blinkCount_; }
  static QColor bandColour(int band);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void removeAll();
  void onTimer();

  UninstallServices& services_;
  QImage persistent_;
  QLabel* picture_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  std::array<QLabel*, 3> stepLabels_{};
  std::array<TextButton*, 2> captionButtons_{};
  QTimer* Timer1_ = nullptr;
  bool UninstallDone_ = false;
  UninstallReport report_;
  bool removing_ = false;
  int blinkCount_ = 0;
};
