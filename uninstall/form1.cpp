/*
 * The uninstaller's fixed-size window, which asks for confirmation, runs the removal and then
 * hands over on close. The Uninstall button runs removeAll, which checks mayRemove and then runs
 * removeLaunchers, removeFiles and removeEntry in that order. It reveals a progress label around
 * each step, with pauses in between, then turns Cancel into Finish and starts the thank-you line
 * blinking. removing_ blocks re-entry and closing while this runs. A close after UninstallDone_
 * calls services_.handOver.
 */
#include "uninstall/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include "common/banded_background.h"
#include "common/product.h"
#include "common/text_button.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"
#include "uninstall/uninstaller.h"

namespace {

const QColor kStatusBlue(0, 0, 255);  // &H00FF0000
const QColor kStatusRed(255, 0, 0);   // &H000000FF
constexpr int kBands = 64;
constexpr int kWidth = 380;
constexpr int kHeight = 196;
// Four U+2026 ellipsis characters follow each progress line.
const QString kEllipsis = QString(4, QChar(0x2026));

QFont tahoma(double points, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Only WindowText in the label's own palette changes, so other labels keep their colour.
void colour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

// Green falls by 2 per band: band 0 gives (230,255,70) and band 63, the last of kBands, gives
// (230,129,70).
QColor Form1::bandColour(int band) {
  return QColor(230, 255 - 2 * band, 70);
}

Form1::Form1(UninstallServices& services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      services_(services) {
  setObjectName(QStringLiteral("Form1"));
  setFixedSize(kWidth, kHeight);
  setFont(tahoma(7.5, false));
  setWindowTitle(QString::fromStdString(productTitle() + " uninstall program"));

  const QIcon icon = style()->standardIcon(QStyle::SP_TrashIcon);
  setWindowIcon(icon);
  Image1_ = new QLabel(this);
  Image1_->setPixmap(icon.pixmap(32, 32));
  Image1_->setGeometry(12, 12, 32, 32);

  Label1_ = new QLabel(this);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setFont(tahoma(12, true));
  colour(Label1_, kStatusBlue);
  Label1_->setText(
      QString::fromStdString("Do you really want to uninstall \n    " + productTitle() + " ?"));
  Label1_->setGeometry(56, 14, kWidth - 64, 44);

  const QString lines[] = {
      QStringLiteral("Removing program files") + kEllipsis,
      QStringLiteral("Removing registry key values") + kEllipsis,
      QString::fromStdString("Thank you for choosing " + std::string(kProductName)) +
          QChar(0xFF01)};
  int top = 68;
  // Labels start at 68 and step down 20 pixels, giving 68, 88 and 108; all stay hidden until
  // removeAll shows them.
  for (std::size_t i = 0; i < Label2_.size(); ++i) {
    auto* label = new QLabel(lines[i], this);
    label->setObjectName(QStringLiteral("Label2_%1").arg(i));
    label->setFont(tahoma(8.25, false));
    colour(label, kStatusBlue);
    label->setGeometry(56, top, kWidth - 64, 18);
    label->hide();
    top += 20;
    Label2_[i] = label;
  }

  const QFont buttonFont = tahoma(9.75, true);
  LblCaption_[0] = new TextButton(QStringLiteral("Uninstall"), buttonFont, kStatusBlue, this);
  LblCaption_[1] = new TextButton(QStringLiteral(" Cancel "), buttonFont, kStatusBlue, this);
  LblCaption_[0]->setObjectName(QStringLiteral("LblCaption0"));
  LblCaption_[1]->setObjectName(QStringLiteral("LblCaption1"));
  LblCaption_[0]->placeLabelAt(QPoint(90, 154));
  LblCaption_[1]->placeLabelAt(QPoint(220, 154));
  connect(LblCaption_[0], &TextButton::clicked, this, [this] { removeAll(); });
  // Cancel goes through close(), so closeEvent decides whether the window may shut.
  connect(LblCaption_[1], &TextButton::clicked, this, [this] { close(); });

  Timer1_ = new QTimer(this);
  Timer1_->setInterval(400);
  connect(Timer1_, &QTimer::timeout, this, [this] { onTimer(); });
  UninstallDone_ = false;
}

void Form1::resizeEvent(QResizeEvent*) {
  // The banded image is rebuilt only here, and paintEvent just copies it.
  persistent_ = bandedBackground(size(), kBands, bandColour);
}

void Form1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, persistent_);
}

void Form1::removeAll() {
  // letPendingEventsRun below lets a second click arrive mid-removal, and this guard makes that
  // click return at once.
  if (removing_ || UninstallDone_) return;
  UninstallReport report;
  const UninstallSteps steps(services_.paths, services_.programFolder);
  // A refusal shows the summary and removes nothing; removing_ stays false, so the user may try
  // again.
  if (!steps.mayRemove(report)) {
    services_.prompts.message(
        {report.summary, "Information", MessageIcon::Information, MessageButtons::Ok});
    return;
  }
  removing_ = true;
  steps.removeLaunchers(report);
  // Cancel is hidden during the steps; closeEvent also ignores any close while removing_ is set.
  LblCaption_[1]->hide();
  // Pending events run so the label changes paint before each pause.
  services_.clock.letPendingEventsRun();
  services_.wait(500);
  Label2_[0]->show();
  steps.removeFiles(report);
  services_.clock.letPendingEventsRun();
  services_.wait(500);
  // The marker is appended once the step returns; problems are reported through `report` at the
  // end.
  Label2_[0]->setText(Label2_[0]->text() + QStringLiteral("( OK ! )"));
  Label2_[1]->show();
  steps.removeEntry(report);
  services_.clock.letPendingEventsRun();
  services_.wait(500);
  Label2_[1]->setText(Label2_[1]->text() + QStringLiteral("( OK ! )"));
  services_.wait(200);
  Label2_[2]->show();
  Timer1_->start();
  LblCaption_[1]->setText(QStringLiteral(" Finish "));
  LblCaption_[1]->show();
  // With this set, later Uninstall clicks return at once and closing triggers the hand-over.
  UninstallDone_ = true;
  LblCaption_[0]->hide();
  removing_ = false;
  // What stays behind, or what was already gone, is worth a word; a clean removal is not.
  if (!report.kept.empty() || !report.failures.empty() || !report.missing.empty()) {
    services_.prompts.message(
        {report.summary, "Information", MessageIcon::Information, MessageButtons::Ok});
  }
}

void Form1::onTimer() {
  // Odd counts are blue and even counts red, so the first tick, at count 1, keeps the line blue.
  ++blinkCount_;
  colour(Label2_[2], blinkCount_ % 2 == 1 ? kStatusBlue : kStatusRed);
}

void Form1::closeEvent(QCloseEvent* event) {
  if (removing_) {
    event->ignore();
    return;
  }
  event->accept();
  Timer1_->stop();
  // The hand-over runs only after a finished removal and only when one is set; Cancel before
  // removal closes without it.
  if (UninstallDone_ && services_.handOver) services_.handOver();
}
