/*
 * Runs the full-screen backdrop that plays the presentation and then hosts the installer dialog.
 * The constructor builds the eleven hidden feature labels and the picture. The first show queues
 * present(), which paces the title reveal, the lines, the picture slide and the dialog's arrival
 * with the frame clock, and stops as soon as closeEvent sets closed_. The background and the title
 * live in the persistent_ image: resizeEvent rebuilds it and paintEvent copies it to the screen.
 * Afterwards a 100 ms timer redraws the whole title and hides or shows the dialog with the window,
 * and the state_ it shares with the dialog decides whether a close must be confirmed.
 */
#include "setup/installer_backdrop.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "common/banded_background.h"
#include "common/product.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"
#include "platform/system/system_paths.h"
#include "setup/installer_dialog.h"
#include "setup/product_picture.h"

namespace {

const QColor kText(0, 0, 192);  // &H00C00000
constexpr int kBands = 128;
constexpr int kTwipsPerPixel = 15;
constexpr int kMargin = 10;

constexpr const char* kFeatureLines[] = {
    "Nimbo DevoviVuviv Rarud is an easy-to-use screensaver",
    "rarud. In four steps, users can create a professional ",
    "screen saver with their own pictures and photos.",
    "Application Features:",
    "1. It is easy-to-use and excellent.It can be changed skin.",
    "2. Support formats of Bitmap,Jpeg,Gif; Mp3,Wav,Midi. ",
    "3. Dynamic word phase and Caption of the screen saver",
    "can be customized.",
    "4. There are 82 kinds of cool transition effect and 22",
    "kinds of font effect for user to choose.",
    "Nimbo Software Studio",
};

QFont tahoma(double points) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

// The primary screen's size, or 1024 by 768 when there is none; the window size, the line
// positions and the end of the title reveal are all measured from it.
QSize screenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

QColor InstallerBackdrop::bandColour(int band) {
  // RGB(97, 256 - i, 222): the first band's 256 is one past a byte and shows as 255.
  return QColor(97, std::min(255, 256 - band), 222);
}

InstallerBackdrop::InstallerBackdrop(SetupServices& services)
    : QWidget(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      services_(services) {
  setObjectName(QStringLiteral("InstallerBackdrop"));
  setWindowTitle(QString::fromStdString(std::string(kProductName) + " install program"));
  setFont(tahoma(26.25));
  setWindowIcon(QIcon(productPicture()));
  setAttribute(Qt::WA_OpaquePaintEvent);

  // Load: the source folder, the restored size, the labels and the picture.
  state_.SourceDir = services_.paths.programFolder();
  const QSize screen = screenSize();
  // The window starts 2% larger than the screen before it is maximized: 1024 by 768 gives 1044 by
  // 783.
  resize(static_cast<int>(screen.width() * 1.02), static_cast<int>(screen.height() * 1.02));

  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, kText);
  // The lines stack downward from 24% of the screen height, each 6 pixels below the last; all
  // eleven stay hidden until the presentation shows them.
  int top = static_cast<int>(screen.height() * 0.24);
  for (std::size_t i = 0; i < textLines_.size(); ++i) {
    auto* label = new QLabel(QString::fromLatin1(kFeatureLines[i]), this);
    label->setObjectName(QStringLiteral("textLines_%1").arg(i));
    label->setFont(tahoma(10.5));
    label->setPalette(palette);
    label->ensurePolished();
    label->adjustSize();
    label->move(0, top);
    label->hide();
    top += label->height() + 6;
    textLines_[i] = label;
  }
  presentationPicture_ = new QLabel(this);
  presentationPicture_->setObjectName(QStringLiteral("presentationPicture"));
  presentationPicture_->setPixmap(productPicture());
  presentationPicture_->adjustSize();

  // The timer is started only when the presentation ends, or by a later show; see onTimer.
  Timer1_ = new QTimer(this);
  Timer1_->setInterval(100);
  connect(Timer1_, &QTimer::timeout, this, [this] { onTimer(); });
  state_.introShown = false;
  state_.InstallDone = false;
  state_.browsing = false;
  setWindowState(Qt::WindowMaximized);
}

InstallerBackdrop::~InstallerBackdrop() = default;

// The title band's height is the font's whole points times 2.5, floored: 26.25 points gives 26 *
// 2.5 = 65 pixels.
int InstallerBackdrop::textHeight() const {
  return static_cast<int>(std::floor(std::floor(font().pointSizeF()) * 2.5));
}

void InstallerBackdrop::resizeEvent(QResizeEvent*) {
  // The banded image is rebuilt at the new size, and the title is redrawn into it as far as the
  // reveal has reached.
  paintBackground();
  // The picture waits just right of the window until it slides in; the closing line sits at
  // 0.9 of the height.
  if (!state_.introShown && !presenting_) {
    // 20 / 15 is 1 in integer arithmetic, so the picture waits 2 pixels past the right edge, one
    // line height above the first feature line.
    presentationPicture_->move(width() + 20 / kTwipsPerPixel + 1,
                               textLines_[0]->y() - textLines_[0]->height());
  }
  // The closing line (index 10) follows the height even while hidden; it is centred only once it
  // is visible.
  textLines_[10]->move(textLines_[10]->x(), static_cast<int>(height() * 0.9));
  // What the presentation has placed keeps its place when the window changes size (as it does
  // when the window system maximizes it a moment after it appears).
  for (std::size_t i = 0; i < 10; ++i) {
    if (textLines_[i]->isVisibleTo(this)) textLines_[i]->move(linesLeft(), textLines_[i]->y());
  }
  // Once the slide has ended, the picture is pinned to the slide's end for the new width.
  if (slid_) presentationPicture_->move(slideTarget() / kTwipsPerPixel, presentationPicture_->y());
  if (textLines_[10]->isVisibleTo(this)) {
    textLines_[10]->move(width() / 2 - textLines_[10]->width() / 2, textLines_[10]->y());
  }
}

// Half the width minus the first line's width: a 1920-pixel window with a 400-pixel line gives
// 560, and never less than kMargin.
int InstallerBackdrop::linesLeft() const {
  // Lines wider than half a small screen still start on it.
  return std::max(kMargin, width() / 2 - textLines_[0]->width());
}

// 1.1 times half the width, in twips: a 1000-pixel window gives 1000 * 15 / 2 * 1.1 = 8250 twips,
// which is pixel 550.
int InstallerBackdrop::slideTarget() const {
  return static_cast<int>(std::lround(width() * kTwipsPerPixel / 2.0 * 1.1));
}

void InstallerBackdrop::paintBackground() {
  persistent_ = bandedBackground(size(), kBands, bandColour);
  // The title is repainted only after the reveal has begun, so the paints before present() show
  // the bands alone.
  if (titleRight_ > 0) drawTitle(titleRight_);
}

void InstallerBackdrop::drawTitle(int right) {
  // titleRight_ only grows, so paintBackground always redraws the furthest reveal reached.
  titleRight_ = std::max(titleRight_, right);
  QPainter painter(&persistent_);
  painter.setFont(font());
  painter.setPen(kText);
  // The clip uncovers the title only up to `right`, while the text is laid out over the full
  // width, so each step reveals more of the same string without moving it.
  const QRect clip(7, 7, std::max(0, right - 7), textHeight() - 7);
  painter.setClipRect(clip);
  painter.drawText(QRect(7, 7, width(), textHeight() - 7), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(productTitle()));
  painter.end();
  // Only the title band is repainted on screen.
  update(0, 0, width(), textHeight());
}

void InstallerBackdrop::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The widget is opaque, so each paint copies just the exposed part of the persistent image.
  painter.drawImage(event->rect(), persistent_, event->rect());
}

