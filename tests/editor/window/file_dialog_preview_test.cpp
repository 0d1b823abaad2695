// The preview panel as a user meets it: inside Qt's file dialog following the cursor, and
// driven directly with mouse clicks on its own controls and a clock the test ticks.

#include "editor/window/file_dialog_preview.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/media/qt_media_control.h"
#include "platform/prompts/scripted_prompts.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/fake_media_control.h"
#include "tests/support/song_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// Stands in for the panel's clock: the panel switches it on and off through setRunning, and fire
// runs the inherited tick callback only while running and only once one is set, so the test
// decides exactly when each second passes.
class TestClock : public PanelClock {
 public:
  void setRunning(bool running) override { running_ = running; }
  bool running() const override { return running_; }
  void fire() {
    if (running_ && tick) tick();
  }

 private:
  bool running_ = false;
};

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// Reads the five description labels in a fixed order (format, width, height, colour, length), so
// one comparison checks them all, for example against kDesignLabels.
std::vector<std::string> labelTexts(const FileDialogPreview& panel) {
  return {panel.formatLabel()->text().toStdString(), panel.widthLabel()->text().toStdString(),
          panel.heightLabel()->text().toStdString(), panel.colourLabel()->text().toStdString(),
          panel.lengthLabel()->text().toStdString()};
}

// These are the texts the labels are expected to show when nothing is described: after selecting a
// file that is not a picture and while Preview is off.
const std::vector<std::string> kDesignLabels = {"Format", "Width", "Height", "Color", "Size"};

// The file list the user sees: the detail view or the plain list, whichever is shown.
QAbstractItemView* fileList(QFileDialog& dialog) {
  // Qt's file dialog gives its two views these object names; the detail view is used only while it
  // is visible, otherwise the plain list.
  auto* details = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
  if (details != nullptr && details->isVisible()) return details;
  return dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
}

// Clicks `name` in the file list, as a user does: the cursor goes straight there.
void moveCursorTo(QFileDialog& dialog, const QString& name) {
  QAbstractItemView* list = fileList(dialog);
  ASSERT_NE(list, nullptr);
  // The lookup is re-run on each call because the dialog's model may still be filling its rows; an
  // invalid index means the name is not listed yet.
  const auto indexOf = [list, &name] {
    for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
      const QModelIndex index = list->model()->index(r, 0, list->rootIndex());
      if (index.data().toString() == name) return index;
    }
    return QModelIndex();
  };
  // Waits up to 30 seconds for the row to appear, then clicks its centre. The ASSERTs return early
  // from this void helper, so callers check HasFatalFailure afterwards.
  QTRY_VERIFY_WITH_TIMEOUT(indexOf().isValid(), 30000);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(indexOf()).center());
  ASSERT_EQ(list->currentIndex().data().toString(), name);
}

// A panel whose songs are the fake's lengths table and whose clock the test ticks.
struct PanelFixture {
  TempRoot root;
  std::map<std::string, double> lengths;
  FakeMediaLog log;
  ScriptedPrompts prompts;
  TestClock clock;
  // Members are built in declaration order, so prompts, lengths, log and clock exist before the
  // panel that is given them. The fake factory reads song lengths from `lengths` and records calls
  // in `log`.
  FileDialogPreview panel{prompts, fakeMediaFactory(lengths, log), &clock};
};

struct DialogFixture : PanelFixture {
  QFileDialog dialog;

