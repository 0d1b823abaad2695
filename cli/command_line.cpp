/*
 * Wraps QCommandLineParser for one command. Options and positionals are registered first; parse()
 * then runs once and decides whether the command runs, help was printed, or the arguments were
 * rejected. The value readers mean something only after parse returned nullopt. The number readers
 * print a complaint for the first malformed value only and set malformed_, so callers check
 * malformed() after reading.
 */
#include "cli/command_line.h"

#include <charconv>
#include <cstdio>

namespace {

QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<long long> parseNumber(const std::string& text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

CommandLine::CommandLine(std::string_view synopsis, std::string_view description)
    : synopsis_(synopsis) {
  parser_.setApplicationDescription(qText(description));
  // In this mode "-output" is read as the long option "output" rather than as a run of one-letter
  // options.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser_.addOption({{"h", "help"}, "Shows this help."});
}

void CommandLine::addPositional(std::string_view name, std::string_view description) {
  parser_.addPositionalArgument(qText(name), qText(description));
}

void CommandLine::addValueOption(const QStringList& names, std::string_view valueName,
                                 std::string_view description) {
  parser_.addOption({names, qText(description), qText(valueName)});
}

void CommandLine::addFlag(std::string_view name, std::string_view description) {
  parser_.addOption({qText(name), qText(description)});
}

std::optional<int> CommandLine::parse(const Arguments& args,
                                      std::optional<std::size_t> positionals) {
  // The parser treats the first element as the program name, so "nimboss" is put in front of the
  // command's arguments.
  QStringList list{"nimboss"};
  for (const std::string& arg : args) list << QString::fromStdString(arg);
  if (!parser_.parse(list)) {
    // An unknown option or a missing option value ends here with exit code 2.
    return wrong(parser_.errorText().toStdString());
  }
  if (parser_.isSet("help")) {
    // Qt's help text names the program itself on its first line; ours names the command.
    QString help = parser_.helpText();
    // Removes everything through the first line break. If there is none, indexOf gives -1 and
    // nothing is removed.
    help.remove(0, help.indexOf('\n') + 1);
    std::printf("usage: nimboss %s\n%s", synopsis_.c_str(), help.toStdString().c_str());
    return 0;
  }
  const auto count = static_cast<std::size_t>(parser_.positionalArguments().size());
  // With positionals 1, both 0 and 2 arguments are rejected; without it, only 0 is.
  if (positionals ? count != *positionals : count == 0) {
    // The last positional is named only when there are too many. With positionals 1 and count 0,
    // or with no positionals and count 0, the comparison is false and only the usage line is
    // printed.
    return wrong(count > positionals.value_or(count)
                     ? "unexpected argument \"" +
                           parser_.positionalArguments().back().toStdString() + "\""
                     : std::string());
  }
  return std::nullopt;
}

std::vector<std::string> CommandLine::positionals() const {
  std::vector<std::string> out;
  for (const QString& arg : parser_.positionalArguments()) out.push_back(arg.toStdString());
  return out;
}

bool CommandLine::isSet(std::string_view name) const {
  return parser_.isSet(qText(name));
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
  if (!parser_.isSet(qText(name))) return std::nullopt;
  return parser_.value(qText(name)).toStdString();
}

std::optional<long long> CommandLine::number(std::string_view name) {
  const std::optional<std::string> text = value(name);
  if (!text) return std::nullopt;
  const auto parsed = parseNumber(*text);
  // Only the first malformed number across number() and positionalNumber() prints a complaint; the
  // result is nullopt either way.
  if (!parsed && !malformed_) {
    malformed_ = true;
    wrong("--" + std::string(name) + " needs a number");
  }
  return parsed;
}

std::optional<long long> CommandLine::positionalNumber(std::size_t k) {
  const std::vector<std::string> all = positionals();
  // An index past the end gives nullopt without any complaint.
  if (k >= all.size()) return std::nullopt;
  const auto parsed = parseNumber(all[k]);
  if (!parsed && !malformed_) {
    malformed_ = true;
    wrong("\"" + all[k] + "\" is not a number");
  }
  return parsed;
}

// wrong() prints but does not exit; callers return its code.
int CommandLine::wrong(const std::string& complaint) const {
  if (!complaint.empty()) std::fprintf(stderr, "nimboss: %s\n", complaint.c_str());
  std::fprintf(stderr, "usage: nimboss %s\n", synopsis_.c_str());
  return kWrongArguments;
}
