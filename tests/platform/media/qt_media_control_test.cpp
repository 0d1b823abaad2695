// The playback layer on real songs made in the test, with whatever sound device the machine
// has (none in CI): lengths, refusals, songs from memory, playing, seeking; songs packed in a
// larger file, prepared without waiting and read from their stretch of it.

#include "platform/media/qt_media_control.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cmath>

#include "editor/logic/song_check.h"
#include "platform/media/file_part_device.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/song_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// Lets the player's events run until `done` holds; false only when it still does not after a
// deadline generous enough for a busy machine.
template <class Condition>
bool waitFor(Condition done, int limitMs = 60000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < limitMs) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  return done();
}

TEST(QtMediaControlTest, LengthsOfTheThreeKindsOfSong) {
  if (!toolOnPath("lame", "lame")) GTEST_SKIP() << "lame is not on PATH";
  TempRoot root;
  std::string error;
  ASSERT_TRUE(encodeMp3(root, root.file("tagged.mp3"), 75, true, error)) << error;
  // Without its length tag the streaming service would only know the length once played.
  ASSERT_TRUE(encodeMp3(root, root.file("untagged.MP3"), 75, false, error)) << error;
  writeFile(root.file("tone.wav"), wavBytes(3));
  writeFile(root.file("tune.mid"), midiBytes(4, 2));           // 4 notes of 1 s
  writeFile(root.file("short.Mid"), midiBytes(3, 1, 400000));  // 3 notes of 0.4 s

  const struct {
    const char* name;
    double seconds;
    const char* shown;
  } cases[] = {
      {"tagged.mp3", 75, "01:15"}, {"untagged.MP3", 75, "01:15"}, {"tone.wav", 3, "00:03"},
      {"tune.mid", 4, "00:04"},    {"short.Mid", 1.2, "00:01"},
  };
  QtMediaControl control;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(acceptedSongLength(control, root.file(c.name)), std::optional<std::string>(c.shown));
    ASSERT_TRUE(control.StopTime().has_value());
    // MP3 frames and MIDI ticks do not end exactly on the second, and an MP3 without its
    // length tag also plays the encoder's padding.
    EXPECT_NEAR(*control.StopTime(), c.seconds, 0.2);
  }
}

