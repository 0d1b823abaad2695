// The player run as a user, a script and xscreensaver run it, on screen savers that the builder
// makes in the test (packaged, and installed with paths): the pictures in their order with
// their captions and masks, the transitions and text effects between them, random order,
// install mode with missing files, broken packages, and the export of the media.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/composition.h"
#include "engine/effect_surfaces.h"
#include "formats/project_file.h"
#include "model/screen_saver_project.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/raster/text_painter.h"
#include "platform/system/local_file_system.h"
#include "platform/system/system_paths.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  const char* name;
  int width;
  int height;
  QColor colour;
  std::string caption;
  int mask;
};

// Pictures smaller than 320 x 240, so the player shows them at their own size in the middle.
const std::vector<Picture> kPictures = {
    {"red.bmp", 64, 48, QColor(255, 0, 0), "Alpha", 0},
    {"green.bmp", 48, 64, QColor(0, 255, 0), "", 0},
    {"blue.bmp", 100, 50, QColor(0, 0, 255), "Gamma", 0},
    {"yellow.bmp", 60, 60, QColor(255, 255, 0), "", 0},
};

struct Options {
  std::vector<Picture> pictures = {kPictures[0], kPictures[1], kPictures[2]};
  int order = 1;  // 1 sequence, 2 random
  std::vector<std::size_t> transitions = {3, 27};
  std::vector<std::size_t> textEffects = {0, 1, 2, 3, 4, 5, 6};
  std::string displayEvery = "2";
  std::vector<std::string> phrases = {"Hello", "", "World"};
  bool noExport = false;
  BackgroundKind background = BackgroundKind::SolidColour;
  Colour gradientFrom = kBlue;
};

class PlayerTest : public ::testing::Test {
 protected:
  // Writes the pictures and a project and builds it with the command-line tool, packaged
  // (into `output`) or installed (returned: the installed file).
  std::string make(const Options& options, bool install, const std::string& name = "Sea") {
    ScreenSaverProject project;
    pictures.clear();
    for (const Picture& p : options.pictures) {
      const std::string path = root.file("media/" + std::string(p.name));
      writeFile(path, solidBmp(p.width, p.height, static_cast<unsigned char>(p.colour.red()),
                               static_cast<unsigned char>(p.colour.green()),
                               static_cast<unsigned char>(p.colour.blue())));
      project.addImage(path);
      pictures.push_back(path);
    }
    for (std::size_t i = 0; i < options.pictures.size(); ++i) {
      project.setImageSettings(static_cast<std::int32_t>(i + 1), options.pictures[i].caption,
                               kBottomRight, options.pictures[i].mask);
    }
    project.DisplayOrder = options.order;
    project.IntervalScroll = 99;  // one second
    project.PeriodScroll = 200;   // 100 %
    project.SelectedTransitions.assign(project.SelectedTransitions.size(), false);
    for (std::size_t row : options.transitions) project.SelectedTransitions[row] = true;
    project.SelectedTextEffects.assign(project.SelectedTextEffects.size(), false);
    for (std::size_t index : options.textEffects) project.SelectedTextEffects[index] = true;
    project.DisplayEvery = options.displayEvery;
    project.Phrases = options.phrases;
    project.NoExport = options.noExport;
    project.Background = options.background;
    project.GradientFromColor = options.gradientFrom;
    const std::string projectPath = root.file("Project/sea.QVX");
    fs::create_directories(root.file("Project"));
    LocalFileSystem files;
    EXPECT_TRUE(writeProjectFile(files, projectPath, project).ok());

    if (install) {
      const Finished built =
          runProgram(root, {NIMBOSS_PROGRAM, "build", projectPath, "--install", name, "--replace"});
      EXPECT_EQ(built.exitCode, 0) << built.err;
      return SystemPaths::fromEnvironment().systemFolder() + name + ".Scr";
    }
    const std::string output = root.file("out/" + name + ".exe");
    fs::create_directories(root.file("out"));
    const Finished built = runProgram(root, {NIMBOSS_PROGRAM, "build", projectPath, "-o", output});
    EXPECT_EQ(built.exitCode, 0) << built.err;
    return output;
  }

  struct Run {
    Finished finished;
    QJsonObject stats;
    std::vector<QImage> frames;
  };

