/*
 * Runs a panel added beneath a Qt file dialog that previews either a picture, with five
 * information labels, or a song, with a play button, a seven-segment clock and a position track
 * with a draggable thumb. The widgets hold no decisions: clicks, drags and the dialog's
 * current-file changes go to MusicPreview and to the preview object that begin makes, and those
 * call back through the setters at the end to show captions, thumb positions, labels and images.
 * attach sizes the panel and calls begin; detach calls end and parks the panel without a parent so
 * it can serve the next dialog. A one-second clock, made here unless one is passed in, drives the
 * music's ticks.
 */
#include "editor/window/file_dialog_preview.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <cmath>

#include "platform/raster/picture_file.h"

namespace {

// Rounds to the nearest integer under the default rounding mode, so halves go to the even
// neighbour: px(2.5) is 2 and px(3.5) is 4.
int px(double value) {
  return static_cast<int>(std::nearbyint(value));
}

QImage imageOf(const PixelImage& pixels) {
  if (pixels.width() <= 0 || pixels.height() <= 0) return {};
  // Reads the pixels as rows packed end to end from row(0), then copy() gives the QImage its own
  // data so it stays valid after `pixels` is gone. An empty image gives a null QImage.
  return QImage(reinterpret_cast<const uchar*>(pixels.row(0)), pixels.width(), pixels.height(),
                pixels.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32)
      .copy();
}

QFont tahoma9() {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(9);
  return font;
}

constexpr Colour kLcdGreen = 0x00FF00;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The panel's own controls

PanelClock::~PanelClock() = default;

TimerPanelClock::TimerPanelClock() : timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(1000);
  // The timer fires only while setRunning(true) has started it, and tick is tested first because
  // the panel assigns it after this constructor has run.
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    if (tick) tick();
  });
}

TimerPanelClock::~TimerPanelClock() = default;

void TimerPanelClock::setRunning(bool running) {
  if (running) {
    timer_->start();
  } else {
    timer_->stop();
  }
}

bool TimerPanelClock::running() const {
  return timer_->isActive();
}

// The picture box: paints the decoded picture at its top left, clipped to the box.
class FileDialogPreview::PicturePane : public QWidget {
 public:
  PicturePane(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
  }

 private:
  // The pane holds a reference to the panel's picture_, so showImagePreview only has to replace
  // that image and call update().
  const QImage& picture_;
};

// The LCD box: paints what SevenSegmentClock drew.
class FileDialogPreview::LcdPane : public QWidget {
 public:
  LcdPane(const Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The surface is converted again on every paint, so whatever lcd_ last drew shows after
    // setLcdCaption calls update().
    painter.drawImage(0, 0, imageOf(surface_.screen()));
  }

 private:
  const Surface& surface_;
};

// The position track: a one-pixel bordered strip; a click seeks.
class FileDialogPreview::Track : public QFrame {
 public:
  Track(MusicPreview& music, QWidget* parent) : QFrame(parent), music_(music) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // With mouse tracking on, moves reach dragAlongTrack even when no button is held.
    setMouseTracking(true);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    music_.pressTrack(px(event->position().x()));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    music_.dragAlongTrack(px(event->position().x()));
  }

 private:
  MusicPreview& music_;
};