TEST(QtMediaControlTest, RefusesWhatCannotBePlayedOrHasNoLength) {
  if (!toolOnPath("lame", "lame")) GTEST_SKIP() << "lame is not on PATH";
  TempRoot root;
  std::string error;
  ASSERT_TRUE(encodeMp3(root, root.file("whole.mp3"), 10, true, error)) << error;
  const std::string mp3 = readFile(root.file("whole.mp3"));
  std::string badHeader = wavBytes(3);
  badHeader.replace(0, 4, "RIFX");
  badHeader.replace(8, 4, "WAVX");
  writeFile(root.file("broken.wav"), badHeader);
  writeFile(root.file("cut.wav"), wavBytes(3).substr(0, 30));
  writeFile(root.file("truncated.mp3"), mp3.substr(0, 300));
  writeFile(root.file("empty.mp3"), "");
  writeFile(root.file("letter.mp3"), std::string(400, 'x') + "Dear reader, this is not music.\n");
  writeFile(root.file("silence.mid"), midiBytes(0));
  // 100 minutes of one very long note: a few dozen bytes.
  writeFile(root.file("long.mid"), midiBytes(1, 6000, 1000000));
  ASSERT_EQ(mkdir(root.file("folder.wav").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo(root.file("pipe.wav").c_str(), 0600), 0);

  QtMediaControl control;
  for (const char* name : {"broken.wav", "cut.wav", "truncated.mp3", "empty.mp3", "letter.mp3",
                           "silence.mid", "long.mid", "missing.wav", "folder.wav", "pipe.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(CheckSong(control, root.file(name)));
  }
  // A song just under 100 minutes is still taken.
  writeFile(root.file("almost.mid"), midiBytes(1, 5999, 1000000));
  EXPECT_EQ(acceptedSongLength(control, root.file("almost.mid")), "99:59");
}

TEST(QtMediaControlTest, SongsFromMemoryHaveTheirLengths) {
  if (!toolOnPath("lame", "lame")) GTEST_SKIP() << "lame is not on PATH";
  TempRoot root;
  std::string error;
  ASSERT_TRUE(encodeMp3(root, root.file("song.mp3"), 12, false, error)) << error;

  QtMediaControl control;
  ASSERT_TRUE(control.RenderBytes(readFile(root.file("song.mp3")), "mp3"));
  EXPECT_EQ(FormatDuration(control.StopTime().value_or(0)), "00:12");
  ASSERT_TRUE(control.RenderBytes(wavBytes(3), "WAV"));
  EXPECT_EQ(FormatDuration(control.StopTime().value_or(0)), "00:03");
  ASSERT_TRUE(control.RenderBytes(midiBytes(4, 2), "mid"));
  EXPECT_EQ(FormatDuration(control.StopTime().value_or(0)), "00:04");
  EXPECT_FALSE(control.RenderBytes("not a song", "wav"));
  EXPECT_FALSE(control.StopTime().has_value());

  QByteArray bytes = QByteArray::fromStdString(wavBytes(5));
  QBuffer buffer(&bytes);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  ASSERT_TRUE(control.renderDevice(&buffer, "wav"));
  EXPECT_EQ(FormatDuration(control.StopTime().value_or(0)), "00:05");
}

// Playing needs no sound device: the position runs and seeking moves it. The first position
// the playing song reports is the one it was moved to, not the start.
TEST(QtMediaControlTest, PlaysSeeksAndStopsWithoutASoundDevice) {
  if (!toolOnPath("lame", "lame")) GTEST_SKIP() << "lame is not on PATH";
  TempRoot root;
  std::string error;
  ASSERT_TRUE(encodeMp3(root, root.file("song.mp3"), 20, true, error)) << error;
  writeFile(root.file("tune.mid"), midiBytes(10, 2));

  for (const char* name : {"song.mp3", "tune.mid"}) {
    SCOPED_TRACE(name);
    QtMediaControl control;
    ASSERT_TRUE(control.RenderFile(root.file(name)));
    EXPECT_FALSE(control.playing());
    control.setCurrentPosition(8);
    control.Run();
    ASSERT_TRUE(waitFor([&] { return control.playing() && control.CurrentPosition() > 0; }));
    const double first = control.CurrentPosition();
    EXPECT_GE(first, 8) << "the song did not start where it was moved to";
    EXPECT_TRUE(waitFor([&] { return control.CurrentPosition() >= first + 0.1; }))
        << "the position stands still at " << control.CurrentPosition();
    control.Stop();
    EXPECT_FALSE(control.playing());
  }
}

// A stretch of a file reads as a device of its own: exactly its bytes, from any place in it,
// and nothing of what lies around it.
TEST(FilePartDeviceTest, ReadsOnlyItsStretchOfTheFile) {
  TempRoot root;
  const std::string path = root.file("pack.bin");
  writeFile(path, "before|the song itself|after");
  FilePartDevice part(QString::fromStdString(path), 7, 15);
  ASSERT_TRUE(part.open(QIODevice::ReadOnly));
  EXPECT_EQ(part.size(), 15);
  EXPECT_EQ(part.read(4).toStdString(), "the ");
  EXPECT_EQ(part.readAll().toStdString(), "song itself");
  EXPECT_TRUE(part.atEnd());
  ASSERT_TRUE(part.seek(9));
  EXPECT_EQ(part.read(100).toStdString(), "itself");
  EXPECT_FALSE(part.seek(16));

  const struct {
    std::uint64_t offset;
    std::uint64_t length;
  } beyond[] = {{20, 9}, {29, 1}, {0, 1000}, {~std::uint64_t{0}, 2}, {5, ~std::uint64_t{0}}};
  for (const auto& b : beyond) {
    SCOPED_TRACE(std::to_string(b.offset) + "+" + std::to_string(b.length));
    FilePartDevice outside(QString::fromStdString(path), b.offset, b.length);
    EXPECT_FALSE(outside.open(QIODevice::ReadOnly));
  }
  FilePartDevice missing(QString::fromStdString(root.file("none.bin")), 0, 1);
  EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
}

// Songs packed one after another in one file, with other bytes between them, are prepared
// without waiting (the call returns before the player has answered), then become ready and
// play from their stretch; a stretch that holds no song fails, one beyond the file at once.
TEST(QtMediaControlTest, PreparesPackedSongsWithoutWaiting) {
  TempRoot root;
  std::vector<std::pair<std::string, std::string>> songs = {
      {"wav", wavBytes(3)}, {"mid", midiBytes(4, 2)}, {"wav", std::string(5000, 'x')}};
  if (toolOnPath("lame", "lame")) {
    std::string error;
    ASSERT_TRUE(encodeMp3(root, root.file("song.mp3"), 6, false, error)) << error;
    songs.push_back({"mp3", readFile(root.file("song.mp3"))});
  }
  std::string pack = "header";
  std::vector<std::uint64_t> offsets;
  for (const auto& [extension, bytes] : songs) {
    offsets.push_back(pack.size());
    pack += bytes + "--between--";
  }
  const std::string path = root.file("saver.bin");
  writeFile(path, pack);

  QtMediaControl control;
  for (std::size_t i = 0; i < songs.size(); ++i) {
    const bool isSong = songs[i].second.front() != 'x';
    SCOPED_TRACE(songs[i].first + (isSong ? "" : " of junk"));
    control.beginRenderFilePart(path, offsets[i], songs[i].second.size(), songs[i].first);
    EXPECT_EQ(control.loadState(), MediaControl::LoadState::Loading);
    ASSERT_TRUE(waitFor([&] { return control.loadState() != MediaControl::LoadState::Loading; }));
    if (!isSong) {
      EXPECT_EQ(control.loadState(), MediaControl::LoadState::Failed);
      continue;
    }
    ASSERT_EQ(control.loadState(), MediaControl::LoadState::Ready);
    control.Run();
    EXPECT_TRUE(waitFor([&] { return control.playing() && control.CurrentPosition() >= 0.3; }))
        << "position " << control.CurrentPosition();
    control.Stop();
  }
  control.beginRenderFilePart(path, pack.size() - 10, 100, "wav");
  EXPECT_EQ(control.loadState(), MediaControl::LoadState::Failed);
}

}  // namespace