  Run play(const std::string& saver, const std::string& seconds, const std::string& size,
           const std::string& seed = "7", bool keepFrames = true) {
    const std::string frames = root.file("frames-" + std::to_string(runs++));
    std::vector<std::string> args = {saver, "--seconds", seconds, "--size",
                                     size,  "--seed",    seed,    "--stats"};
    if (keepFrames) {
      args.push_back("--frames");
      args.push_back(frames);
    }
    Run run;
    run.finished = runProgram(root, args);
    run.stats = QJsonDocument::fromJson(QByteArray::fromStdString(run.finished.out)).object();
    if (keepFrames && fs::exists(frames)) {
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(frames)) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) run.frames.emplace_back(QString::fromStdString(file));
    }
    return run;
  }

  TempRoot root;
  std::vector<std::string> pictures;
  int runs = 0;
};

std::vector<int> intsOf(const QJsonValue& value) {
  std::vector<int> out;
  for (const QJsonValue& v : value.toArray()) out.push_back(v.toInt());
  return out;
}

std::vector<std::string> textsOf(const QJsonValue& value, const char* field = nullptr) {
  std::vector<std::string> out;
  for (const QJsonValue& v : value.toArray()) {
    out.push_back((field ? v.toObject().value(field) : v).toString().toStdString());
  }
  return out;
}

// Which picture a frame shows in its middle: the index of the pure colour there, -1 for none
// (a frame in the middle of a blend, or background).
int pictureAt(const QImage& frame) {
  const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    if (centre == kPictures[i].colour) return static_cast<int>(i);
  }
  return -1;
}

// The pictures the frames show, in order, each run of equal frames counted once.
std::vector<int> picturesShown(const std::vector<QImage>& frames) {
  std::vector<int> shown;
  for (const QImage& frame : frames) {
    const int picture = pictureAt(frame);
    if (picture >= 0 && (shown.empty() || shown.back() != picture)) shown.push_back(picture);
  }
  return shown;
}

TEST_F(PlayerTest, ShowsThePicturesInOrderWithTransitionsAndTextEffects) {
  Options options;
  // The two shortest text effects, so that a few seconds show several pictures.
  options.textEffects = {0, 4};
  const std::string saver = make(options, false);
  const Run run = play(saver, "9", "320x240");
  ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;

  const std::vector<int> images = intsOf(run.stats["images"]);
  ASSERT_GE(images.size(), 4u) << run.finished.out;
  for (std::size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i], int(i % 3) + 1) << i;

  // One transition into every picture after the first, each one of the two selected.
  const std::vector<std::string> transitions = textsOf(run.stats["transitions"]);
  EXPECT_EQ(transitions.size(), images.size() - 1);
  for (const std::string& name : transitions) {
    EXPECT_TRUE(name == "Side Wipe(4)" || name == "Fade in") << name;
  }
  // A text effect on every second picture, with the phrases in turn (the empty one skipped).
  const std::vector<std::string> phrases = textsOf(run.stats["text_effects"], "phrase");
  ASSERT_EQ(phrases.size(), images.size() / 2);
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    EXPECT_EQ(phrases[i], i % 2 == 0 ? "Hello" : "World") << i;
  }

  // The frames say the same: one PNG per frame, the pictures in the stored order.
  ASSERT_EQ(run.frames.size(), static_cast<std::size_t>(run.stats["frames"].toInt()));
  const std::vector<int> shown = picturesShown(run.frames);
  ASSERT_EQ(shown.size(), images.size());
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i] + 1, images[i]) << i;
  // The first frame is the first picture, 64 x 48 in the middle of the black background.
  const QImage& first = run.frames.front();
  EXPECT_EQ(first.size(), QSize(320, 240));
  EXPECT_EQ(first.pixelColor(128, 96), kPictures[0].colour);
  EXPECT_EQ(first.pixelColor(191, 143), kPictures[0].colour);
  EXPECT_EQ(first.pixelColor(127, 96), QColor(Qt::black));
  EXPECT_EQ(first.pixelColor(192, 143), QColor(Qt::black));
}

TEST_F(PlayerTest, WithoutTransitionsEveryPictureCutsStraightToTheNext) {
  Options options;
  options.transitions = {};
  options.displayEvery = "0";
  const Run run = play(make(options, false), "3.5", "160x120");
  ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
  EXPECT_TRUE(run.stats["transitions"].toArray().isEmpty());
  EXPECT_TRUE(run.stats["text_effects"].toArray().isEmpty());
  // Only held pictures: every frame shows a whole picture.
  ASSERT_EQ(run.frames.size(), 4u);
  for (std::size_t i = 0; i < run.frames.size(); ++i)
    EXPECT_EQ(pictureAt(run.frames[i]), int(i % 3));
}

