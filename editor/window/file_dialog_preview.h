#pragma once

// FileDialogPreview: the preview panel of the open dialogs. Lent to Qt's own file dialog while it
// is open, it sits under the file list and follows the current file: in picture mode a fitted
// preview with five information labels, in music mode Play/Stop, a position bar whose thumb can be
// dragged, and an LCD time display. "Preview" switches either off. The decisions are
// DialogPreview's and MusicPreview's; this widget only shows them and forwards what the user
// does. It exists for the whole run and is hidden while no dialog holds it.

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "editor/logic/dialog_preview.h"
#include "editor/logic/music_preview.h"
#include "editor/logic/seven_segment_clock.h"
#include "platform/prompts/qt_prompts.h"

class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

// The panel's one-second clock. The program's runs on a timer; tests tick their own.
class PanelClock {
 public:
  virtual ~PanelClock();
  virtual void setRunning(bool running) = 0;
  virtual bool running() const = 0;
  // Called on every tick.
  std::function<void()> tick;
};

class TimerPanelClock : public PanelClock {
 public:
  TimerPanelClock();
  ~TimerPanelClock() override;
  void setRunning(bool running) override;
  bool running() const override;

 private:
  std::unique_ptr<QTimer> timer_;
};

class FileDialogPreview : public QWidget,
                          public FileDialogExtension,
                          private MusicPanelView,
                          private ImagePanelView {
  Q_OBJECT

 public:
  // `clock` may be null: the panel then runs its own one-second timer.
  FileDialogPreview(Prompts& prompts, MediaControlFactory newControl, PanelClock* clock = nullptr);
  ~FileDialogPreview() override;

  // FileDialogExtension: takes its place in the dialog, lays itself out for the dialog's size
  // and follows its current file; and gives the dialog back, parked hidden.
  void attach(QFileDialog& dialog, FilePreview preview) override;
  void detach(QFileDialog& dialog) override;

  // Lays the panel out for a dialog of `dialogSize` in `mode`, without a dialog (the start of
  // attach; also how tests drive the panel directly).
  void begin(PanelMode mode, QSize dialogSize);
  // The dialog's current file changed.
  void currentChanged(const QString& path);
  // The dialog closes: music stops, the picture goes.
  void end();

  // The controls, by their names.
  QWidget* picturePreview() const { return picturePreview_; }
  QFrame* FrameDlg() const { return previewFrame_; }
  QLabel* formatLabel() const { return labels_[0]; }
  QLabel* widthLabel() const { return labels_[1]; }
  QLabel* heightLabel() const { return labels_[2]; }
  QLabel* colourLabel() const { return labels_[3]; }
  QLabel* lengthLabel() const { return labels_[4]; }
  QCheckBox* previewBox() const { return previewBox_; }
  QPushButton* playButton() const { return playButton_; }
  QWidget* clockDisplay() const { return clockDisplay_; }
  QWidget* songTrack() const { return songTrack_; }
  QWidget* songThumb() const { return songThumb_; }

  // What the panel shows, for tests and the eye.
  const QImage& picture() const { return picture_; }
  const Surface& lcdSurface() const { return lcdSurface_; }
  std::string lcdText() const { return lcdText_; }
  const MusicPreview& music() const { return music_; }
  const DialogPreview* dialogPreview() const { return preview_ ? &*preview_ : nullptr; }

 private:
  class PicturePane;
  class LcdPane;
  class Track;
  class Thumb;

  // MusicPanelView
  void setPlayCaption(const std::string& caption) override;
  void setLcdCaption(const std::string& text) override;
  void setThumbLeft(int left) override;
  void setClockRunning(bool running) override;
  // ImagePanelView
  void showImagePreview(const std::string& path, const ImagePreviewLabels& labels,
                        const FittedPreview& fitted) override;
  void ClearImagePreview() override;

  void showLabels(const ImagePreviewLabels& labels);
  void layOutLabels();
  void playClicked();
  void previewToggled(bool checked);

  std::unique_ptr<TimerPanelClock> ownClock_;
  PanelClock& clock_;
  MusicPreview music_;
  std::optional<DialogPreview> preview_;
  QFileDialog* dialog_ = nullptr;

  QWidget* picturePreview_ = nullptr;
  QFrame* previewFrame_ = nullptr;
  QLabel* labels_[5] = {};
  QCheckBox* previewBox_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QWidget* clockDisplay_ = nullptr;
  QWidget* songTrack_ = nullptr;
  QWidget* songThumb_ = nullptr;

  QImage picture_;
  Surface lcdSurface_{"clockDisplay", 1, 1, kBlack};
  SevenSegmentClock lcd_;
  std::string lcdText_ = "00:00";
};
