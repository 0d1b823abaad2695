#include "player/screen_show.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/media/qt_media_control.h"
#include "player/package_pictures.h"
#include "player/show.h"
#include "player/show_music.h"
#include "player/x_window.h"

namespace {

// Set by SIGTERM (how xscreensaver ends its programs) and SIGINT; read by the clock.
volatile std::sig_atomic_t gStopSignal = 0;

void onStopSignal(int) {
  gStopSignal = 1;
}

// A mouse that moves further than this (in pixels, either way) ends a full-screen show; a
// smaller move is a knock on the desk.
constexpr int kMouseSlack = 8;
// At most one picture per display refresh.
constexpr qint64 kPresentNanoseconds = 16'000'000;
// How often the music looks whether its song has ended.
constexpr int kMusicPollMilliseconds = 200;
// How often a window whose size others decide is asked for its size.
constexpr qint64 kSizeCheckMilliseconds = 250;
// How often a picture held in a window that is not ours is drawn again.
constexpr qint64 kRefreshMilliseconds = 1000;

// The screen of the show: one widget per monitor (or the one window) showing the latest frame,
// scaled when its size differs from the show's.
class ShowWidget : public QWidget {
 public:
  ShowWidget(bool endOnInput, QWidget* parent = nullptr)
      : QWidget(parent), endOnInput_(endOnInput) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    if (endOnInput) {
      setMouseTracking(true);
      setCursor(Qt::BlankCursor);
    }
  }
  void setFrame(const QImage* frame) { frame_ = frame; }
  bool inputSeen() const { return inputSeen_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!frame_ || frame_->isNull()) {
      painter.fillRect(rect(), Qt::black);
      return;
    }
    if (frame_->size() == size()) {
      painter.drawImage(0, 0, *frame_);
    } else {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(rect(), *frame_);
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (endOnInput_) inputSeen_ = true;
    QWidget::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent*) override {
    if (endOnInput_) inputSeen_ = true;
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!endOnInput_) return;
    const QPoint at = event->globalPosition().toPoint();
    if (!firstMouse_) {
      firstMouse_ = at;
      return;
    }
    const QPoint moved = at - *firstMouse_;
    if (std::abs(moved.x()) > kMouseSlack || std::abs(moved.y()) > kMouseSlack) inputSeen_ = true;
  }

 private:
  bool endOnInput_;
  bool inputSeen_ = false;
  std::optional<QPoint> firstMouse_;
  const QImage* frame_ = nullptr;
};

// The clock of a show on a screen. Waits keep window events running; the drawing time of a
// frame counts towards its wait, so an effect keeps its pace as long as drawing keeps up;
// a frame reaches the screen at most once per refresh, and always before a picture is held.
class ScreenClock : public ShowClock {
 public:
  ScreenClock(int periodPercent, std::function<void()> present, std::function<bool()> ended)
      : periodPercent_(periodPercent), present_(std::move(present)), ended_(std::move(ended)) {
    timer_.start();
  }

  void FrameDelay(std::int32_t amount) override {
    if (stopRequested()) return;
    deadline_ += scaledUnits(amount, periodPercent_) * 10'000;
    if (timer_.nsecsElapsed() - lastPresent_ >= kPresentNanoseconds) presentNow();
    waitUntil(deadline_);
  }
  void letPendingEventsRun() override { QCoreApplication::processEvents(); }
  void hold(std::int64_t units) override {
    presentNow();
    waitUntil(timer_.nsecsElapsed() + units * 10'000);
    // The next effect starts its timeline now.
    deadline_ = timer_.nsecsElapsed();
  }
  bool stopRequested() const override { return gStopSignal != 0 || ended_(); }

 private:
  void presentNow() {
    present_();
    lastPresent_ = timer_.nsecsElapsed();
  }
  void waitUntil(qint64 deadline) {
    for (;;) {
      QCoreApplication::processEvents();
      if (stopRequested()) return;
      const qint64 left = deadline - timer_.nsecsElapsed();
      if (left <= 0) return;
      // Sleep in short steps so that input and signals are seen promptly.
      QThread::usleep(static_cast<unsigned long>(std::min<qint64>(left / 1000, 4000)));
    }
  }

  int periodPercent_;
  std::function<void()> present_;
  std::function<bool()> ended_;
  QElapsedTimer timer_;
  qint64 deadline_ = 0;
  qint64 lastPresent_ = 0;
};

QImage imageOf(const PixelImage& picture) {
  return QImage(reinterpret_cast<const uchar*>(picture.data()), picture.bufferWidth(),
                picture.bufferHeight(), picture.bufferWidth() * static_cast<int>(sizeof(Pixel)),
                QImage::Format_RGB32)
      .copy();
}

void complain(const std::string& text) {
  std::fprintf(stderr, "nimboss-player: %s\n", text.c_str());
}

}  // namespace