TEST_F(PlayerTest, RandomOrderVisitsEveryPictureBeforeRepeatingOne) {
  Options options;
  options.pictures = kPictures;
  options.order = 2;
  options.transitions = {};
  options.displayEvery = "0";
  const std::string saver = make(options, false);
  std::set<std::vector<int>> orders;
  for (const char* seed : {"1", "2", "3", "4"}) {
    const Run run = play(saver, "7.5", "80x60", seed, false);
    ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
    const std::vector<int> images = intsOf(run.stats["images"]);
    ASSERT_EQ(images.size(), 8u);
    for (std::size_t round = 0; round < 2; ++round) {
      std::vector<int> visited(images.begin() + round * 4, images.begin() + round * 4 + 4);
      std::sort(visited.begin(), visited.end());
      EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4})) << "seed " << seed;
    }
    EXPECT_NE(images[3], images[4]) << "a round starts with the picture the last one ended on";
    orders.insert(images);
  }
  EXPECT_GT(orders.size(), 1u) << "every seed gave the same order";
}

// The player composes at the screen's size what the editor composes at 200 x 150: at that size
// the two must agree.
TEST_F(PlayerTest, ComposesAsTheEditorsPreviewAtThePreviewsSize) {
  struct Case {
    int mask;
    // The share of pixels that may differ: the editor's mask scan blends a few edge pixels a
    // row early, where the player samples the same shape pixel by pixel.
    double allowedShare;
    BackgroundKind background;
    int width;
    int height;
  };
  // Pictures larger than the preview fill it and the mask shows; a small one leaves the
  // gradient background around it.
  const std::vector<Case> cases = {{0, 0.0, BackgroundKind::SolidColour, 400, 300},
                                   {2, 0.01, BackgroundKind::SolidColour, 400, 300},
                                   {4, 0.01, BackgroundKind::SolidColour, 400, 300},
                                   {7, 0.01, BackgroundKind::SolidColour, 400, 300},
                                   {0, 0.0, BackgroundKind::Gradient, 100, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    SCOPED_TRACE(static_cast<int>(c.background));
    Options options;
    options.pictures = {{"big.bmp", c.width, c.height, QColor(200, 120, 40), "Alpha", c.mask}};
    options.transitions = {};
    options.background = c.background;
    const std::string saver = make(
        options, false,
        "Mask" + std::to_string(c.mask) + "-" + std::to_string(static_cast<int>(c.background)));
    const Run run = play(saver, "0.5", "200x150");
    ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
    ASSERT_FALSE(run.frames.empty());
    const QImage shown = run.frames.front().convertToFormat(QImage::Format_RGB32);

    registerProductFonts();
    PreviewScene scene;
    scene.picture = {pictures[0], c.width, c.height};
    scene.background = c.background;
    scene.gradientFromColour = options.gradientFrom;
    scene.caption = "Alpha";
    scene.captionPosition = kBottomRight;
    scene.mask = c.mask;
    EffectSurfaces surfaces;
    RecordingFrameClock clock;
    DisplayPic(scene, surfaces, surfaces.shownSurface, clock);
    const PixelImage& editor = surfaces.shownSurface.canvas();

    int differing = 0;
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; ++x) {
        const QRgb a = shown.pixel(x, y);
        const Pixel b = editor.pixel(x, y);
        const int d = std::max({std::abs(qRed(a) - int((b >> 16) & 0xFF)),
                                std::abs(qGreen(a) - int((b >> 8) & 0xFF)),
                                std::abs(qBlue(a) - int(b & 0xFF))});
        if (d > 8) ++differing;
      }
    }
    EXPECT_LE(differing, int(c.allowedShare * 200 * 150)) << differing << " pixels differ";
  }
}

TEST_F(PlayerTest, AMaskFollowsAPictureShownSmallerThanTheScreen) {
  // A 160 x 120 picture at 640 x 480 keeps its own size in the middle of the screen; every
  // mask shape leaves its corners to the background there, as it does in the preview, where
  // the picture fills the preview.
  for (const int mask : {2, 4, 7}) {
    SCOPED_TRACE(mask);
    Options options;
    options.pictures = {{"small.bmp", 160, 120, QColor(200, 120, 40), "", mask}};
    options.transitions = {};
    const std::string saver = make(options, false, "Small" + std::to_string(mask));
    const Run run = play(saver, "0.5", "640x480");
    ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
    ASSERT_FALSE(run.frames.empty());
    const QImage shown = run.frames.front().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixelColor(320, 240), QColor(200, 120, 40)) << "the middle is the picture";
    for (const QPoint corner :
         {QPoint(241, 181), QPoint(398, 181), QPoint(241, 298), QPoint(398, 298)}) {
      // Soft masks mix a little of the picture in even at the corners: background, nearly.
      const QColor seen = shown.pixelColor(corner);
      EXPECT_LT(std::max({seen.red(), seen.green(), seen.blue()}), 24)
          << "corner " << corner.x() << "," << corner.y() << " is masked to the background, not "
          << seen.name().toStdString();
    }
  }
}

