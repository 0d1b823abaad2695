/*
 * Builds the modal about dialog: a fixed 380 by 220 window painted in 64 horizontal colour bands.
 * It shows the name, version and a fixed blurb in the skin's text colour, plus two link labels.
 * LinkLabel swaps its text colour between its rest and hover colours on mouse enter and leave, and
 * emits clicked on any release inside itself. The help link calls the supplied callback, if one
 * was given; the close link accepts the dialog.
 */
#include "editor/window/about_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QColor qtColour(Colour c) {
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Only WindowText is changed, in a copy of the widget's palette, so the other roles stay as they
// were.
void setTextColour(QWidget* widget, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, qtColour(colour));
  widget->setPalette(palette);
}

}  // namespace

LinkLabel::LinkLabel(const QString& text, Colour rest, Colour hover, QWidget* parent)
    : QLabel(text, parent), rest_(rest), hover_(hover) {
  setCursor(Qt::PointingHandCursor);
  // The underline is added to the label's current font, which keeps its family and size.
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  paintIn(rest_);
}

void LinkLabel::paintIn(Colour colour) {
  setTextColour(this, colour);
}

void LinkLabel::enterEvent(QEnterEvent*) {
  paintIn(hover_);
}

void LinkLabel::leaveEvent(QEvent*) {
  paintIn(rest_);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the label, after a press inside it, does not count as a click.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

AboutWindow::AboutWindow(const SkinColors& colors, const QString& caption, const QString& version,
                         std::function<void()> openHelp, QWidget* parent)
    : QDialog(parent), bands_(aboutGradient(colors)) {
  setObjectName(QStringLiteral("AboutWindow"));
  setWindowTitle(QStringLiteral("About ") + caption);
  setModal(true);
  setFixedSize(380, 220);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 18);
  auto* name = new QLabel(caption, this);
  name->setObjectName(QStringLiteral("AboutName"));
  QFont big = name->font();
  big.setPointSize(13);
  big.setBold(true);
  name->setFont(big);
  auto* versionLabel = new QLabel(QStringLiteral("Version ") + version, this);
  versionLabel->setObjectName(QStringLiteral("AboutVersion"));
  auto* blurb = new QLabel(
      QStringLiteral("Turns your pictures and music into a screen saver, in four steps."), this);
  for (QLabel* label : {name, versionLabel, blurb}) {
    label->setWordWrap(true);
    setTextColour(label, colors.textColour);
  }
  auto* help = new LinkLabel(QStringLiteral("How to make a screen saver"), colors.linkColour,
                             colors.linkHoverColour, this);
  help->setObjectName(QStringLiteral("AboutHelpLink"));
  // openHelp is captured by value, and an empty function makes the link do nothing.
  connect(help, &LinkLabel::clicked, this, [openHelp] {
    if (openHelp) openHelp();
  });
  auto* close =
      new LinkLabel(QStringLiteral("Close"), colors.linkColour, colors.linkHoverColour, this);
  close->setObjectName(QStringLiteral("AboutCloseLink"));
  connect(close, &LinkLabel::clicked, this, &QDialog::accept);
  layout->addWidget(name);
  layout->addWidget(versionLabel);
  layout->addSpacing(8);
  layout->addWidget(blurb);
  layout->addStretch(1);
  layout->addWidget(help);
  // Close sits alone at the bottom right, below the stretch.
  layout->addWidget(close, 0, Qt::AlignRight);
}

void AboutWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // 64 bands of equal height from top to bottom; the last one takes the remainder.
  for (int i = 0; i < 64; ++i) {
    // Each top equals the previous bottom, so there are no gaps. With height 220, band 0 covers
    // rows 0 to 2 and band 63 covers rows 216 to 219.
    const int top = height() * i / 64;
    const int bottom = height() * (i + 1) / 64;
    painter.fillRect(0, top, width(), bottom - top, qtColour(bands_[static_cast<std::size_t>(i)]));
  }
}
