/*
 * Draws one shared balloon-shaped tooltip window and drives it from event filters on registered
 * controls. Each BalloonTooltips object installs itself as a filter on the controls given to
 * AddTool. An Enter event queues that tool and starts a single-shot timer whose timeout calls
 * showPending, which passes the title, the text and the control's screen rectangle to the single
 * BalloonTip. BalloonTip sizes itself from font metrics, chooses to sit above or below the
 * control, cuts its window to the outline shape and paints it. The gTip window and the gObjects
 * count are shared by all BalloonTooltips objects: the first constructor creates the window and
 * the last destructor destroys it.
 */
#include "editor/window/balloon_tooltips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// The one balloon window that every BalloonTooltips object drives; it is null while no such object
// lives.
std::unique_ptr<BalloonTip> gTip;
// Number of live BalloonTooltips objects; when it drops to zero, gTip is destroyed.
int gObjects = 0;

constexpr int kPointer = 10;  // height of the balloon's pointer
constexpr int kPad = 8;
constexpr int kIcon = 16;

// Returns a bold copy of the given font, so measuring the title never changes the widget's own
// font.
QFont titleFont(const QFont& base) {
  QFont bold = base;
  bold.setBold(true);
  return bold;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The balloon

BalloonTip::BalloonTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("BalloonTip"));
  // Showing the balloon must not take keyboard focus away from the control the pointer rests on.
  setAttribute(Qt::WA_ShowWithoutActivating);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  setFont(font);
}

// Width is the widest of the icon row (icon, a 6-pixel gap, the bold title) and each text line.
// Height is the icon row plus one plain line per '\n'-separated line. For example, with a title 60
// wide, a bold height of 14 and two text lines each 13 high, the content is 82 by 40 and the
// window is 98 by 70 once padding, 4 spare pixels and the pointer are added. An empty text still
// splits into one empty line, so one line of height is always reserved.
void BalloonTip::showTip(const QString& title, const QString& text, const QRect& tool) {
  title_ = title;
  text_ = text;
  const QFontMetrics bold(titleFont(font()));
  const QFontMetrics plain(font());
  int width = kIcon + 6 + bold.horizontalAdvance(title_);
  int height = std::max(kIcon, bold.height());
  for (const QString& line : text_.split(QLatin1Char('\n'))) {
    width = std::max(width, plain.horizontalAdvance(line));
    height += plain.height();
  }
  const QSize size(width + 2 * kPad, height + 2 * kPad + 4 + kPointer);
  // Below the tool when there is room on its screen, else above it.
  QPoint at(tool.center().x() - 20, tool.bottom() + 2);
  const QScreen* screen = QGuiApplication::screenAt(tool.center());
  // With no screen under the tool, room is null: the balloon then always hangs below and its x is
  // not clamped.
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
  below_ = room.isNull() || at.y() + size.height() <= room.bottom();
  if (!below_) at.setY(tool.top() - size.height() - 2);
  if (!room.isNull()) at.setX(std::clamp(at.x(), room.left(), room.right() - size.width()));
  // The size and below_ must both be final before the mask is cut, because outline reads width(),
  // height() and below_.
  setFixedSize(size);
  // The balloon's shape is cut out of the window, so it needs no compositing window manager.
  setMask(QRegion(outline().toFillPolygon().toPolygon()).united(QRegion(0, 0, 0, 0)));
  move(at);
  show();
  // Forces a repaint when the balloon was already visible and only its text changed.
  update();
}

// Insets by half a pixel so the 1-pixel outline pen falls on pixel centres. The kPointer strip is
// left free on the side that faces the tool: at the top when below_, at the bottom otherwise.
QRectF BalloonTip::body() const {
  return below_ ? QRectF(0.5, kPointer + 0.5, width() - 1, height() - kPointer - 1)
                : QRectF(0.5, 0.5, width() - 1, height() - kPointer - 1);
}

// The pointer's base runs from x 14 to 30 and starts 1 pixel inside the body's edge, so the union
// with the rounded rectangle overlaps and leaves no seam. Its apex touches the window edge that
// faces the tool.
QPainterPath BalloonTip::outline() const {
  const QRectF b = body();
  QPainterPath path;
  path.addRoundedRect(b, 7, 7);
  QPolygonF pointer;
  if (below_) {
    pointer << QPointF(14, b.top() + 1) << QPointF(20, 0.5) << QPointF(30, b.top() + 1);
  } else {
    pointer << QPointF(14, b.bottom() - 1) << QPointF(20, height() - 0.5)
            << QPointF(30, b.bottom() - 1);
  }
  QPainterPath tip;
  tip.addPolygon(pointer);
  return path.united(tip);
}

void BalloonTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = this->body();
  const QPainterPath path = outline();
  painter.setPen(QPen(palette().toolTipText().color(), 1));
  painter.setBrush(palette().toolTipBase());
  painter.drawPath(path);

  // The information icon: a blue disc with a white "i".
  const QRectF icon(kPad, body.top() + kPad - 2, kIcon, kIcon);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 100, 200));
  painter.drawEllipse(icon);
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(icon.center().x() - 1.5, icon.top() + 3, 3, 3));
  painter.drawRect(QRectF(icon.center().x() - 1.5, icon.top() + 7, 3, 6.5));

  // The title is drawn bold by stroking its outline: a bold request for the product's face can
  // fall back to another family on machines that lack its bold file.
  const QColor ink = palette().toolTipText().color();
  const QFontMetricsF metrics(font());
  const int titleHeight = std::max(kIcon, QFontMetrics(titleFont(font())).height());
  QPainterPath title;
  // The baseline is placed so the text's ascent-minus-descent box is centred on the icon's centre
  // line.
  title.addText(
      QPointF(kPad + kIcon + 6, icon.center().y() + (metrics.ascent() - metrics.descent()) / 2),
      font(), title_);
  // A 0.7-pixel pen plus a solid fill thickens the plain glyph outlines so they look bold.
  painter.setPen(QPen(ink, 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(ink);
  painter.drawPath(title);
  painter.setPen(ink);
  painter.setFont(font());
  // The text starts below the icon row, whose height is computed the same way as in showTip, and
  // reaches the body's bottom, so it lines up with the space showTip reserved.
  const QRectF textBox(kPad, icon.top() + titleHeight + 4, width() - 2 * kPad,
                       body.bottom() - icon.top() - titleHeight - 4);
  painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop, text_);
}

// ---------------------------------------------------------------------------------------------
// The tools

BalloonTooltips::BalloonTooltips() {
  // The window is created lazily by the first object, and later objects reuse it.
  if (!gTip) gTip = std::make_unique<BalloonTip>();
  ++gObjects;
  showTimer_.setSingleShot(true);
  // Both timers are single-shot and connected with this as context, so their callbacks stop when
  // the object is destroyed.
  connect(&showTimer_, &QTimer::timeout, this, [this] { showPending(); });
  hideTimer_.setSingleShot(true);
  connect(&hideTimer_, &QTimer::timeout, this, [this] { hideTip(); });
}

BalloonTooltips::~BalloonTooltips() {
  // QPointer entries are null for controls that were already destroyed, and those are skipped.
  for (const Tool& tool : tools_) {
    if (tool.control) tool.control->removeEventFilter(this);
  }
  // The last object to go destroys the shared window, which removes every balloon at once; the
  // count is also floored at zero.
  if (--gObjects < 1) {
    gObjects = 0;
    gTip.reset();
  }
}

// Returns null whenever no BalloonTooltips object exists.
BalloonTip* BalloonTooltips::sharedTip() {
  return gTip.get();
}

bool BalloonTooltips::AddTool(QWidget* control, const QString& text, const QString& title,
                              TipIcon icon) {
  // A null control is refused and nothing is registered.
  if (control == nullptr) return false;
  QString lines = text;
  // "\r\n" is replaced first, so a CR-LF pair becomes a single break rather than two. Lone "\r"
  // characters become breaks after that.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // The title is cut to 80 characters before surrounding blanks are trimmed. Registering the same
  // control twice adds a second entry, and eventFilter then matches the later one.
  tools_.push_back({control, lines, title.left(80).trimmed(), icon});
  control->installEventFilter(this);
  return true;
}

// Negative delays are clamped to 0. An autoHide of 0 means the balloon stays until the pointer
// leaves.
void BalloonTooltips::SetDelayTimes(int show, int autoHide, int reShow) {
  showDelay_ = std::max(0, show);
  autoHide_ = std::max(0, autoHide);
  reShow_ = std::max(0, reShow);
}

bool BalloonTooltips::eventFilter(QObject* watched, QEvent* event) {
  int tool = -1;
  // The loop does not stop at the first match, so the last entry for the control wins.
  for (std::size_t i = 0; i < tools_.size(); ++i) {
    if (tools_[i].control == watched) tool = static_cast<int>(i);
  }
  if (tool < 0) return false;
  switch (event->type()) {
    case QEvent::Enter: {
      // Whether a balloon, possibly shown by another object, is visible is read before hiding it.
      // Moving straight from one tool to another then uses reShow_ instead of showDelay_.
      const bool tipShowing = gTip && gTip->isVisible();
      pending_ = tool;
      hideTip();
      // Starting a single-shot timer that is already running restarts it from zero.
      showTimer_.start(tipShowing ? reShow_ : showDelay_);
      break;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
      // Only this tool's own pending show is cancelled. A late Leave from the previous tool,
      // arriving after Enter on a new one, does not cancel the new tool's show.
      if (pending_ == tool) {
        showTimer_.stop();
        pending_ = -1;
      }
      hideTip();
      break;
    default:
      break;
  }
  // Returning false lets every event reach the control itself.
  return false;
}

void BalloonTooltips::showPending() {
  // pending_ is not cleared after showing, so a later Leave on the same tool still matches it.
  if (pending_ < 0 || !gTip) return;
  const Tool& tool = tools_[static_cast<std::size_t>(pending_)];
  QWidget* control = tool.control;
  // A control that was destroyed (null QPointer) or hidden before the delay ran out gets no
  // balloon.
  if (control == nullptr || !control->isVisible()) return;
  // The control's top-left is mapped to global coordinates, because the balloon is a top-level
  // window positioned on the screen.
  const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
  gTip->showTip(tool.title, tool.text, onScreen);
  if (autoHide_ > 0) hideTimer_.start(autoHide_);
}

void BalloonTooltips::hideTip() {
  // The auto-hide timer is stopped first, so a stale timeout cannot hide the next balloon early.
  hideTimer_.stop();
  if (gTip) gTip->hide();
}