void InstallerBackdrop::showEvent(QShowEvent*) {
  // A show during or after the presentation only restarts the timer.
  if (state_.introShown || presenting_) {
    Timer1_->start();
    return;
  }
  // Queued with a zero delay so the window is on screen before the first pause.
  QTimer::singleShot(0, this, [this] { present(); });
}

void InstallerBackdrop::present() {
  if (state_.introShown || presenting_) return;
  presenting_ = true;
  FrameClock& clock = services_.clock;
  const int screenWidth = screenSize().width();

  // The title, written in ten pixels at a time.
  int right = 1;
  // The title grows by 10 pixels per step until it passes the screen width: starting from 1, a
  // 1024-pixel screen takes 103 steps, ending at 1031.
  do {
    clock.FrameDelay(1700);
    // Each pause is followed by gone(), so a close during a pause ends the presentation at that
    // point.
    if (gone()) return;
    right += 10;
    drawTitle(right);
  } while (right <= screenWidth);
  clock.FrameDelay(1000);

  for (std::size_t i = 0; i < 10; ++i) {
    if (gone()) return;
    // Each line is moved to linesLeft() for the current width just before it appears.
    textLines_[i]->move(linesLeft(), textLines_[i]->y());
    textLines_[i]->show();
    clock.FrameDelay(6000);
  }
  clock.FrameDelay(1000);

  // The picture slides in one twip at a time.
  int left = presentationPicture_->x() * kTwipsPerPixel;
  while (left > slideTarget()) {
    if (gone()) return;
    --left;
    presentationPicture_->move(left / kTwipsPerPixel, presentationPicture_->y());
    clock.FrameDelay(10);
  }

  // From here on resizeEvent keeps the picture at the slide's end.
  slid_ = true;
  clock.FrameDelay(8000);
  if (gone()) return;
  // The dialog exists only from here and shares state_; until then start_ is null and onTimer
  // leaves it alone.
  start_ = new InstallerDialog(services_, state_, this);
  start_->show();
  clock.FrameDelay(5000);
  if (gone()) return;
  textLines_[10]->move(width() / 2 - textLines_[10]->width() / 2, static_cast<int>(height() * 0.9));
  textLines_[10]->show();
  // The presentation counts as done only here; an earlier close returns with presenting_ still
  // set, so present() never runs again.
  state_.introShown = true;
  presenting_ = false;
  Timer1_->start();
}

