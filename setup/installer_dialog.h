#pragma once

// InstallerDialog: the installer's small dialog over the presentation. Page 1 asks for the target
// path (typed, or chosen with Browse); page 2 offers the two launcher choices and shows the
// progress bar while Begin installs. Its text buttons are Browse/Back, Next/Begin and Exit/Finish.
// The installation itself is done by Install(); this window only collects the choices, asks the
// questions and shows the progress.

#include <QWidget>
#include <array>

#include "setup/setup_session.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TextButton;

// The progress bar `progressBox`: white, filled in blue from the left to the progress; before the
// installation starts it shows the target path.
class ProgressBox : public QWidget {
 public:
  explicit ProgressBox(QWidget* parent);
  void showPath(const QString& path);
  // SetProgress's bar: `percent` limited to 0..100 (not a number counts as 0).
  void setPercent(float percent);
  // The whole bar in blue, as at the end.
  void fill();
  float percent() const { return percent_; }
  // The blue width in pixels.
  int filledWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString path_;
  float percent_ = 0;
  bool showingPath_ = true;
  bool full_ = false;
};

class InstallerDialog : public QWidget {
 public:
  InstallerDialog(SetupServices& services, SetupState& state, QWidget* owner);

  int page() const { return page_; }
  QLineEdit* targetPathBox() const { return targetPathBox_; }
  QCheckBox* desktopLinkBox() const { return desktopLinkBox_; }
  QCheckBox* menuLinkBox() const { return menuLinkBox_; }
  ProgressBox* progressBox() const { return progressBox_; }
  QLabel* statusLabel() const { return statusLabel_; }
  TextButton* captionButton(int index) const {
    return captionButtons_[static_cast<std::size_t>(index)];
  }

  // Whether an installation is running (nested in the event loop).
  bool installing() const { return installing_; }
  // Asks a running installation to stop and undo what it did.
  void abandonInstallation() { abandon_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showPage1();
  void showPage2(const std::string& path);
  void browse();
  void next();
  void install();
  void finish();
  void setProgressText(float percent);

  SetupServices& services_;
  SetupState& state_;
  QLabel* targetPathLabel_ = nullptr;
  QLineEdit* targetPathBox_ = nullptr;
  QCheckBox* desktopLinkBox_ = nullptr;
  QCheckBox* menuLinkBox_ = nullptr;
  ProgressBox* progressBox_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  std::array<TextButton*, 3> captionButtons_{};
  int page_ = 1;
  bool installing_ = false;
  bool abandon_ = false;
};
