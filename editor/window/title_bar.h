#pragma once

// TitleBar: the borderless window's title strip. It shows the skin's title picture (or, when
// the skin has none, the window's caption), carries the options, minimize and exit buttons,
// and hands a press anywhere else on it to the window system, which then moves the window
// with the pointer (the system's own move works on X11 and Wayland alike).
// TitleButton: one of those three buttons. While pressed it shows its pressed picture, read
// from the skin at that moment; a release over it is a click.

#include <QLabel>
#include <QPixmap>

#include <functional>

#include "editor/window/picture_box.h"

class QWindow;

class TitleButton : public QLabel {
  Q_OBJECT

 public:
  using PictureSource = std::function<QPixmap(const QString& name)>;

  // `index` is the image's number (3 options, 4 minimize, 5 exit): its pictures are
  // "Img<index>.gif" at rest and "Img<index + 3>.gif" while pressed.
  TitleButton(int index, PictureSource pictures, QWidget* parent);

  int index() const { return index_; }
  // Shows the picture at rest (after a skin change).
  void showRestingPicture();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  PictureSource pictures_;
};

class TitleBar : public PictureBox {
  Q_OBJECT

 public:
  // How the bar asks the window system to move its window; returns whether it was accepted.
  using SystemMove = std::function<bool(QWindow*)>;

  TitleBar(const QString& caption, QWidget* parent);

  void setSystemMove(SystemMove move) { systemMove_ = std::move(move); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  SystemMove systemMove_;
};
