// The show in a real window (offscreen): a full-screen show puts the first picture on the
// screen and ends on a key press, a mouse click or a mouse move beyond a few pixels — but not
// on a small nudge of the mouse.

#include "player/screen_show.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "player/player_arguments.h"

#include "editor/core/devovi_vuviv_project.h"
#include "editor/project/project_file.h"
#include "platform/system/local_file_system.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

// A screen saver of two pictures, red then green, each for a second.
std::string redAndGreen(const TempRoot& root) {
  DevoviVuvivProject project;
  const std::string red = root.file("media/red.bmp");
  const std::string green = root.file("media/green.bmp");
  writeFile(red, solidBmp(64, 48, 255, 0, 0));
  writeFile(green, solidBmp(64, 48, 0, 255, 0));
  project.addImage(red);
  project.addImage(green);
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

}  // namespace