int runScreenShow(const std::string& file, const PackageReader& package,
                  const PlayerRequest& request, const ShowStarted& started) {
  Result<ShowSettings> settings = readShowSettings(package);
  if (!settings) {
    complain(settings.message());
    return 1;
  }
  std::signal(SIGTERM, onStopSignal);
  std::signal(SIGINT, onStopSignal);

  std::vector<std::unique_ptr<ShowWidget>> screens;
  // The window drawn into directly (the root window or one another program gives), when there
  // is no widget of our own.
  std::optional<XWindow> direct;
  // The size the show should have now; empty for a show that keeps its first size.
  std::function<QSize()> wantedSize;
  QSize size;
  if (request.mode == PlayerMode::FullScreen) {
    // The same show on every monitor, drawn at the size of the primary one.
    size = QGuiApplication::primaryScreen()->size();
    for (QScreen* screen : QGuiApplication::screens()) {
      auto widget = std::make_unique<ShowWidget>(true);
      widget->setWindowFlag(Qt::FramelessWindowHint);
      widget->setWindowFlag(Qt::WindowStaysOnTopHint);
      widget->setGeometry(screen->geometry());
      widget->showFullScreen();
      screens.push_back(std::move(widget));
    }
    // Keys reach the show wherever the pointer is.
    screens.front()->activateWindow();
    screens.front()->setFocus();
  } else if (request.mode == PlayerMode::ForeignWindow) {
    // As xscreensaver's programs do: straight into the window, whose size its owner may change
    // at any time.
    direct = XWindow::of(static_cast<std::uint32_t>(request.windowId));
    if (!direct) {
      complain("cannot use the window " + std::to_string(request.windowId));
      return 1;
    }
    size = direct->size();
    wantedSize = [&direct] { return direct->size(); };
  } else if (request.mode == PlayerMode::Root && (direct = XWindow::root())) {
    // As xscreensaver's programs do: straight onto the desktop's root window.
    size = direct->size();
    wantedSize = [&direct] { return direct->size(); };
  } else {
    // An ordinary window to try the show in (and the root mode on a display that is not X).
    auto widget = std::make_unique<ShowWidget>(false);
    widget->setWindowTitle(QString::fromStdString(std::filesystem::path(file).filename().string()));
    if (request.mode == PlayerMode::Root) {
      size = QGuiApplication::primaryScreen()->size();
      widget->setGeometry(QGuiApplication::primaryScreen()->geometry());
      widget->showFullScreen();
    } else {
      size = QSize(800, 600);
      widget->resize(size);
      widget->show();
      const ShowWidget* window = widget.get();
      wantedSize = [window] { return window->size(); };
    }
    screens.push_back(std::move(widget));
  }

  const MediaStore media = MediaStore::of(file, package);
  UniformRandom random;
  QImage frame;
  for (auto& screen : screens) screen->setFrame(&frame);
  const Show* show = nullptr;
  bool windowClosed = false;
  // A new size is looked for this often; the show is then laid out again for it.
  QElapsedTimer sizeCheck;
  sizeCheck.start();
  QSize resizedTo;
  QElapsedTimer sinceRefresh;
  sinceRefresh.start();
  ScreenClock clock(
      settings->periodPercent,
      [&] {
        if (!show) return;
        frame = imageOf(show->surfaces().compose());
        if (direct) direct->put(frame);
        for (auto& screen : screens) screen->repaint();
      },
      [&] {
        for (auto& screen : screens) {
          if (screen->inputSeen()) return true;
          if (!screen->isVisible()) windowClosed = true;
        }
        if (windowClosed) return true;
        // Nothing keeps what is drawn into a window that is not ours: after it was covered,
        // the held picture comes back within a moment.
        if (direct && sinceRefresh.elapsed() >= kRefreshMilliseconds && !frame.isNull()) {
          sinceRefresh.restart();
          direct->put(frame);
        }
        if (wantedSize && resizedTo.isEmpty() && sizeCheck.elapsed() >= kSizeCheckMilliseconds) {
          sizeCheck.restart();
          const QSize now = wantedSize();
          if (!now.isEmpty() && now != size) resizedTo = now;
        }
        return !resizedTo.isEmpty();
      });
  if (started) {
    std::vector<QWidget*> windows;
    for (auto& screen : screens) windows.push_back(screen.get());
    // Once the first picture is on the screen.
    QTimer::singleShot(0, [&, windows] { started(windows, frame); });
  }

  // The music starts once the first picture is on the screen, so loading a song never delays
  // it, and goes on from song to song while the show runs, whatever its size.
  QtMediaControl control;
  ShowMusic music(settings->songs, media, control);
  QElapsedTimer musicTime;
  musicTime.start();
  std::size_t musicProblemsSaid = 0;
  const auto sayMusicProblems = [&] {
    for (; musicProblemsSaid < music.problems().size(); ++musicProblemsSaid) {
      complain(music.problems()[musicProblemsSaid]);
    }
  };
  QTimer musicPoll;
  QObject::connect(&musicPoll, &QTimer::timeout, &musicPoll, [&] {
    music.poll(static_cast<double>(musicTime.elapsed()) / 1000.0);
    sayMusicProblems();
  });
  // Tied to the poll timer, so it cannot fire after this show has returned.
  QTimer::singleShot(0, &musicPoll, [&] {
    if (clock.stopRequested()) return;
    music.start(static_cast<double>(musicTime.elapsed()) / 1000.0);
    sayMusicProblems();
    musicPoll.start(kMusicPollMilliseconds);
  });

  std::optional<int> resumeAt;
  for (;;) {
    ScreenComposer composer(*settings, size.width(), size.height());
    PackagePictures pictures(*settings, media, composer);
    Show running(*settings, pictures, clock, random, size.width(), size.height());
    if (resumeAt) running.startAt(*resumeAt);
    show = &running;
    running.run();
    show = nullptr;
    for (const std::string& problem : running.log().problems) complain(problem);
    if (resizedTo.isEmpty() || gStopSignal != 0 || windowClosed) break;
    // Laid out again for the new size, going on with the picture that was on the screen.
    size = resizedTo;
    resizedTo = QSize();
    if (!running.log().images.empty()) resumeAt = running.log().images.back();
  }
  musicPoll.stop();
  music.stop();
  return 0;
}
