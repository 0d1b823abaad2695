#pragma once

// TextButton: the text buttons of the installer and the uninstaller — a label framed by four
// thin lines that appear only under the mouse. Over the button the frame is raised (top and
// left white, bottom and right grey) and the text turns yellow; pressed, the frame is sunken;
// released over it, the frame is raised again and clicked() is sent. Away from the button the
// frame is hidden and the text has its normal colour. It sizes itself to its text.

#include <QColor>
#include <QString>
#include <QWidget>

class TextButton : public QWidget {
  Q_OBJECT

 public:
  enum class Look { Plain, Raised, Sunken };

  TextButton(const QString& text, const QFont& font, QColor normalText, QWidget* parent);

  QString text() const { return text_; }
  // Sets the caption and sizes the button to it, keeping its top-left corner.
  void setText(const QString& text);
  Look look() const { return look_; }
  // Where the caption's own label lies inside the button.
  QRect labelRect() const;
  // Places the button so that its caption's label starts at `topLeft` in the parent.
  void placeLabelAt(QPoint topLeft);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setLook(Look look);

  QString text_;
  QColor normalText_;
  Look look_ = Look::Plain;
};

// The frame's distance from the label: 70 twips.
inline constexpr int kTextButtonMargin = 5;
// The text colours of the look.
inline const QColor kTextButtonHoverText = QColor(255, 255, 0);
inline const QColor kTextButtonPlainText = QColor(0, 0, 255);