// The thumb: pressing starts a drag; the moves go to the track under the pointer and the
// release seeks where the thumb was dropped.
class FileDialogPreview::Thumb : public QPushButton {
 public:
  Thumb(MusicPreview& music, QWidget* track, QWidget* parent)
      : QPushButton(parent), music_(music), track_(track) {
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override { music_.grabThumb(); }
  // Turns thumb-local x into track-local x: the pointer at 1 inside a thumb at x=50, with the
  // track at x=30, gives 21.
  void mouseMoveEvent(QMouseEvent* event) override {
    // Thumb and track are siblings in the panel.
    music_.dragAlongTrack(px(event->position().x()) + x() - track_->x());
  }
  void mouseReleaseEvent(QMouseEvent*) override { music_.releaseThumb(); }

 private:
  MusicPreview& music_;
  QWidget* track_;
};

// ---------------------------------------------------------------------------------------------
// The panel

FileDialogPreview::FileDialogPreview(Prompts& prompts, MediaControlFactory newControl,
                                     PanelClock* clock)
    : QWidget(nullptr),
      ownClock_(clock == nullptr ? std::make_unique<TimerPanelClock>() : nullptr),
      clock_(clock == nullptr ? *ownClock_ : *clock),
      music_(std::move(newControl), prompts, *this) {
  // clock_ binds either to the given clock or to *ownClock_, so ownClock_ has to be initialised
  // before clock_ is.
  setObjectName(QStringLiteral("FileDialogPreview"));
  setFont(tahoma9());
  clock_.tick = [this] { music_.clockTick(); };

  // The pane starts with a null picture and stays hidden until showImagePreview shows it.
  picturePreview_ = new PicturePane(picture_, this);
  picturePreview_->setObjectName(QStringLiteral("picturePreview"));
  previewFrame_ = new QFrame(this);
  previewFrame_->setObjectName(QStringLiteral("previewFrame"));
  previewFrame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
  // This order must match the order of the texts in showLabels, where the fifth label gets the
  // size text.
  const char* names[] = {"formatLabel", "widthLabel", "heightLabel", "colourLabel", "lengthLabel"};
  for (int i = 0; i < 5; ++i) {
    labels_[i] = new QLabel(previewFrame_);
    labels_[i]->setObjectName(QString::fromLatin1(names[i]));
  }
  showLabels({});
  // The picture box stays above the frame, so a wide picture is never hidden behind it.
  picturePreview_->raise();

  previewBox_ = new QCheckBox(QStringLiteral("Preview"), this);
  previewBox_->setObjectName(QStringLiteral("previewBox"));
  previewBox_->setChecked(true);
  connect(previewBox_, &QCheckBox::toggled, this,
          [this](bool checked) { previewToggled(checked); });

  playButton_ = new QPushButton(QStringLiteral("Play"), this);
  playButton_->setObjectName(QStringLiteral("playButton"));
  connect(playButton_, &QPushButton::clicked, this, [this] { playClicked(); });

  clockDisplay_ = new LcdPane(lcdSurface_, this);
  clockDisplay_->setObjectName(QStringLiteral("clockDisplay"));
  songTrack_ = new Track(music_, this);
  songTrack_->setObjectName(QStringLiteral("songTrack"));
  songThumb_ = new Thumb(music_, songTrack_, this);
  songThumb_->setObjectName(QStringLiteral("songThumb"));

  // Hidden until attach shows it inside a dialog.
  hide();
}

FileDialogPreview::~FileDialogPreview() {
  music_.StopMusicPreview();
}

void FileDialogPreview::begin(PanelMode mode, QSize dialogSize) {
  // Each begin replaces any earlier preview object with one for this mode.
  preview_.emplace(mode, music_, static_cast<ImagePanelView&>(*this));
  const double dw = dialogSize.width();
  const double dh = dialogSize.height();
  const int sw = px(dw);
  // The panel is as wide as the dialog, and 40% of its height for music or 58% otherwise: a 600 x
  // 400 dialog gives 600 x 160 for music and 600 x 232 for pictures.
  const int sh = px((mode == PanelMode::Music ? 0.4 : 0.58) * dh);
  setFixedSize(sw, sh);

  const bool musicMode = mode == PanelMode::Music;
  if (musicMode) {
    const int lcdWidth = px(0.152 * dw);
    const int lcdHeight = px(0.095 * dh);
    // For a 600 x 400 dialog the LCD is px(91.2)=91 by 38 at y=24, and x is px(254.5)=254.
    clockDisplay_->setGeometry(px((dw - lcdWidth) / 2), px(0.06 * dh), lcdWidth, lcdHeight);
    // The surface is resized first, so NewLCD is handed a surface already at the new size.
    lcdSurface_.resize(lcdWidth, lcdHeight);
    lcd_.NewLCD(lcdSurface_);
    lcd_.BackColor(kBlack);
    lcd_.ForeColor(kLcdGreen);
    playButton_->setGeometry(px(0.22 * dw), px(0.06 * dh), px(0.2 * dh), px(0.095 * dh));
    songTrack_->setGeometry(px(0.08 * dw), px(0.22 * dh), px(0.84 * dw), 6);
    // The 2 x 14 thumb starts at the track's left edge, 4 px above the 6 px track, so it overhangs
    // the track by 4 px above and below.
    songThumb_->setGeometry(px(0.08 * dw), px(0.22 * dh - 4), 2, 14);
    songThumb_->raise();
    // Reads the geometry set just above, so it must come after the track is placed.
    music_.setTrack(songTrack_->x(), songTrack_->width());
    previewBox_->move(px(0.77 * sw), px(0.7 * sh));
    setLcdCaption("00:00");
    setPlayCaption("Play");
  } else {
    previewFrame_->setGeometry(px(0.02 * sw), 0, px(0.95 * sw), px(0.965 * sh));
    const int side = px(0.5 * dh);
    // A square of half the dialog's height, centred: for a 600 x 400 dialog the panel is 600 x 232
    // and the box is 200 x 200 at (200, 16).
    picturePreview_->setGeometry((sw - side) / 2, (sh - side) / 2, side, side);
    preview_->setPreviewArea({picturePreview_->x(), picturePreview_->y(), side, side});
    layOutLabels();
    previewBox_->move(px(0.76 * sw), px(0.47 * sh));
  }
  previewBox_->adjustSize();
  previewFrame_->setVisible(!musicMode);
  clockDisplay_->setVisible(musicMode);
  playButton_->setVisible(musicMode);
  songTrack_->setVisible(musicMode);
  songThumb_->setVisible(musicMode);
  previewBox_->setVisible(true);
  // Every dialog opens previewing: switching it off in one dialog is not a lasting choice.
  {
    // The blocker keeps this re-check from reaching previewToggled.
    const QSignalBlocker quiet(previewBox_);
    previewBox_->setChecked(true);
  }
  // Every dialog opens with blank labels and no picture.
  ClearImagePreview();
}

void FileDialogPreview::layOutLabels() {
  // A column at the frame's left, clear of the centred picture box.
  const int top = 12;
  // Spreads the five labels over the frame, at least 18 px apart: a 224 px frame gives a step of
  // (224 - 24) / 5 = 40, so the labels sit at 12, 52, 92, 132 and 172.
  const int step = std::max(18, (previewFrame_->height() - 2 * top) / 5);
  for (int i = 0; i < 5; ++i) {
    labels_[i]->move(10, top + i * step);
    labels_[i]->adjustSize();
  }
}

void FileDialogPreview::attach(QFileDialog& dialog, FilePreview preview) {
  // With no preview the dialog is left untouched and dialog_ stays unset, so a later detach of it
  // does nothing.
  if (preview == FilePreview::None) return;
  dialog_ = &dialog;
  dialog.adjustSize();
  // Takes the larger of the dialog's current size and its size hint in each dimension, so the
  // panel is laid out for the size the dialog will really have.
  const QSize size = dialog.size().expandedTo(dialog.sizeHint());
  begin(preview == FilePreview::Music ? PanelMode::Music : PanelMode::Image, size);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // The panel takes a new row spanning every column of the grid. Without a grid it becomes a
    // plain child placed just below the dialog's current height.
    grid->addWidget(this, grid->rowCount(), 0, 1, grid->columnCount());
  } else {
    setParent(&dialog);
    move(0, size.height());
  }
  show();
  // The dialog grows by the panel's height, and is then centred on the free area of its screen.
  dialog.resize(size.width(), size.height() + height());
  if (const QScreen* screen = dialog.screen()) {
    const QRect free = screen->availableGeometry();
    dialog.move(free.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
  }
  connect(&dialog, &QFileDialog::currentChanged, this,
          [this](const QString& path) { currentChanged(path); });
}

void FileDialogPreview::detach(QFileDialog& dialog) {
  // Acts only for the dialog the panel is attached to; a second detach, or another dialog, does
  // nothing.
  if (dialog_ != &dialog) return;
  disconnect(&dialog, nullptr, this, nullptr);
  end();
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->removeWidget(this);
  // Parked, hidden and out of the dialog, so it outlives it.
  hide();
  // With no parent, the dialog's destruction does not delete the panel.
  setParent(nullptr);
  dialog_ = nullptr;
}

void FileDialogPreview::currentChanged(const QString& path) {
  if (!preview_) return;
  // Qt's dialog may tell the same file twice as its view settles; a song must not be reloaded
  // (stopping it) or refused twice for one move of the cursor.
  const std::string current = path.toStdString();
  // Skips a report of the same non-empty path the preview already holds; an empty path always
  // passes through.
  if (dialog_ != nullptr && current == preview_->DialogFilePath() && !current.empty()) return;
  preview_->currentChanged(current);
}

void FileDialogPreview::end() {
  // The preview object is told it is closed but kept; the next begin replaces it.
  if (preview_) preview_->closed();
  clock_.setRunning(false);
}

void FileDialogPreview::playClicked() {
  if (!preview_) return;
  // Plays the file the preview logic holds as current, passing whether the Preview box is ticked.
  music_.playClicked(preview_->DialogFilePath(), previewBox_->isChecked());
}

void FileDialogPreview::previewToggled(bool checked) {
  if (preview_) preview_->previewToggled(checked);
}

// ---------------------------------------------------------------------------------------------
// What the decisions show

void FileDialogPreview::setPlayCaption(const std::string& caption) {
  playButton_->setText(QString::fromStdString(caption));
}

void FileDialogPreview::setLcdCaption(const std::string& text) {
  // lcdText_ keeps the text, and update() repaints the pane from the surface lcd_ draws on.
  lcdText_ = text;
  lcd_.Caption(text);
  clockDisplay_->update();
}

void FileDialogPreview::setThumbLeft(int left) {
  // Only x moves; the thumb's height on the track stays where begin put it.
  songThumb_->move(left, songThumb_->y());
}

void FileDialogPreview::setClockRunning(bool running) {
  clock_.setRunning(running);
}

void FileDialogPreview::showLabels(const ImagePreviewLabels& labels) {
  // Fields left empty in `labels` show as empty text, so showLabels({}) blanks all five labels.
  const std::string* texts[] = {&labels.format, &labels.width, &labels.height, &labels.colour,
                                &labels.size};
  for (int i = 0; i < 5; ++i) {
    labels_[i]->setText(QString::fromStdString(*texts[i]));
    labels_[i]->adjustSize();
  }
}

void FileDialogPreview::showImagePreview(const std::string& path, const ImagePreviewLabels& labels,
                                         const FittedPreview& fitted) {
  showLabels(labels);
  picturePreview_->setGeometry(fitted.box.left, fitted.box.top, fitted.box.width,
                               fitted.box.height);
  // Decoded only at the size drawn: a large photo is never decoded whole for a small box.
  const std::optional<PixelImage> decoded =
      decodePicture(path, fitted.drawWidth, fitted.drawHeight);
  // When the picture can't be decoded, picture_ is null and the pane paints only its background.
  picture_ = decoded ? imageOf(*decoded) : QImage();
  picturePreview_->show();
  picturePreview_->update();
}

void FileDialogPreview::ClearImagePreview() {
  showLabels({});
  picture_ = QImage();
  // Hidden until the next showImagePreview shows it again.
  picturePreview_->hide();
}
