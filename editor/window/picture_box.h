#pragma once

// PictureBox: a skinned area of the window — a border, the title bar's background, the
// preview frame, the logo, a progress-bar piece. It fills itself with its background colour
// and draws its picture at the top left (or stretched over the whole box when asked); without
// a picture it shows only the background.

#include <QFrame>
#include <QPixmap>

class PictureBox : public QFrame {
  Q_OBJECT

 public:
  enum class Fit { TopLeft, Stretch };

  PictureBox(const QString& name, QWidget* parent, Fit fit = Fit::TopLeft);

  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  Fit fit_;
};
