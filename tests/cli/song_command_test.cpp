// nimboss song, run as a user runs it, on songs made in the test.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/required_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/song_fixture.h"
#include "tests/support/temp_root.h"

namespace {

TEST(SongCommandTest, PrintsTheLengthAsTheEditorShowsItOrThreeDashes) {
  // The test is skipped, not failed, when lame is missing, because the MP3 must be encoded here.
  if (!toolOnPath("lame", "lame")) GTEST_SKIP() << "lame is not on PATH";
  TempRoot root;
  const std::string mp3 = root.file("walk.mp3");
  std::string error;
  // 187 seconds of audio, which the command must print as 03:07.
  ASSERT_TRUE(encodeMp3(root, mp3, 187, false, error)) << error;
  const std::string wav = root.file("tone.WAV");
  const std::string mid = root.file("tune.mid");
  const std::string silent = root.file("silent.mid");
  const std::string text = root.file("letter.mp3");
  writeFile(wav, wavBytes(3));
  // midiBytes(6, 2) lasts six seconds. midiBytes(0) has no length to show and prints three dashes.
  writeFile(mid, midiBytes(6, 2));
  writeFile(silent, midiBytes(0));
  writeFile(text, "Dear reader, this is not music.");

  // Each file gets one line, in the order of the arguments. A file with no length to show prints
  // --- and makes the whole run exit with 1, yet the rest are still printed.
  const Finished refused = runProgram(
      root, {NIMBOSS_PROGRAM, "song", mp3, wav, silent, mid, root.file("gone.wav"), text});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, mp3 + ": 03:07\n" + wav + ": 00:03\n" + silent + ": ---\n" + mid +
                             ": 00:06\n" + root.file("gone.wav") + ": ---\n" + text + ": ---\n");

  // When every file has a length, the exit code is 0.
  const Finished accepted = runProgram(root, {NIMBOSS_PROGRAM, "song", wav, mp3});
  EXPECT_EQ(accepted.exitCode, 0);
  EXPECT_EQ(accepted.out, wav + ": 00:03\n" + mp3 + ": 03:07\n");

  // Giving no files at all is a usage error and exits with 2.
  EXPECT_EQ(runProgram(root, {NIMBOSS_PROGRAM, "song"}).exitCode, 2);
}

}  // namespace
