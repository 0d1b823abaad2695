// nimboss transition, run as a user runs it, on pictures written in the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/bmp_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

TEST(TransitionCommandTest, PrintsTheFiguresOfTheRunAndWritesEveryFrame) {
  TempRoot root;
  writeFile(root.file("a.bmp"), solidBmp(400, 300, 255, 0, 0));
  writeFile(root.file("b.bmp"), solidBmp(400, 300, 0, 0, 255));
  const Finished finished =
      runProgram(root, {NIMBOSS_PROGRAM, "transition", "7", "--variant", "1", "--from",
                        root.file("a.bmp"), "--to", root.file("b.bmp"), "--stats", "--frames",
                        root.file("frames"), "--animation", root.file("blinds.gif")});
  ASSERT_EQ(finished.exitCode, 0) << finished.err;
  // The whole output is one exact JSON line: 8 waits of 5000 units each give 40000.
  EXPECT_EQ(finished.out,
            "{\"index\":7,\"name\":\"Blinds "
            "Wipe(2)\",\"variant\":1,\"frames\":8,\"wait_units\":40000}\n");
  std::size_t pngs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root.file("frames"))) {
    pngs += entry.path().extension() == ".png";
  }
  EXPECT_EQ(pngs, 9u) << "one per wait and one after the finish";
  EXPECT_EQ(readFile(root.file("blinds.gif")).substr(0, 6), "GIF89a");
}

TEST(TransitionCommandTest, RefusesWhatItCannotPlay) {
  TempRoot root;
  writeFile(root.file("a.bmp"), solidBmp(4, 3, 1, 2, 3));
  struct Case {
    std::vector<std::string> args;
    const char* complaint;
  };
  // The pictures named here do not exist. Every case must still be refused for its arguments with
  // exit 2, so arguments are checked before any file is read.
  const Case cases[] = {
      {{"transition", "32", "--from", "a", "--to", "b"}, "there is no transition 32"},
      {{"transition", "7", "--variant", "2", "--from", "a", "--to", "b"}, "has no variant 2"},
      {{"transition", "7", "--from", "a"}, "usage: nimboss transition"},
      {{"transition", "x", "--from", "a", "--to", "b"}, "is not a number"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{NIMBOSS_PROGRAM};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Finished finished = runProgram(root, args);
    EXPECT_EQ(finished.exitCode, 2) << c.complaint;
    EXPECT_NE(finished.err.find(c.complaint), std::string::npos) << finished.err;
  }
}

TEST(TransitionCommandTest, APictureThatCannotBeDrawnIsNamedAndFails) {
  TempRoot root;
  writeFile(root.file("a.bmp"), solidBmp(40, 30, 255, 0, 0));
  writeFile(root.file("cut.bmp"), solidBmp(40, 30, 0, 0, 255).substr(0, 54));
  const std::string good = root.file("a.bmp");
  const std::string bad = root.file("cut.bmp");
  // The unreadable picture is tried both as the source and as the destination.
  for (const auto& [from, to] : {std::pair{good, bad}, std::pair{bad, good}}) {
    const Finished finished = runProgram(
        root, {NIMBOSS_PROGRAM, "transition", "7", "--from", from, "--to", to, "--stats"});
    EXPECT_EQ(finished.exitCode, 1) << finished.err;
    // The error is exactly one line naming the bad picture, and stdout stays empty even though
    // --stats was asked for.
    EXPECT_EQ(finished.err, "nimboss: the picture \"" + bad + "\" cannot be read\n");
    EXPECT_EQ(finished.out, "");
  }
}

TEST(TransitionCommandTest, ARunWithoutARuntimeFolderLeavesNoFolderBehind) {
  TempRoot root;
  std::filesystem::create_directories(root.file("tmp"));
  writeFile(root.file("a.bmp"), solidBmp(40, 30, 255, 0, 0));
  // The value is copied before unsetenv, which may invalidate the pointer that getenv returned.
  const char* session = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = session != nullptr ? session : "";
  // Both runs happen without a session runtime folder.
  unsetenv("XDG_RUNTIME_DIR");
  const std::string a = root.file("a.bmp");
  // One run that plays and one that fails after the application was made.
  const Finished played =
      runProgram(root, {NIMBOSS_PROGRAM, "transition", "0", "--from", a, "--to", a});
  const Finished failed = runProgram(
      root, {NIMBOSS_PROGRAM, "transition", "0", "--from", a, "--to", root.file("none.bmp")});
  // The variable is restored before any expectation, and only if it had been set.
  if (session != nullptr) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_EQ(failed.exitCode, 1) << failed.err;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(root.file("tmp"))) {
    left.push_back(entry.path().filename().string());
  }
  // GoogleTest evaluates the streamed message only when the check fails, so front() is never
  // called on an empty list.
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