void InstallerBackdrop::onTimer() {
  // Once the installation is done or abandoned, the ticks do nothing.
  if (state_.InstallDone) return;
  services_.clock.letPendingEventsRun();
  drawTitle(screenSize().width());
  if (start_ == nullptr) return;
  // A minimized backdrop hides the dialog and clears browsing; otherwise the dialog comes back on
  // top, except while a folder prompt or a close confirmation is open.
  if (windowState() & Qt::WindowMinimized) {
    start_->hide();
    state_.browsing = false;
  } else if (!state_.browsing && !state_.unloading) {
    start_->show();
    start_->raise();
  }
}

void InstallerBackdrop::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Hides the dialog as soon as the window is minimized, without waiting for the next tick.
  if (event->type() == QEvent::WindowStateChange && start_ != nullptr &&
      (windowState() & Qt::WindowMinimized)) {
    start_->hide();
  }
}

void InstallerBackdrop::closeEvent(QCloseEvent* event) {
  // unloading keeps the timer from raising the dialog over the confirmation prompt.
  state_.unloading = true;
  // After a finished or abandoned installation, the window closes without asking.
  if (state_.InstallDone) {
    state_.unloading = false;
    if (start_ != nullptr && start_->isVisible()) start_->hide();
    closed_ = true;
    Timer1_->stop();
    event->accept();
    return;
  }
  const bool abort = confirmAbort(services_.prompts);
  state_.unloading = false;
  // A refused abort keeps the window open and brings the dialog back.
  if (!abort) {
    event->ignore();
    if (start_ != nullptr) start_->show();
    return;
  }
  // InstallDone stops the timer's work and lets the dialog's own close pass without a second
  // question.
  state_.InstallDone = true;
  closed_ = true;
  Timer1_->stop();
  if (start_ != nullptr) {
    // Sets the flag the dialog's observer reports, so a running Install stops and undoes its work.
    start_->abandonInstallation();
    start_->hide();
  }
  event->accept();
  if (services_.endProgram) services_.endProgram();
}
