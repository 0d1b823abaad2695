/*
 * Checks MusicPreview, which loads a song on a fresh media control from the factory, shows its
 * length, plays and stops it, and drives the panel's clock text and track thumb. The fake factory
 * reports lengths from the map and logs controls made, seeks, runs and stops. PanelRecord keeps
 * the last value each panel setter received. setTrack(40, 400) in the fixture puts the track at
 * left 40 with a width of 400 pixels, and every thumb position below is measured from that.
 */
#include "editor/logic/music_preview.h"

#include <gtest/gtest.h>

#include "platform/prompts/scripted_prompts.h"
#include "tests/support/fake_media_control.h"

namespace {

struct PanelRecord : MusicPanelView {
  void setPlayCaption(const std::string& caption) override { play = caption; }
  void setLcdCaption(const std::string& text) override { lcd = text; }
  void setThumbLeft(int left) override { thumb = left; }
  void setClockRunning(bool running) override { clock = running; }
  std::string play = "Play";
  std::string lcd = "00:00";
  int thumb = -1;
  bool clock = false;
};

struct Fixture {
  // hundred.mid's 6000 seconds is one of the songs the loader refuses, as the refusal test shows.
  std::map<std::string, double> lengths = {
      {"/m/two.mp3", 120}, {"/m/three.wav", 185}, {"/m/twelve.mid", 12}, {"/m/hundred.mid", 6000}};
  FakeMediaLog log;
  ScriptedPrompts prompts;
  PanelRecord panel;
  MusicPreview music{fakeMediaFactory(lengths, log), prompts, panel};