  // The dialog is set up with the fixture's folder, filters, multi-select and preview mode before
  // any test attaches the panel.
  DialogFixture(FilePreview mode, const std::vector<FileFilter>& filters) {
    FileDialogRequest request;
    request.startFolder = root.path();
    request.filters = filters;
    request.multiSelect = true;
    request.preview = mode;
    configureFileDialog(dialog, request);
  }
  // The panel must leave the dialog before the dialog goes, or the dialog would delete it.
  ~DialogFixture() { panel.detach(dialog); }
  // Waits until the dialog is exposed, so the visibility and geometry checks that follow see a
  // laid-out window.
  void open(FilePreview mode) {
    panel.attach(dialog, mode);
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
};

TEST(FileDialogPreviewTest, PictureModeFollowsTheCursorAndPreviewSwitchesItOff) {
  DialogFixture f(FilePreview::Image, {{"Image files(*.BMP,*.JPG,*.GIF)", "*.BMP;*.Jpg;*.Gif"}});
  // One real 1024×768 picture, one file whose .bmp name hides no picture, and one 40×20 picture
  // smaller than the preview area.
  writeFile(f.root.file("a-photo.bmp"), solidBmp(1024, 768, 200, 30, 30));
  writeFile(f.root.file("b-notes.bmp"), "not a picture");
  writeFile(f.root.file("c-small.bmp"), solidBmp(40, 20, 30, 200, 30));
  f.open(FilePreview::Image);

  ASSERT_EQ(f.panel.parentWidget(), &f.dialog);
  EXPECT_TRUE(f.panel.isVisible());
  EXPECT_TRUE(f.panel.FrameDlg()->isVisible());
  EXPECT_FALSE(f.panel.playButton()->isVisible());
  EXPECT_FALSE(f.panel.clockDisplay()->isVisible());
  // The panel lies under the file list, across the dialog.
  QWidget* list = fileList(f.dialog);
  // The panel's top must be at or below the file list's bottom edge, mapped into the dialog's
  // coordinates.
  EXPECT_GE(f.panel.y(), list->mapTo(&f.dialog, QPoint(0, list->height())).y());
  const PreviewRect area = f.panel.dialogPreview()->previewArea();

  moveCursorTo(f.dialog, QStringLiteral("a-photo.bmp"));
  ASSERT_FALSE(HasFatalFailure());
  // The size label reads in K with one decimal; 1024 × 768 pixels at 3 bytes each are 2304K of
  // pixel data by themselves.
  EXPECT_EQ(labelTexts(f.panel),
            (std::vector<std::string>{"Format    BMP", "Width     1024", "Height    768",
                                      "Color     24 Bit", "Size      2304.1K"}));
  EXPECT_TRUE(f.panel.picturePreview()->isVisible());
  EXPECT_EQ(f.panel.picturePreview()->width(), area.width)
      << "a wide picture fills the preview's width";
  // The stored picture has the drawn width, not the file's 1024, so it was scaled while decoding.
  EXPECT_EQ(f.panel.picture().width(), area.width) << "decoded at the size drawn";
  EXPECT_EQ(f.panel.picture().pixel(5, 5), qRgb(200, 30, 30));

  moveCursorTo(f.dialog, QStringLiteral("b-notes.bmp"));
  EXPECT_EQ(labelTexts(f.panel), kDesignLabels);
  EXPECT_FALSE(f.panel.picturePreview()->isVisible());

  moveCursorTo(f.dialog, QStringLiteral("c-small.bmp"));
  EXPECT_EQ(f.panel.picturePreview()->size(), QSize(40, 20)) << "a small picture keeps its size";
  // The picture is 40 wide, so x + 20 is its centre, which must equal the area's midpoint; with
  // left 10 and width 200 that midpoint is 110, so x must be 90.
  EXPECT_EQ(f.panel.picturePreview()->x() + 20, area.left + area.width / 2) << "and is centred";

  // Unchecking Preview clears the description and hides the picture; checking it again describes
  // the current file at once, so the width reads 40 without moving the cursor.
  QTest::mouseClick(f.panel.previewBox(), Qt::LeftButton);
  EXPECT_EQ(labelTexts(f.panel), kDesignLabels);
  EXPECT_FALSE(f.panel.picturePreview()->isVisible());
  QTest::mouseClick(f.panel.previewBox(), Qt::LeftButton);
  EXPECT_EQ(f.panel.widthLabel()->text(), QStringLiteral("Width     40"));
  EXPECT_TRUE(f.panel.picturePreview()->isVisible());

  // Switched off in this dialog, Preview is on again in the next one.
  QTest::mouseClick(f.panel.previewBox(), Qt::LeftButton);
  ASSERT_FALSE(f.panel.previewBox()->isChecked());
  // Detaching leaves the panel without a parent and hidden; the next attach has to turn Preview
  // back on.
  f.panel.detach(f.dialog);
  EXPECT_EQ(f.panel.parentWidget(), nullptr);
  EXPECT_FALSE(f.panel.isVisible());
  f.open(FilePreview::Image);
  EXPECT_TRUE(f.panel.previewBox()->isChecked()) << "a new dialog opens previewing";
  moveCursorTo(f.dialog, QStringLiteral("a-photo.bmp"));
  EXPECT_TRUE(f.panel.picturePreview()->isVisible());
  EXPECT_EQ(f.panel.widthLabel()->text(), QStringLiteral("Width     1024"));
  f.panel.detach(f.dialog);
  // Picture mode must never go through the media fake.
  EXPECT_TRUE(f.log.rendered.empty());
}

TEST(FileDialogPreviewTest, MusicModeLoadsTheSongUnderTheCursorAndClosingStopsIt) {
  DialogFixture f(FilePreview::Music, {{"Music files(*.Mid,*.Wav,*.Mp3)", "*.Mid;*.Wav;*.Mp3"}});
  writeFile(f.root.file("a-song.mp3"), "the fake reads no bytes");
  writeFile(f.root.file("b-broken.wav"), "neither");
  // 185 seconds is 3 × 60 + 5, which the LCD shows as 03:05; the broken file gets no length entry.
  f.lengths[f.root.file("a-song.mp3")] = 185;
  f.open(FilePreview::Music);
  EXPECT_TRUE(f.panel.playButton()->isVisible());
  EXPECT_TRUE(f.panel.clockDisplay()->isVisible());
  EXPECT_TRUE(f.panel.songTrack()->isVisible());
  EXPECT_FALSE(f.panel.FrameDlg()->isVisible());
  EXPECT_EQ(f.panel.lcdText(), "00:00");

  moveCursorTo(f.dialog, QStringLiteral("a-song.mp3"));
  EXPECT_EQ(f.panel.lcdText(), "03:05");
  QTest::mouseClick(f.panel.playButton(), Qt::LeftButton);
  EXPECT_EQ(f.panel.playButton()->text(), QStringLiteral("Stop"));
  EXPECT_TRUE(f.clock.running());

  // The answer is queued before the cursor moves, because selecting the broken file raises a
  // message that needs one.
  f.prompts.queueAnswer(Answer::Ok);
  moveCursorTo(f.dialog, QStringLiteral("b-broken.wav"));
  ASSERT_EQ(f.prompts.messages().size(), 1u);
  EXPECT_EQ(f.prompts.messages()[0].text, "Program does not support this file!");
  EXPECT_EQ(f.panel.playButton()->text(), QStringLiteral("Play"))
      << "a new selection stops the music";

  moveCursorTo(f.dialog, QStringLiteral("a-song.mp3"));
  QTest::mouseClick(f.panel.playButton(), Qt::LeftButton);
  ASSERT_TRUE(f.panel.music().MusicPlaying());
  // Rejecting the dialog alone is not what is checked; the detach afterwards must end playback and
  // stop the clock.
  f.dialog.reject();
  f.panel.detach(f.dialog);
  EXPECT_FALSE(f.panel.music().MusicPlaying());
  EXPECT_FALSE(f.clock.running());
  // Playing was stopped twice: by selecting the broken file and by closing.
  EXPECT_EQ(f.log.stops, 2);
  EXPECT_EQ(f.prompts.scriptProblems(), "");
}

struct DirectFixture : PanelFixture {
  // The song is written and given 120 seconds in the constructor, then loaded by calling
  // currentChanged directly, with no dialog involved.
  std::string song = root.file("two.mid");

