// The show in a real window (offscreen): a full-screen show puts the first picture on the
// screen and ends on a key press, a mouse click or a mouse move beyond a few pixels — but not
// on a small nudge of the mouse. A windowed show follows its window's size once the size is
// still, and a song that is slow to load never holds up the pictures or starts an event loop
// of its own.

#include "player/screen_show.h"

#include <gtest/gtest.h>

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

// Counts the pictures that reach a window, and calls `onPaint` after each.
class PaintCount : public QObject {
 public:
  int count = 0;
  std::function<void()> onPaint;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    ++count;
    if (onPaint) onPaint();
    return false;
  }
};

// Frames a show draws after a mouse nudge before the test ends it: enough to be well into the
// transition to the second picture.
constexpr int kFramesAfterNudge = 20;

// A show a test ends on an event is ended after this long in any case, so that a show that never
// sees the event fails instead of running on.
constexpr int kTestEndsAfterMs = 60000;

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
    PaintCount paints;
    const int status =
        runScreenShow(saver, *package, PlayerRequest{},
                      [&](const std::vector<QWidget*>& windows, const QImage& frame) {
                        ASSERT_FALSE(windows.empty());
                        shown = frame.size();
                        centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
                        QWidget* window = windows.front();
                        window->installEventFilter(&paints);
                        // However it goes, the test ends.
                        QTimer::singleShot(kTestEndsAfterMs, window, [window] { window->close(); });
                        input.give(window);
                      });
    EXPECT_EQ(status, 0) << input.name;
    EXPECT_FALSE(shown.isEmpty()) << input.name;
    EXPECT_EQ(centre, QColor(255, 0, 0)) << input.name;
    // Ended at once, with the first picture: after the input no more than the frame already on
    // its way and a repaint reached the screen, where the transition to the second picture
    // draws dozens.
    EXPECT_LE(paints.count, 2) << input.name;
  }
}

TEST(ScreenShowTest, ANudgeOfTheMouseDoesNotEndTheShow) {
  TempRoot root;
  const std::string saver = redAndGreen(root);
  const Result<PackageReader> package = PackageReader::openScreenSaver(saver);
  ASSERT_TRUE(package.ok()) << package.message();
  QWidget* window = nullptr;
  PaintCount paints;
  bool keyGiven = false;
  const int status = runScreenShow(
      saver, *package, PlayerRequest{}, [&](const std::vector<QWidget*>& windows, const QImage&) {
        window = windows.front();
        window->installEventFilter(&paints);
        QTest::mouseMove(window, QPoint(100, 100));
        QTest::mouseMove(window, QPoint(104, 97));
        // Once the show has gone on to draw a good many frames, a real key ends it.
        paints.onPaint = [&] {
          if (paints.count != kFramesAfterNudge) return;
          QTimer::singleShot(0, window, [&] {
            keyGiven = true;
            QTest::keyClick(window, Qt::Key_Escape);
          });
        };
        // However it goes, the test ends.
        QTimer::singleShot(kTestEndsAfterMs, window,
                           [window] { QTest::keyClick(window, Qt::Key_Escape); });
      });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(keyGiven) << "the show ended before the key, after " << paints.count << " frames";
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
        QTimer::singleShot(kTestEndsAfterMs, window, [window] { window->close(); });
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
        QTimer::singleShot(kTestEndsAfterMs, window, [window] { window->close(); });
      });
  watch.stop();
  dragging.stop();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frameSizes, (std::set<std::pair<int, int>>{{800, 600}, {400, 300}}))
      << "the show was laid out for a size the window only passed through";
}

// What happened to the song of a show, kept by the test: the show owns its control and
// destroys it when it ends. Moments are numbered in the order they came.
struct SongLog {
  int moments = 0;
  int begunAt = -1;
  int answeredAt = -1;
  int ranAt = -1;
  int paintsWhileLoading = 0;
  int runs = 0;
  int deepestLoop = 0;
};

// A control whose song answers only once a number of pictures have reached the screen after it
// was given, the way a slow disk or a busy decoder answers late: a show that held up its
// pictures until the song was ready would never get it. It never loads by waiting, and it notes
// how deep in event loops every call to it and its own answer came. Once the song runs, the
// control asks the show to end.
class LateControl : public MediaControl {
 public:
  static constexpr int kPaintsBeforeAnswer = 10;

  LateControl(PaintCount& paints, SongLog& log, std::function<void()> ranOut)
      : paints_(paints), log_(log), ranOut_(std::move(ranOut)) {}
  ~LateControl() override { paints_.onPaint = nullptr; }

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
    log_.ranAt = ++log_.moments;
    playing_ = true;
    QTimer::singleShot(0, &answers_, ranOut_);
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
    log_.begunAt = ++log_.moments;
    loadState_ = LoadState::Loading;
    const int paintsAtBegin = paints_.count;
    paints_.onPaint = [this, paintsAtBegin] {
      if (loadState_ != LoadState::Loading) return;
      log_.paintsWhileLoading = paints_.count - paintsAtBegin;
      if (log_.paintsWhileLoading != kPaintsBeforeAnswer) return;
      QTimer::singleShot(0, &answers_, [this] {
        noteDepth();
        log_.answeredAt = ++log_.moments;
        loadState_ = LoadState::Ready;
      });
    };
  }
  void noteDepth() {
    log_.deepestLoop = std::max(log_.deepestLoop, QThread::currentThread()->loopLevel());
  }

  PaintCount& paints_;
  SongLog& log_;
  std::function<void()> ranOut_;
  QObject answers_;
  bool playing_ = false;
};

TEST(ScreenShowTest, ASongThatIsSlowToLoadNeitherStallsThePicturesNorNestsAnEventLoop) {
  TempRoot root;
  const std::string saver = redAndGreen(root, wavBytes(0.5));
  const Result<PackageReader> package = PackageReader::openScreenSaver(saver);
  ASSERT_TRUE(package.ok()) << package.message();
  SongLog song;
  bool made = false;
  PaintCount paints;
  QWidget* window = nullptr;
  const auto end = [&window] {
    if (window != nullptr) QTest::keyClick(window, Qt::Key_Escape);
  };
  const int outerLoop = QThread::currentThread()->loopLevel();
  const int status = runScreenShow(
      saver, *package, PlayerRequest{},
      [&](const std::vector<QWidget*>& windows, const QImage&) {
        window = windows.front();
        window->installEventFilter(&paints);
        // However it goes, the test ends.
        QTimer::singleShot(kTestEndsAfterMs, window, end);
      },
      [&] {
        made = true;
        return std::make_unique<LateControl>(paints, song, end);
      });
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(made) << "the show did not use the control it was given";
  ASSERT_GE(song.begunAt, 0) << "the song was never given to the control";
  // While the song loaded the pictures kept coming: the song answers only after that many.
  ASSERT_GE(song.answeredAt, 0) << "the pictures stood still while the song loaded: "
                                << song.paintsWhileLoading << " reached the screen";
  EXPECT_EQ(song.runs, 1);
  EXPECT_GT(song.ranAt, song.answeredAt);
  EXPECT_EQ(song.deepestLoop, outerLoop) << "an event loop ran inside the show's own";
}

}  // namespace