  Fixture() { music.setTrack(40, 400); }
  // A song must be loaded before playClicked can start it; the true argument turns preview on.
  void play(const std::string& path) {
    music.LoadMusicPreview(path);
    music.playClicked(path, true);
  }
};

TEST(MusicPreviewTest, LoadingShowsTheLengthOrRefusesTheSong) {
  Fixture f;
  f.music.LoadMusicPreview("/m/three.wav");
  // 185 seconds is shown as minutes and seconds, 03:05.
  EXPECT_EQ(f.panel.lcd, "03:05");
  f.music.LoadMusicPreview("/m/twelve.mid");
  EXPECT_EQ(f.panel.lcd, "00:12");
  EXPECT_TRUE(f.prompts.messages().empty());
  EXPECT_EQ(f.log.controlsMade, 2) << "every load starts on a fresh control";

  // Both a song too long to accept and a path missing from the map are refused, each with one
  // Ok-answered Sorry message.
  for (const char* refused : {"/m/hundred.mid", "/m/unknown.wav"}) {
    f.prompts.queueAnswer(Answer::Ok);
    f.music.LoadMusicPreview(refused);
  }
  const MessageRequest sorry{"Program does not support this file!", "Sorry",
                             MessageIcon::Information, MessageButtons::Ok};
  EXPECT_EQ(f.prompts.messages(), (std::vector<MessageRequest>{sorry, sorry}));
  EXPECT_EQ(f.prompts.scriptProblems(), "");
  // Play after a refusal starts nothing.
  f.music.playClicked("/m/unknown.wav", true);
  EXPECT_FALSE(f.music.MusicPlaying());
  EXPECT_EQ(f.log.runs, 0);
}

TEST(MusicPreviewTest, PlayStartsFromTheBeginningAndASecondClickStops) {
  Fixture f;
  f.play("/m/two.mp3");
  EXPECT_TRUE(f.music.MusicPlaying());
  EXPECT_EQ(f.panel.play, "Stop");
  EXPECT_TRUE(f.panel.clock);
  // Playing seeks to 0 and runs the control once.
  EXPECT_EQ(f.log.seeks, std::vector<double>{0});
  EXPECT_EQ(f.log.runs, 1);

  // Each tick adds one second to the clock text, so two ticks show 00:02.
  f.music.clockTick();
  f.music.clockTick();
  EXPECT_EQ(f.panel.lcd, "00:02");

  f.music.playClicked("/m/two.mp3", true);
  EXPECT_FALSE(f.music.MusicPlaying());
  EXPECT_EQ(f.panel.play, "Play");
  EXPECT_EQ(f.panel.lcd, "00:00");
  // Stopping resets the text to 00:00 and the thumb to the track's left edge of 40.
  EXPECT_EQ(f.panel.thumb, 40);
  EXPECT_FALSE(f.panel.clock);
  EXPECT_EQ(f.log.stops, 1);
}

TEST(MusicPreviewTest, PlayNeedsPreviewOnAndAPathThatCanNameASong) {
  Fixture f;
  f.music.LoadMusicPreview("/m/two.mp3");
  f.music.playClicked("/m/two.mp3", false);
  // Preview off, an empty path, a folder path, a trailing space and a bare drive all fail to start
  // playback.
  for (const char* path : {"", "/m/", "/m/two.mp3 ", "c:"}) f.music.playClicked(path, true);
  EXPECT_FALSE(f.music.MusicPlaying());
  EXPECT_EQ(f.log.runs, 0);
}

TEST(MusicPreviewTest, ClickingTheTrackSeeksAndTheClockCountsOnFromThere) {
  Fixture f;
  f.play("/m/two.mp3");
  // 200 of 400 pixels is half of the 120-second song, so the seek is to 60 s and the thumb moves
  // to 40 + 200 = 240; one tick then shows 61 s as 01:01.
  f.music.pressTrack(200);  // the middle of a 400-pixel track
  EXPECT_EQ(f.log.seeks.back(), 60);
  EXPECT_EQ(f.panel.thumb, 240);
  f.music.clockTick();
  EXPECT_EQ(f.panel.lcd, "01:01");
  // The thumb follows the real position: 60 s of 120 on 400 pixels.
  EXPECT_EQ(f.panel.thumb, 240);
}

TEST(MusicPreviewTest, DraggingTheThumbSeeksWhereItIsDropped) {
  Fixture f;
  f.play("/m/two.mp3");
  f.music.grabThumb();
  // A drag to 100 puts the thumb at 140; a drag to 900 is held at the track's end of 40 + 400 =
  // 440.
  f.music.dragAlongTrack(100);
  EXPECT_EQ(f.panel.thumb, 140);
  f.music.dragAlongTrack(900);  // beyond the track's end
  EXPECT_EQ(f.panel.thumb, 440);
  f.music.dragAlongTrack(300);
  EXPECT_TRUE(f.log.seeks.size() == 1) << "moving alone does not seek";
  // Release at 300 seeks once to 300 / 400 * 120 = 90 seconds, which also becomes the elapsed
  // time.
  f.music.releaseThumb();
  EXPECT_FALSE(f.music.draggingThumb());
  EXPECT_EQ(f.log.seeks.back(), 90);
  EXPECT_EQ(f.music.elapsedSeconds(), 90);
  // Without playing, neither clicks nor drags move anything.
  f.music.playClicked("/m/two.mp3", true);
  f.music.grabThumb();
  f.music.dragAlongTrack(100);
  f.music.pressTrack(100);
  EXPECT_EQ(f.panel.thumb, 40);
  EXPECT_EQ(f.log.seeks.size(), 2u);
}

TEST(MusicPreviewTest, TheClockStopsAtTheRoundedLengthEvenWhenThePositionLags) {
  Fixture f;
  // 2.6 seconds rounds to 3. The clock counts 1 and 2, and the third tick reaches 3 and stops the
  // song, although the fake's position stays at 0.
  f.lengths["/m/short.wav"] = 2.6;  // shown and counted as 3 seconds
  f.play("/m/short.wav");
  f.music.clockTick();
  f.music.clockTick();
  EXPECT_TRUE(f.music.MusicPlaying());
  EXPECT_EQ(f.panel.lcd, "00:02");
  f.music.clockTick();  // the fake's position never moved
  EXPECT_FALSE(f.music.MusicPlaying());
  EXPECT_EQ(f.panel.lcd, "00:00");
  EXPECT_EQ(f.panel.play, "Play");
}

TEST(MusicPreviewTest, TheMinuteTurnsOverAfterFiftyNineSeconds) {
  Fixture f;
  f.play("/m/three.wav");
  // The 185-second song keeps playing through 60 ticks, so the turn from 00:59 to 01:00 is seen.
  for (int i = 0; i < 59; ++i) f.music.clockTick();
  EXPECT_EQ(f.panel.lcd, "00:59");
  f.music.clockTick();
  EXPECT_EQ(f.panel.lcd, "01:00");
}

}  // namespace
