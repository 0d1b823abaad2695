// What every nimboss command does with --help and with arguments of the wrong form, run as a
// user runs it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_root.h"

namespace {

// Each command's --help must exit 0, leave stderr empty and start stdout with "usage: nimboss
// <command> ". rfind with position 0 can match only at the start, so it tests that prefix.
TEST(CommandLineTest, EveryCommandDescribesItselfOnHelp) {
  TempRoot root;
  struct Case {
    const char* command;
    const char* option;  // one option its help must list
  };
  // Each case names one option text that must appear somewhere in that command's help.
  const Case cases[] = {{"records", "FILE"},          {"header", "FILE..."},
                        {"transition", "--from <A>"}, {"build", "-o, --output <OUTPUT>"},
                        {"inspect", "FILE"},          {"text-effect", "--shadow <on|off>"},
                        {"song", "FILE..."},          {"skin", "--extract <DIR>"}};
  for (const Case& c : cases) {
    const Finished finished = runProgram(root, {NIMBOSS_PROGRAM, c.command, "--help"});
    EXPECT_EQ(finished.exitCode, 0) << c.command << ": " << finished.err;
    EXPECT_EQ(finished.out.rfind(std::string("usage: nimboss ") + c.command + " ", 0), 0u)
        << finished.out;
    EXPECT_NE(finished.out.find(c.option), std::string::npos) << finished.out;
    EXPECT_TRUE(finished.err.empty()) << finished.err;
  }
}

// Every argument error exits 2 with an empty stdout. Each case's complaint is a fragment of its
// stderr: a stray argument, an unknown option, a missing value, a non-number (1e3 counts as one
// for --seed), or a build given both -o and --install.
TEST(CommandLineTest, ArgumentsOfTheWrongFormExitWithTheUsage) {
  TempRoot root;
  struct Case {
    std::vector<std::string> args;
    const char* complaint;
  };
  const Case cases[] = {
      {{"records", "a", "b"}, "unexpected argument \"b\""},
      {{"records"}, "usage: nimboss records FILE"},
      {{"inspect", "--bogus", "a"}, "bogus"},
      {{"header", "--frames"}, "usage: nimboss header"},
      {{"transition", "3", "--from", "a", "--to"}, "--to"},
      {{"transition", "3", "--variant", "x", "--from", "a", "--to", "b"},
       "--variant needs a number"},
      {{"text-effect", "0", "--on", "a", "--seed", "1e3"}, "--seed needs a number"},
      {{"build", "p.qvx", "-o", "x", "--install", "y"}, "usage: nimboss build"},
  };
  // The program path goes in front of each case's arguments as the command to run.
  for (const Case& c : cases) {
    std::vector<std::string> args{NIMBOSS_PROGRAM};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Finished finished = runProgram(root, args);
    EXPECT_EQ(finished.exitCode, 2) << c.complaint;
    EXPECT_NE(finished.err.find(c.complaint), std::string::npos) << finished.err;
    EXPECT_TRUE(finished.out.empty()) << finished.out;
  }
}

}  // namespace
