#pragma once

// frmback: the installer's full-screen background window. It paints the 128-band background,
// plays the product presentation once (the title written in from the left, the ten feature
// lines one by one, the product picture sliding in from the right, at the pace of its pauses),
// then shows the dialog InstallerDialog over itself; afterwards a 100 ms timer keeps the title
// drawn and the dialog shown or hidden with the window. Closing it before the installation is done
// asks whether to abort.

#include <QImage>
#include <QWidget>
#include <array>

#include "setup/setup_session.h"

class InstallerDialog;
class QLabel;
class QTimer;

class InstallerBackdrop : public QWidget {
 public:
  explicit InstallerBackdrop(SetupServices& services);
  ~InstallerBackdrop() override;

  SetupState& state() { return state_; }
  // The dialog, once the presentation has shown it (nullptr before).
  InstallerDialog* start() const { return start_; }
  QLabel* textLine(int index) const { return textLines_[static_cast<std::size_t>(index)]; }
  QLabel* presentationPicture() const { return presentationPicture_; }
  QTimer* Timer1() const { return Timer1_; }
  // The right edge of the title drawn so far, in pixels (0 before the reveal).
  int titleRight() const { return titleRight_; }
  // The colour of band i (1 to 128) of the background.
  static QColor bandColour(int band);

  // The presentation of the first activation; later calls do nothing.
  void present();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void paintBackground();
  void drawTitle(int right);
  void onTimer();
  int textHeight() const;
  int linesLeft() const;
  // Where the picture's slide ends, in twips.
  int slideTarget() const;
  // Whether the window was closed meanwhile (the presentation then stops).
  bool gone() const { return closed_; }

  SetupServices& services_;
  SetupState state_;
  QImage persistent_;
  std::array<QLabel*, 11> textLines_{};
  QLabel* presentationPicture_ = nullptr;
  QTimer* Timer1_ = nullptr;
  InstallerDialog* start_ = nullptr;
  int titleRight_ = 0;
  bool presenting_ = false;
  bool slid_ = false;
  bool closed_ = false;
};
