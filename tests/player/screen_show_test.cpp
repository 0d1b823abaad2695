// The show in a real window (offscreen): a full-screen show puts the first picture on the
// screen and ends on a key press, a mouse click or a mouse move beyond a few pixels — but not
// on a small nudge of the mouse. A windowed show follows its window's size once the size is
// still, and a song that is slow to load never holds up the pictures or starts an event loop
// of its own.

#include "player/screen_show.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "player/player_arguments.h"

#include "formats/project_file.h"
#include "model/screen_saver_project.h"
#include "platform/system/local_file_system.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/song_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// A screen saver of two pictures, red then green, each for a second; with `song`, that song too.
std::string redAndGreen(const TempRoot& root, const std::string& song = {}) {
  ScreenSaverProject project;
  const std::string red = root.file("media/red.bmp");
  const std::string green = root.file("media/green.bmp");
  writeFile(red, solidBmp(64, 48, 255, 0, 0));
  writeFile(green, solidBmp(64, 48, 0, 255, 0));
  project.addImage(red);
  project.addImage(green);
  if (!song.empty()) {
    const std::string path = root.file("media/tune.wav");
    writeFile(path, song);
    project.addMusic(path);
  }
  project.DisplayOrder = 1;
  project.IntervalScroll = 99;
  project.Phrases = {""};
  std::filesystem::create_directories(root.file("Project"));
  LocalFileSystem files;
  EXPECT_TRUE(writeProjectFile(files, root.file("Project/two.QVX"), project).ok());
  const std::string output = root.file("out/Two.exe");
  std::filesystem::create_directories(root.file("out"));
  const Finished built =
      runProgram(root, {NIMBOSS_PROGRAM, "build", root.file("Project/two.QVX"), "-o", output});
  EXPECT_EQ(built.exitCode, 0) << built.err;
  return output;
}

struct Input {
  const char* name;
  std::function<void(QWidget*)> give;
};

