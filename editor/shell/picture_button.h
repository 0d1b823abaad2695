#pragma once

// PictureButton: one of the editor's command buttons. It draws itself raised or pressed and
// reports mouse-down and mouse-up; the window runs the command on mouse-up with its own busy
// protocol. Until skins give it pictures it shows its label text.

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

 signals:
  void mouseDown(int index);
  void mouseUp(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  QString label_;
  bool pressed_ = false;
};