TEST_F(PlayerTest, InstalledScreenSaverReadsItsPicturesFromTheirPathsAndSkipsMissingOnes) {
  Options options;
  options.transitions = {3};
  options.displayEvery = "0";
  const std::string installed = make(options, true);
  ASSERT_TRUE(fileExists(installed)) << installed;

  Run run = play(installed, "4.5", "160x120");
  ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
  EXPECT_EQ(intsOf(run.stats["images"]), (std::vector<int>{1, 2, 3}));

  // A picture that has gone is skipped, and stderr says which.
  fs::remove(pictures[1]);
  run = play(installed, "4.5", "160x120");
  ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
  EXPECT_EQ(intsOf(run.stats["images"]), (std::vector<int>{1, 3, 1}));
  EXPECT_NE(run.finished.err.find(pictures[1]), std::string::npos) << run.finished.err;

  // With none left the screen says so instead of staying black, and stderr says why.
  fs::remove(pictures[0]);
  fs::remove(pictures[2]);
  run = play(installed, "2", "160x120");
  ASSERT_EQ(run.finished.exitCode, 0) << run.finished.err;
  EXPECT_TRUE(run.stats["images"].toArray().isEmpty());
  EXPECT_NE(run.finished.err.find("none of the pictures"), std::string::npos) << run.finished.err;
  ASSERT_FALSE(run.frames.empty());
  int lit = 0;
  const QImage& screen = run.frames.front();
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) lit += qGray(screen.pixel(x, y)) > 128 ? 1 : 0;
  }
  EXPECT_GT(lit, 50) << "the message is not on the screen";
}

TEST_F(PlayerTest, ABrokenPackageFailsWithAMessage) {
  const std::string saver = make(Options{}, false);
  const std::string whole = readFile(saver);
  const std::string player = readFile(NIMBOSS_PLAYER_BINARY);
  // The image count is record 11 of the settings, which start right after the player.
  const std::size_t imageCount = player.size() + 10 * 128;
  ASSERT_EQ(whole.substr(imageCount, 3), std::string("\x01\x00"
                                                     "3",
                                                     3));
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string moreImages = whole;
  moreImages[imageCount + 2] = '9';
  std::string notANumber = whole;
  notANumber[imageCount + 2] = 'x';
  const std::vector<Case> cases = {
      {"cut short in the pack", whole.substr(0, whole.size() - 1)},
      {"cut short in the settings", whole.substr(0, player.size() + 20 * 128 + 5)},
      {"a count the file cannot hold", moreImages},
      {"a count that is no number", notANumber},
      {"never a package", player},
      {"a longer file", whole + "tail"},
  };
  for (const Case& c : cases) {
    const std::string path = root.file("broken/" + std::string(c.name));
    fs::create_directories(root.file("broken"));
    writeFile(path, c.bytes);
    fs::permissions(path, fs::perms::owner_all);
    const Run run = play(path, "1", "80x60", "7", false);
    EXPECT_EQ(run.finished.exitCode, 1) << c.name << "\n" << run.finished.err;
    EXPECT_NE(run.finished.err.find("nimboss-player: "), std::string::npos) << c.name;
    EXPECT_TRUE(run.finished.out.empty()) << c.name;
  }
}

TEST_F(PlayerTest, ExportWritesThePicturesByteForByte) {
  const std::string saver = make(Options{}, false);
  const std::string folder = root.file("exported");
  const Finished exported = runProgram(root, {saver, "--export", folder});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), pictures.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(readFile(files[i]), readFile(pictures[i])) << files[i];
    EXPECT_EQ(fs::path(files[i]).extension(), ".bmp");
  }
  // Exporting again never overwrites what is there.
  ASSERT_EQ(runProgram(root, {saver, "--export", folder}).exitCode, 0);
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(count, 2 * pictures.size());

  Options locked;
  locked.noExport = true;
  const std::string lockedSaver = make(locked, false, "Locked");
  const Finished refused = runProgram(root, {lockedSaver, "--export", root.file("nothing")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_FALSE(fs::exists(root.file("nothing")));
}

}  // namespace