TEST(ScreenShowTest, FullScreenShowsTheFirstPictureAndEndsOnInput) {
  TempRoot root;
  const std::string saver = redAndGreen(root);
  const Result<PackageReader> package = PackageReader::openScreenSaver(saver);
  ASSERT_TRUE(package.ok()) << package.message();

  const std::vector<Input> inputs = {
      {"a key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }},
      {"a click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }},
      {"a mouse move",
       [](QWidget* w) {
         QTest::mouseMove(w, QPoint(100, 100));
         QTest::mouseMove(w, QPoint(103, 102));  // a nudge: the show goes on
         QTest::mouseMove(w, QPoint(130, 100));
       }},
  };
  for (const Input& input : inputs) {
    QColor centre;
    QSize shown;
    QElapsedTimer timer;
    timer.start();
    const int status =
        runScreenShow(saver, *package, PlayerRequest{},
                      [&](const std::vector<QWidget*>& windows, const QImage& frame) {
                        ASSERT_FALSE(windows.empty());
                        shown = frame.size();
                        centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
                        input.give(windows.front());
                      });
    EXPECT_EQ(status, 0) << input.name;
    EXPECT_FALSE(shown.isEmpty()) << input.name;
    EXPECT_EQ(centre, QColor(255, 0, 0)) << input.name;
    // Ended at once, not after the picture's second or at the end of a show.
    EXPECT_LT(timer.elapsed(), 900) << input.name;
  }
}

TEST(ScreenShowTest, ANudgeOfTheMouseDoesNotEndTheShow) {
  TempRoot root;
  const std::string saver = redAndGreen(root);
  const Result<PackageReader> package = PackageReader::openScreenSaver(saver);
  ASSERT_TRUE(package.ok()) << package.message();
  QWidget* window = nullptr;
  QElapsedTimer timer;
  timer.start();
  const int status = runScreenShow(
      saver, *package, PlayerRequest{}, [&](const std::vector<QWidget*>& windows, const QImage&) {
        window = windows.front();
        QTest::mouseMove(window, QPoint(100, 100));
        QTest::mouseMove(window, QPoint(104, 97));
        // Later, a real key ends it.
        QTimer::singleShot(1500, [&] { QTest::keyClick(window, Qt::Key_Escape); });
      });
  EXPECT_EQ(status, 0);
  EXPECT_GE(timer.elapsed(), 1400);
}

// A show in an ordinary window follows the window's size: once the window is resized while the
// second picture is up, the frames take the new size and the show goes on with that picture.
TEST(ScreenShowTest, AWindowedShowIsLaidOutAgainForItsNewSize) {
  TempRoot root;
  const std::string saver = redAndGreen(root);
  const Result<PackageReader> package = PackageReader::openScreenSaver(saver);
  ASSERT_TRUE(package.ok()) << package.message();
  PlayerRequest request;
  request.mode = PlayerMode::Window;
  const QSize newSize(320, 200);
  QSize firstSize;
  QSize resizedFrame;
  QColor resizedCentre;
  QTimer watch;
  const int status = runScreenShow(
      saver, *package, request, [&](const std::vector<QWidget*>& windows, const QImage& frame) {
        firstSize = frame.size();
        QWidget* window = windows.front();
        const QImage* latest = &frame;
        QObject::connect(&watch, &QTimer::timeout, [&, window, latest] {
          const QColor centre = latest->pixelColor(latest->width() / 2, latest->height() / 2);
          if (window->size() != newSize && centre == QColor(0, 255, 0)) window->resize(newSize);
          if (latest->size() == newSize) {
            resizedFrame = latest->size();
            resizedCentre = centre;
            window->close();
          }
        });
        watch.start(20);
        // However it goes, the test ends.
        QTimer::singleShot(8000, window, [window] { window->close(); });
      });
  watch.stop();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(firstSize, QSize(800, 600));
  EXPECT_EQ(resizedFrame, newSize);
  EXPECT_EQ(resizedCentre, QColor(0, 255, 0)) << "the show did not go on with the green picture";
}

// While a window is being dragged to a new size, the show is not laid out again at every step:
// only the size it comes to rest at is ever drawn at; the steps on the way show the picture
// scaled.
TEST(ScreenShowTest, AWindowBeingResizedIsLaidOutOnceItsSizeIsStill) {
  TempRoot root;
  const std::string saver = redAndGreen(root);
  const Result<PackageReader> package = PackageReader::openScreenSaver(saver);
  ASSERT_TRUE(package.ok()) << package.message();
  PlayerRequest request;
  request.mode = PlayerMode::Window;
  // A drag: a new size every 80 ms, each shorter than the wait for a still size.
  const std::vector<QSize> drag = {{640, 480}, {600, 450}, {560, 420}, {520, 390},
                                   {480, 360}, {440, 330}, {400, 300}};
  std::set<std::pair<int, int>> frameSizes;
  QTimer watch;
  QTimer dragging;
  const int status = runScreenShow(
      saver, *package, request, [&](const std::vector<QWidget*>& windows, const QImage& frame) {
        QWidget* window = windows.front();
        const QImage* latest = &frame;
        QObject::connect(&watch, &QTimer::timeout, [&, window, latest] {
          frameSizes.insert({latest->width(), latest->height()});
          if (latest->size() == drag.back()) window->close();
        });
        watch.start(5);
        std::size_t step = 0;
        QObject::connect(&dragging, &QTimer::timeout, [&, window, step]() mutable {
          if (step < drag.size()) window->resize(drag[step++]);
        });
        dragging.start(80);
        QTimer::singleShot(8000, window, [window] { window->close(); });
      });
  watch.stop();
  dragging.stop();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frameSizes, (std::set<std::pair<int, int>>{{800, 600}, {400, 300}}))
      << "the show was laid out for a size the window only passed through";
}

// What happened to the song of a show, kept by the test: the show owns its control and
// destroys it when it ends.
struct SongLog {
  qint64 begunAt = -1;
  qint64 answeredAt = -1;
  qint64 ranAt = -1;
  int runs = 0;
  int deepestLoop = 0;
};

// A control whose song answers only a while after it was given, the way a slow disk or a busy
// decoder does. It never loads by waiting, and it notes how deep in event loops every call to
// it and its own answer came.
class LateControl : public MediaControl {
 public:
  static constexpr int kAnswerMs = 2500;

  LateControl(const QElapsedTimer& clock, SongLog& log) : clock_(clock), log_(log) {}

  bool RenderFile(const std::string&) override { return loadedByWaiting(); }
  bool RenderBytes(std::string, std::string_view) override { return loadedByWaiting(); }
  void beginRenderFile(const std::string&) override { begin(); }
  void beginRenderBytes(std::string, std::string_view) override { begin(); }
  void beginRenderFilePart(const std::string&, std::uint64_t, std::uint64_t,
                           std::string_view) override {
    begin();
  }
  void Run() override {
    noteDepth();
    if (loadState_ != LoadState::Ready) return;
    ++log_.runs;
    log_.ranAt = clock_.elapsed();
    playing_ = true;
  }
  void Stop() override { playing_ = false; }
  bool playing() const override { return playing_; }
  std::optional<double> StopTime() const override { return 60.0; }
  double CurrentPosition() const override { return 0; }
  void setCurrentPosition(double) override {}

 private:
  bool loadedByWaiting() {
    ADD_FAILURE() << "the show loaded a song by waiting for it";
    return false;
  }
  void begin() {
    noteDepth();
    log_.begunAt = clock_.elapsed();
    loadState_ = LoadState::Loading;
    QTimer::singleShot(kAnswerMs, &answers_, [this] {
      noteDepth();
      log_.answeredAt = clock_.elapsed();
      loadState_ = LoadState::Ready;
    });
  }
  void noteDepth() {
    log_.deepestLoop = std::max(log_.deepestLoop, QThread::currentThread()->loopLevel());
  }

  const QElapsedTimer& clock_;
  SongLog& log_;
  QObject answers_;
  bool playing_ = false;
};

// Counts the pictures that reach a window, with the time each came.
class PaintTimes : public QObject {
 public:
  explicit PaintTimes(const QElapsedTimer& clock) : clock_(clock) {}
  std::vector<qint64> times;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) times.push_back(clock_.elapsed());
    return false;
  }

 private:
  const QElapsedTimer& clock_;
};

