// The music of a show: built screen savers (packed, and of paths) with songs made in the test,
// played by the real playback layer (no sound device needed): the songs follow one another in
// their order, start again after the last, and a song that cannot be played is skipped once
// and named once. A scripted control covers a song that never starts and a show with no
// playable song at all.

#include "player/show_music.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <filesystem>
#include <map>
#include <ostream>

#include "formats/project_file.h"
#include "model/screen_saver_project.h"
#include "platform/media/qt_media_control.h"
#include "platform/system/local_file_system.h"
#include "platform/system/system_paths.h"
#include "tests/support/bmp_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/song_fixture.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

enum class Form { Packed, Paths };

void PrintTo(Form form, std::ostream* out) {
  *out << (form == Form::Paths ? "paths" : "packed");
}

struct Song {
  std::string name;
  std::string bytes;
};

// Builds a screen saver of one picture and `songs` with the command-line tool.
std::string buildSaver(const TempRoot& root, const std::vector<Song>& songs, Form form) {
  ScreenSaverProject project;
  const std::string picture = root.file("media/red.bmp");
  writeFile(picture, solidBmp(16, 12, 255, 0, 0));
  project.addImage(picture);
  for (const Song& song : songs) {
    const std::string path = root.file("media/" + song.name);
    writeFile(path, song.bytes);
    project.addMusic(path);
  }
  project.Phrases = {""};
  fs::create_directories(root.file("Project"));
  LocalFileSystem files;
  EXPECT_TRUE(writeProjectFile(files, root.file("Project/tunes.QVX"), project).ok());
  if (form == Form::Paths) {
    const Finished built = runProgram(
        root, {NIMBOSS_PROGRAM, "build", root.file("Project/tunes.QVX"), "--install", "Tunes"});
    EXPECT_EQ(built.exitCode, 0) << built.err;
    return SystemPaths::fromEnvironment().systemFolder() + "Tunes.Scr";
  }
  const std::string output = root.file("out/Tunes.exe");
  fs::create_directories(root.file("out"));
  const Finished built =
      runProgram(root, {NIMBOSS_PROGRAM, "build", root.file("Project/tunes.QVX"), "-o", output});
  EXPECT_EQ(built.exitCode, 0) << built.err;
  return output;
}

double secondsOf(const QElapsedTimer& timer) {
  return static_cast<double>(timer.elapsed()) / 1000.0;
}

// Polls the music the way the screen show does until `enough` songs have started or the
// limit has passed; like the show, it lets events run every few milliseconds (a song loads
// while they run). Returns how many event loops deep a timer of the test was ever run: the
// music must never run one of its own inside the show's.
int playUntil(ShowMusic& music, std::size_t enough, int limitMs) {
  int deepestLoop = QThread::currentThread()->loopLevel();
  QTimer observer;
  QObject::connect(&observer, &QTimer::timeout, [&] {
    deepestLoop = std::max(deepestLoop, QThread::currentThread()->loopLevel());
  });
  observer.start(1);
  QElapsedTimer timer;
  timer.start();
  music.start(secondsOf(timer));
  while (music.played().size() < enough && timer.elapsed() < limitMs) {
    QCoreApplication::processEvents();
    QThread::msleep(4);
    music.poll(secondsOf(timer));
  }
  music.stop();
  return deepestLoop;
}

class ShowMusicTest : public ::testing::TestWithParam<Form> {};