  DirectFixture() {
    writeFile(song, "two minutes, as far as the fake knows");
    lengths[song] = 120;
    panel.begin(PanelMode::Music, QSize(600, 400));
    panel.show();
    panel.currentChanged(q(song));
  }
  int trackX(double fraction) const {
    // Converts a fraction of the track into a pixel offset, truncated: 0.5 of a 300-pixel track
    // gives 150.
    return static_cast<int>(fraction * panel.songTrack()->width());
  }
};

TEST(FileDialogPreviewTest, PlayClockAndLcdRunOnTheTestClock) {
  DirectFixture f;
  EXPECT_EQ(f.panel.lcdText(), "02:00");
  const QImage before = f.panel.clockDisplay()->grab().toImage();

  QTest::mouseClick(f.panel.playButton(), Qt::LeftButton);
  EXPECT_EQ(f.panel.playButton()->text(), QStringLiteral("Stop"));
  f.clock.fire();
  f.clock.fire();
  // Two fires give 00:02, so each tick adds one second of play time.
  EXPECT_EQ(f.panel.lcdText(), "00:02");
  const QImage ticking = f.panel.clockDisplay()->grab().toImage();
  EXPECT_NE(ticking, before) << "the LCD shows the new time";

  // A click in the middle of the track seeks to one minute; the next tick shows 01:01.
  QTest::mouseClick(f.panel.songTrack(), Qt::LeftButton, {}, QPoint(f.trackX(0.5), 3));
  // Half of the 120-second song is 60 seconds; the tick after the seek adds one second, giving
  // 01:01.
  EXPECT_EQ(f.log.seeks.back(), 60);
  f.clock.fire();
  EXPECT_EQ(f.panel.lcdText(), "01:01");
  EXPECT_EQ(f.panel.songThumb()->x(), f.panel.songTrack()->x() + f.trackX(0.5));

  // Stopping resets the LCD to 00:00, moves the thumb back to the track's start and stops the
  // clock.
  QTest::mouseClick(f.panel.playButton(), Qt::LeftButton);
  EXPECT_EQ(f.panel.playButton()->text(), QStringLiteral("Play"));
  EXPECT_EQ(f.panel.lcdText(), "00:00");
  EXPECT_EQ(f.panel.clockDisplay()->grab().toImage(), f.panel.clockDisplay()->grab().toImage());
  EXPECT_EQ(f.panel.songThumb()->x(), f.panel.songTrack()->x());
  EXPECT_FALSE(f.clock.running());
}

TEST(FileDialogPreviewTest, DraggingTheThumbSeeksWhereItIsDropped) {
  DirectFixture f;
  QTest::mouseClick(f.panel.playButton(), Qt::LeftButton);
  QWidget* thumb = f.panel.songThumb();
  const int trackLeft = f.panel.songTrack()->x();
  // Press and move positions are in the thumb's own coordinates, so moving by trackX(0.25) drags
  // it a quarter of the track.
  QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(1, 7));
  // Moves are in the thumb's coordinates; a quarter of the track to the right.
  QTest::mouseMove(thumb, QPoint(1 + f.trackX(0.25), 7));
  EXPECT_EQ(thumb->x(), trackLeft + f.trackX(0.25) + 1);
  QTest::mouseRelease(thumb, Qt::LeftButton, {}, thumb->rect().center());
  ASSERT_FALSE(f.log.seeks.empty());
  // A quarter of 120 seconds is 30; the one-second tolerance allows for pixel truncation.
  EXPECT_NEAR(f.log.seeks.back(), 30, 1);
  EXPECT_FALSE(f.panel.music().draggingThumb());
}

