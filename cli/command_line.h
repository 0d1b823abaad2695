#pragma once

// CommandLine: the arguments of one nimboss command, read with QCommandLineParser. It knows the
// command's synopsis and options, answers --help with them on standard output, and on wrong
// arguments prints the complaint and the synopsis on standard error. It reads no file and
// checks no value beyond its form (a number is a whole decimal number).

#include <QCommandLineParser>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

class CommandLine {
 public:
  // `synopsis` is the usage line after "usage: nimboss ", `description` one sentence.
  CommandLine(std::string_view synopsis, std::string_view description);

  // A positional argument, in the order they come, for the help text.
  void addPositional(std::string_view name, std::string_view description);
  // An option with a value; `names` are its long name and optional one-letter name.
  void addValueOption(const QStringList& names, std::string_view valueName,
                      std::string_view description);
  // An option without a value.
  void addFlag(std::string_view name, std::string_view description);

  // Parses `args`; with `positionals`, exactly that many positional arguments must come, else
  // at least one. Returns nullopt when the command is to run, else the exit code to end with:
  // 0 once --help was printed, 2 once the complaint and the usage line were.
  std::optional<int> parse(const Arguments& args, std::optional<std::size_t> positionals);

  std::vector<std::string> positionals() const;
  bool isSet(std::string_view name) const;
  std::optional<std::string> value(std::string_view name) const;

  // The value of a number option; nullopt when it is not given. A malformed number is a
  // complaint (see wrong()).
  std::optional<long long> number(std::string_view name);
  // Positional argument `k` read as a number; a malformed one is a complaint.
  std::optional<long long> positionalNumber(std::size_t k);

  // Prints "nimboss: " and `complaint` (when not empty) and the usage line to standard error.
  // Returns the exit code of wrong arguments, 2.
  int wrong(const std::string& complaint) const;
  // Whether a number was malformed.
  bool malformed() const { return malformed_; }

 private:
  std::string synopsis_;
  QCommandLineParser parser_;
  bool malformed_ = false;
};

// Exit code for wrong arguments.
inline constexpr int kWrongArguments = 2;
