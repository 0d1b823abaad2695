#pragma once

// AboutWindow: the small modal window with the product's name and version, painted on the
// skin's 64-band gradient, its text in the skin's text colour and its links in the skin's link
// colours (another colour under the mouse). The colours are read each time it opens.

#include <QDialog>
#include <QLabel>

#include <array>
#include <functional>

#include "formats/skin_colors.h"

// A caption that acts as a link: coloured at rest and under the mouse, clicked by a release.
class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  LinkLabel(const QString& text, Colour rest, Colour hover, QWidget* parent);

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintIn(Colour colour);
  Colour rest_;
  Colour hover_;
};

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  AboutWindow(const SkinColors& colors, const QString& caption, const QString& version,
              std::function<void()> openHelp, QWidget* parent);

  const std::array<Colour, 64>& bands() const { return bands_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<Colour, 64> bands_;
};