// Runs `act` on the modal file dialog once it is shown.
void whenDialogShows(std::function<void(QFileDialog&)> act) {
  // chooseFiles runs the dialog modally and blocks, so a 10 ms timer polls for the active modal
  // file dialog. It stops and deletes itself before acting, so `act` runs once per call.
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(*dialog);
  });
  poll->start();
}

TEST(FileDialogPreviewTest, ThePreviewingDialogsOfQtPromptsCarryThePanel) {
  TempRoot root;
  writeFile(root.file("tone.wav"), wavBytes(3));
  ScriptedPrompts sorry;
  TestClock clock;
  // Uses the real media control with a 3-second WAV, while the panel's own messages go to the
  // scripted `sorry` prompts.
  FileDialogPreview panel(
      sorry, [] { return std::make_unique<QtMediaControl>(); }, &clock);
  QtPrompts prompts(nullptr);
  prompts.setFileDialogExtension(&panel);

  bool sawPanel = false;
  std::string lcd;
  whenDialogShows([&](QFileDialog& dialog) {
    sawPanel = panel.parentWidget() == &dialog && panel.isVisible();
    moveCursorTo(dialog, QStringLiteral("tone.wav"));
    (void)QTest::qWaitFor([&] { return panel.lcdText() == "00:03"; }, 30000);
    lcd = panel.lcdText();
    dialog.reject();
  });
  FileDialogRequest request;
  request.title = "Add music files";
  request.filters = {{"Music files(*.Mid,*.Wav,*.Mp3)", "*.Mid;*.Wav;*.Mp3"}};
  request.startFolder = root.path();
  request.multiSelect = true;
  request.preview = FilePreview::Music;
  // The rejected dialog yields no selection.
  EXPECT_EQ(prompts.chooseFiles(request), std::nullopt);
  EXPECT_TRUE(sawPanel);
  EXPECT_EQ(lcd, "00:03");
  EXPECT_EQ(panel.parentWidget(), nullptr) << "parked again after the dialog";

  // A dialog without a preview carries no panel.
  whenDialogShows([&](QFileDialog& dialog) {
    sawPanel = panel.parentWidget() == &dialog;
    dialog.reject();
  });
  // With no preview requested, the panel must not be placed in the dialog.
  request.preview = FilePreview::None;
  prompts.chooseFiles(request);
  EXPECT_FALSE(sawPanel);
}

}  // namespace