TEST(ScreenShowTest, ASongThatIsSlowToLoadNeitherStallsThePicturesNorNestsAnEventLoop) {
  TempRoot root;
  const std::string saver = redAndGreen(root, wavBytes(0.5));
  const Result<PackageReader> package = PackageReader::openScreenSaver(saver);
  ASSERT_TRUE(package.ok()) << package.message();
  QElapsedTimer clock;
  clock.start();
  SongLog song;
  bool made = false;
  PaintTimes paints(clock);
  const int outerLoop = QThread::currentThread()->loopLevel();
  const int status = runScreenShow(
      saver, *package, PlayerRequest{},
      [&](const std::vector<QWidget*>& windows, const QImage&) {
        QWidget* window = windows.front();
        window->installEventFilter(&paints);
        // Well after the song has answered and started, a key ends the show.
        QTimer::singleShot(LateControl::kAnswerMs + 1500, window,
                           [window] { QTest::keyClick(window, Qt::Key_Escape); });
      },
      [&] {
        made = true;
        return std::make_unique<LateControl>(clock, song);
      });
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(made) << "the show did not use the control it was given";
  ASSERT_GE(song.begunAt, 0) << "the song was never given to the control";
  ASSERT_GE(song.answeredAt, 0);
  EXPECT_EQ(song.runs, 1);
  EXPECT_GE(song.ranAt, song.answeredAt);
  EXPECT_EQ(song.deepestLoop, outerLoop) << "an event loop ran inside the show's own";

  // While the song loaded the pictures kept coming: the transition's frames, and no pause near
  // the whole loading time, which is what a show waiting for its song would show. The margin
  // over a picture's second is for a busy machine; the event-loop depth above is the exact part.
  std::vector<qint64> during;
  for (const qint64 at : paints.times) {
    if (at >= song.begunAt && at <= song.answeredAt) during.push_back(at);
  }
  ASSERT_GE(during.size(), 10u) << "hardly any pictures reached the screen while the song loaded";
  qint64 longestGap = during.front() - song.begunAt;
  for (std::size_t i = 1; i < during.size(); ++i) {
    longestGap = std::max(longestGap, during[i] - during[i - 1]);
  }
  longestGap = std::max(longestGap, song.answeredAt - during.back());
  EXPECT_LT(longestGap, LateControl::kAnswerMs - 500)
      << "the pictures stood still while the song loaded";
}

}  // namespace
