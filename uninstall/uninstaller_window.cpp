/*
 * Shows the uninstaller's window and, on Uninstall, runs the UninstallSteps in order (mayRemove,
 * removeLaunchers, removeFiles, removeEntry), showing a status line after each step and pausing
 * briefly so each line is seen before the next. The report is stored in report_ and passed to
 * services_.handOver only when the window closes after a finished removal, because that hand-over
 * deletes the uninstaller's own file. removing_ blocks a second run and any closing while the
 * steps run. UninstallDone_ turns Cancel into Finish and makes the thank-you line blink.
 */
#include "uninstall/uninstaller_window.h"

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
const QString kEllipsis = QString(4, QChar(0x2026));

QFont tahoma(double points, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

void colour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

QColor UninstallerWindow::bandColour(int band) {
  // Green drops by 2 per band while red and blue stay fixed: band 10, for example, gives (230,
  // 235, 70).
  return QColor(230, 255 - 2 * band, 70);
}

UninstallerWindow::UninstallerWindow(UninstallServices& services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      services_(services) {
  setObjectName(QStringLiteral("UninstallerWindow"));
  setFixedSize(kWidth, kHeight);
  setFont(tahoma(7.5, false));
  setWindowTitle(QString::fromStdString(productTitle() + " uninstall program"));

  const QIcon icon = style()->standardIcon(QStyle::SP_TrashIcon);
  setWindowIcon(icon);
  picture_ = new QLabel(this);
  picture_->setPixmap(icon.pixmap(32, 32));
  picture_->setGeometry(12, 12, 32, 32);

  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusLabel_->setFont(tahoma(12, true));
  colour(statusLabel_, kStatusBlue);
  statusLabel_->setText(
      QString::fromStdString("Do you really want to uninstall \n    " + productTitle() + " ?"));
  statusLabel_->setGeometry(56, 14, kWidth - 64, 44);

  const QString lines[] = {
      QStringLiteral("Removing program files") + kEllipsis,
      QStringLiteral("Removing the uninstall entry") + kEllipsis,
      QString::fromStdString("Thank you for choosing " + std::string(kProductName)) +
          QChar(0xFF01)};
  int top = 68;
  // lines must hold at least stepLabels_.size() texts, since each label takes lines[i].
  for (std::size_t i = 0; i < stepLabels_.size(); ++i) {
    auto* label = new QLabel(lines[i], this);
    label->setObjectName(QStringLiteral("stepLabels_%1").arg(i));
    label->setFont(tahoma(8.25, false));
    colour(label, kStatusBlue);
    label->setGeometry(56, top, kWidth - 64, 18);
    // Each line stays hidden until removeAll reaches its step.
    label->hide();
    top += 20;
    stepLabels_[i] = label;
  }

  const QFont buttonFont = tahoma(9.75, true);
  captionButtons_[0] = new TextButton(QStringLiteral("Uninstall"), buttonFont, kStatusBlue, this);
  captionButtons_[1] = new TextButton(QStringLiteral(" Cancel "), buttonFont, kStatusBlue, this);
  captionButtons_[0]->setObjectName(QStringLiteral("captionButton0"));
  captionButtons_[1]->setObjectName(QStringLiteral("captionButton1"));
  captionButtons_[0]->placeLabelAt(QPoint(90, 154));
  captionButtons_[1]->placeLabelAt(QPoint(220, 154));
  connect(captionButtons_[0], &TextButton::clicked, this, [this] { removeAll(); });
  // This button is relabelled Finish after a removal, so it also ends the program at that point.
  connect(captionButtons_[1], &TextButton::clicked, this, [this] { close(); });

  Timer1_ = new QTimer(this);
  Timer1_->setInterval(400);
  connect(Timer1_, &QTimer::timeout, this, [this] { onTimer(); });
  UninstallDone_ = false;
}

void UninstallerWindow::resizeEvent(QResizeEvent*) {
  // paintEvent only copies this image, so it must be rebuilt whenever the size changes.
  persistent_ = bandedBackground(size(), kBands, bandColour);
}

void UninstallerWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, persistent_);
}

void UninstallerWindow::removeAll() {
  // While pending events run between steps, a second Uninstall click can arrive; this guard keeps
  // it from starting another removal.
  if (removing_ || UninstallDone_) return;
  UninstallReport report;
  const UninstallSteps steps(services_.paths, services_.programFolder);
  // When the folder has no usable manifest, nothing is removed: only the reason is shown, and the
  // window stays open.
  if (!steps.mayRemove(report)) {
    services_.prompts.message(
        {report.summary, "Information", MessageIcon::Information, MessageButtons::Ok});
    return;
  }
  // This is set before the first step so that closeEvent refuses to close the window halfway
  // through.
  removing_ = true;
  steps.removeLaunchers(report);
  captionButtons_[1]->hide();
  // Queued events get a chance to run here, so the labels can update between the steps, which
  // otherwise run on this thread.
  services_.clock.letPendingEventsRun();
  services_.wait(500);
  stepLabels_[0]->show();
  steps.removeFiles(report);
  services_.clock.letPendingEventsRun();
  services_.wait(500);
  stepLabels_[0]->setText(stepLabels_[0]->text() + QStringLiteral("( OK ! )"));
  stepLabels_[1]->show();
  steps.removeEntry(report);
  services_.clock.letPendingEventsRun();
  services_.wait(500);
  stepLabels_[1]->setText(stepLabels_[1]->text() + QStringLiteral("( OK ! )"));
  services_.wait(200);
  stepLabels_[2]->show();
  // Every 400 ms onTimer switches the thank-you line between blue and red.
  Timer1_->start();
  captionButtons_[1]->setText(QStringLiteral(" Finish "));
  captionButtons_[1]->show();
  UninstallDone_ = true;
  captionButtons_[0]->hide();
  removing_ = false;
  // What stays behind, or what was already gone, is worth a word; a clean removal is not.
  report_ = report;
  if (!report.kept.empty() || !report.failures.empty() || !report.missing.empty()) {
    services_.prompts.message(
        {report.summary, "Information", MessageIcon::Information, MessageButtons::Ok});
  }
}

void UninstallerWindow::onTimer() {
  ++blinkCount_;
  // Odd counts give blue and even counts red, so the first tick keeps the line blue and the second
  // turns it red.
  colour(stepLabels_[2], blinkCount_ % 2 == 1 ? kStatusBlue : kStatusRed);
}

void UninstallerWindow::closeEvent(QCloseEvent* event) {
  if (removing_) {
    event->ignore();
    return;
  }
  event->accept();
  Timer1_->stop();
  // Closing before the removal, or without a hand-over service, deletes nothing more; otherwise
  // any non-empty text about what was left is shown as a warning.
  if (!UninstallDone_ || !services_.handOver) return;
  if (const std::string left = services_.handOver(report_); !left.empty()) {
    services_.prompts.message({left, "Information", MessageIcon::Warning, MessageButtons::Ok});
  }
}
