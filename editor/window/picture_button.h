#pragma once

// PictureButton: one of the editor's command buttons. It shows its skin picture (or, when the
// skin has none for it, its label on a plain raised face, so a broken skin still leaves a
// usable window) and reports the mouse: a press, every move (inside or outside the button)
// and a release, with whether the release happened over the button. The frame lines around
// it and the command protocol belong to PictureButtonBar.

#include <QPixmap>
#include <QString>
#include <QWidget>

class PictureButton : public QWidget {
  Q_OBJECT

 public:
  PictureButton(int index, const QString& label, QWidget* parent);

  int index() const { return index_; }
  QString label() const { return label_; }
  bool pressedLook() const { return pressed_; }
  void setPressedLook(bool pressed);
  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

 signals:
  void mouseDown(int index);
  void mouseMoved(int index, bool inside);
  void mouseUp(int index, bool inside);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int index_;
  QString label_;
  QPixmap picture_;
  bool pressed_ = false;
};
