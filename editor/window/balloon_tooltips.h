#pragma once

// BalloonTooltips: the buttons' explanations — a balloon with an information icon, a bold
// title and centred text that appears when the pointer has rested on a control for the chosen
// delay and goes when the pointer leaves or presses. All objects share one balloon window,
// which exists exactly while at least one object lives: releasing the last object removes every
// balloon tip at once. Plain one-line tips set on a control (QWidget::setToolTip) are the
// platform's own and are not touched.

#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

// The balloon itself.
class BalloonTip : public QWidget {
  Q_OBJECT

 public:
  BalloonTip();

  void showTip(const QString& title, const QString& text, const QRect& toolOnScreen);
  const QString& title() const { return title_; }
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF body() const;
  QPainterPath outline() const;

  QString title_;
  QString text_;
  bool below_ = true;  // the balloon hangs below the tool, its pointer on top
};

enum class TipIcon { None = 0, Information = 1, Warning = 2, Error = 3 };

class BalloonTooltips : public QObject {
  Q_OBJECT

 public:
  BalloonTooltips();
  ~BalloonTooltips() override;

  // Registers a balloon tip for `control`. Lines of `text` are separated by "\r" or "\n".
  bool AddTool(QWidget* control, const QString& text, const QString& title,
               TipIcon icon = TipIcon::Information);
  // Milliseconds before a tip shows, how long it stays (0: until the pointer leaves) and
  // before the next one shows when moving from tool to tool.
  void SetDelayTimes(int show, int autoHide, int reShow);
  int showDelay() const { return showDelay_; }

  // The shared balloon while any object lives (for looking at it), or nothing.
  static BalloonTip* sharedTip();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tool {
    QPointer<QWidget> control;
    QString text;
    QString title;
    TipIcon icon;
  };
  void showPending();
  void hideTip();

  std::vector<Tool> tools_;
  int showDelay_ = 500;
  int autoHide_ = 0;
  int reShow_ = 500;
  int pending_ = -1;  // the tool whose tip waits to show
  QTimer showTimer_;
  QTimer hideTimer_;
};