TEST_P(ShowMusicTest, SongsPlayInTurnLoopAndSkipOneThatCannotPlay) {
  TempRoot root;
  // The middle song has a song's name and no song inside.
  const std::string saver = buildSaver(root,
                                       {{"one.wav", wavBytes(0.6)},
                                        {"two.wav", std::string(3000, 'x')},
                                        {"three.wav", wavBytes(0.6)}},
                                       GetParam());
  const Result<PackageReader> package = PackageReader::openScreenSaver(saver);
  ASSERT_TRUE(package.ok()) << package.message();
  ASSERT_EQ(package->form(),
            GetParam() == Form::Paths ? SettingsForm::Paths : SettingsForm::Packaged);
  const MediaStore media = MediaStore::of(saver, *package);
  std::vector<PackageItem> songs(package->items().begin() + 1, package->items().end());
  ASSERT_EQ(songs.size(), 3u);

  QtMediaControl control;
  ShowMusic music(songs, media, control);
  const int outerLoop = QThread::currentThread()->loopLevel();
  EXPECT_EQ(playUntil(music, 4, 60000), outerLoop) << "the music ran an event loop of its own";

  ASSERT_GE(music.played().size(), 4u) << "the songs did not follow one another";
  EXPECT_EQ(std::vector<int>(music.played().begin(), music.played().begin() + 4),
            (std::vector<int>{0, 2, 0, 2}));
  EXPECT_FALSE(music.silent());
  ASSERT_EQ(music.problems().size(), 1u) << "the broken song is named once";
  EXPECT_NE(music.problems().front().find("song 2"), std::string::npos) << music.problems().front();
  if (GetParam() == Form::Paths) {
    EXPECT_NE(music.problems().front().find("two.wav"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ShowMusicTest, ::testing::Values(Form::Packed, Form::Paths),
                         [](const ::testing::TestParamInfo<Form>& param) {
                           return param.param == Form::Paths ? "Paths" : "Packed";
                         });

// A control whose songs are scripted by their bytes: "song" renders, anything else does not;
// a rendered song plays only while the test says so.
class ScriptedControl : public MediaControl {
 public:
  bool RenderFile(const std::string&) override { return false; }
  bool RenderBytes(std::string bytes, std::string_view) override {
    rendered.push_back(bytes);
    return bytes.rfind("song", 0) == 0;
  }
  void Run() override { ++runs; }
  void Stop() override { playingNow = false; }
  bool playing() const override { return playingNow; }
  std::optional<double> StopTime() const override { return 1.0; }
  double CurrentPosition() const override { return 0; }
  void setCurrentPosition(double) override {}

  std::vector<std::string> rendered;
  int runs = 0;
  bool playingNow = false;
};

// Packs `songs` into a plain file laid out as a media pack, with items pointing into it.
struct Pack {
  Pack(const TempRoot& root, const std::vector<std::string>& songs)
      : file(root.file("pack.bin")), media(file, SettingsForm::Packaged, 0) {
    std::string bytes;
    for (const std::string& song : songs) {
      PackageItem item;
      item.extension = "mp3";
      item.offset = bytes.size();
      item.length = song.size();
      items.push_back(item);
      bytes += song;
    }
    writeFile(file, bytes);
  }
  std::string file;
  MediaStore media;
  std::vector<PackageItem> items;
};

TEST(ShowMusicScriptedTest, ASongThatNeverStartsIsSkippedAfterTheLimit) {
  TempRoot root;
  const Pack pack(root, {"song-a", "song-b"});
  ScriptedControl control;
  ShowMusic music(pack.items, pack.media, control);
  music.start(0);
  ASSERT_EQ(music.played(), (std::vector<int>{0}));
  // Song 1 never plays: it is given the limit, then song 2 follows.
  music.poll(ShowMusic::kStartLimitSeconds - 0.5);
  EXPECT_EQ(music.played(), (std::vector<int>{0}));
  music.poll(ShowMusic::kStartLimitSeconds + 0.1);
  EXPECT_EQ(music.played(), (std::vector<int>{0, 1}));
  ASSERT_EQ(music.problems().size(), 1u);
  EXPECT_NE(music.problems().front().find("did not start"), std::string::npos);
  // Song 2 plays and ends; song 1 is not tried again, song 2 starts once more.
  control.playingNow = true;
  music.poll(5);
  control.playingNow = false;
  music.poll(6);
  EXPECT_EQ(music.played(), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(control.rendered.size(), 3u);
}

TEST(ShowMusicScriptedTest, WithNoPlayableSongTheShowIsSilentAndSaysSoOnce) {
  TempRoot root;
  const Pack pack(root, {"noise", "static"});
  ScriptedControl control;
  ShowMusic music(pack.items, pack.media, control);
  music.start(0);
  for (double now = 1; now < 20; now += 1) music.poll(now);
  EXPECT_TRUE(music.silent());
  EXPECT_TRUE(music.played().empty());
  EXPECT_EQ(control.runs, 0);
  // Each song is tried once, named once, and the silence is said once.
  EXPECT_EQ(control.rendered.size(), 2u);
  ASSERT_EQ(music.problems().size(), 3u);
  EXPECT_NE(music.problems().back().find("no music"), std::string::npos);
}

TEST(ShowMusicScriptedTest, APackCutShortSkipsTheSongsItCannotRead) {
  TempRoot root;
  Pack pack(root, {"song-a", "song-b"});
  pack.items[1].length = 1000;  // beyond the end of the file
  ScriptedControl control;
  ShowMusic music(pack.items, pack.media, control);
  music.start(0);
  control.playingNow = true;
  music.poll(1);
  control.playingNow = false;
  music.poll(2);
  EXPECT_EQ(music.played(), (std::vector<int>{0, 0}));
  ASSERT_EQ(music.problems().size(), 1u);
  EXPECT_NE(music.problems().front().find("song 2"), std::string::npos);
}

}  // namespace
