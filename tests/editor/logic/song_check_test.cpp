/*
 * Checks how a song length in seconds is written as minutes and seconds, and which lengths
 * CheckSong accepts. A FakeMediaControl built from a map of file names to lengths stands in for
 * the media player, so each length case needs no real file.
 */
#include "editor/logic/song_check.h"

#include <gtest/gtest.h>

#include "tests/support/fake_media_control.h"

namespace {

// The seconds are rounded to a whole number before they are split, and halves go to the even
// neighbour: 59.5 and 60.5 both give 60, so both show "01:00", while 61.5 gives 62 and shows
// "01:02". Minutes are not capped at two digits, so 6000 seconds shows "100:00".
TEST(FormatDurationTest, MinutesAndSecondsWithTwoDigitsAtLeast) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},    {12, "00:12"},      {185, "03:05"},   {59.4, "00:59"},
      {59.5, "01:00"}, {60.5, "01:00"},    {61.5, "01:02"},  {599, "09:59"},
      {5999, "99:59"}, {5999.5, "100:00"}, {6000, "100:00"}, {60000, "1000:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

// A song passes only if its length is above zero and rounds to at most "99:59". So 5999.4 passes,
// but 5999.5 rounds to 6000 and fails. A zero or negative length fails, and so does a file the
// fake has no length for.
TEST(CheckSongTest, AcceptsExactlyTheLengthsShownInFiveCharacters) {
  const std::map<std::string, double> lengths = {
      {"short.wav", 0.6}, {"long.mid", 5999.4}, {"too long.mid", 5999.5},
      {"silent.mid", 0},  {"odd.mp3", -3},
  };
  FakeMediaLog log;
  FakeMediaControl control(lengths, log);
  EXPECT_TRUE(CheckSong(control, "short.wav"));
  EXPECT_EQ(acceptedSongLength(control, "long.mid"), "99:59");
  EXPECT_FALSE(CheckSong(control, "too long.mid"));
  EXPECT_FALSE(CheckSong(control, "silent.mid"));
  EXPECT_FALSE(CheckSong(control, "odd.mp3"));
  EXPECT_FALSE(CheckSong(control, "not rendered.wav"));
}

}  // namespace
