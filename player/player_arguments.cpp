/*
 * Turns the argument list into a PlayerRequest in one pass, then settles the mode. A later mode
 * switch overrides an earlier one. Any capture option forces Capture mode, provided both --seconds
 * and --size are present. Root becomes ForeignWindow when the environment's window value parses as
 * an id. Options that take a value consume the next argument.
 */
#include "player/player_arguments.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::optional<std::uint64_t> windowIdOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  // Base 0 accepts decimal, "0x" hexadecimal and leading-zero octal, so "0x1a00007" and "27262983"
  // give the same id. Trailing text and an id of zero are refused.
  const unsigned long long value = std::strtoull(copy.c_str(), &end, 0);
  if (end == copy.c_str() || *end != '\0' || value == 0) return std::nullopt;
  return value;
}

std::optional<double> numberOf(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // The negated comparison also rejects NaN; negatives and values above ten million are refused
  // too.
  if (copy.empty() || *end != '\0' || !(value >= 0) || value > 1e7) return std::nullopt;
  return value;
}

}  // namespace

Result<PlayerRequest> parsePlayerArguments(const std::vector<std::string_view>& args,
                                           const char* screensaverWindow) {
  PlayerRequest request;
  bool capture = false;
  bool sized = false;
  bool timed = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      // Advances i, so the value is not read again as an option.
      return args[++i];
    };
    // The screen-saver switches come in either case, and "/c" may carry a window as "/c:123".
    if (a == "/s" || a == "/S" || a == "-s") {
      request.mode = PlayerMode::FullScreen;
    } else if (a.substr(0, 2) == "/c" || a.substr(0, 2) == "/C") {
      request.mode = PlayerMode::Contents;
    } else if (a == "/p" || a == "/P") {
      request.mode = PlayerMode::Preview;
      // The preview's window id is consumed and ignored, and a missing one is not an error.
      value();
    } else if (a == "--window" || a == "-window") {
      request.mode = PlayerMode::Window;
    } else if (a == "--root" || a == "-root") {
      request.mode = PlayerMode::Root;
    } else if (a == "--window-id" || a == "-window-id") {
      const std::optional<std::string_view> id = value();
      const std::optional<std::uint64_t> parsed = id ? windowIdOf(*id) : std::nullopt;
      if (!parsed) return Failure{"--window-id needs a window number"};
      request.mode = PlayerMode::ForeignWindow;
      request.windowId = *parsed;
    } else if (a == "--export") {
      const std::optional<std::string_view> folder = value();
      if (!folder || folder->empty()) return Failure{"--export needs a folder"};
      request.mode = PlayerMode::Export;
      request.exportFolder = std::string(*folder);
    } else if (a == "--frames") {
      const std::optional<std::string_view> folder = value();
      if (!folder || folder->empty()) return Failure{"--frames needs a folder"};
      request.capture.framesFolder = std::string(*folder);
      capture = true;
    } else if (a == "--seconds") {
      const std::optional<std::string_view> text = value();
      const std::optional<double> seconds = text ? numberOf(*text) : std::nullopt;
      if (!seconds) return Failure{"--seconds needs a number of seconds"};
      request.capture.seconds = *seconds;
      capture = timed = true;
    } else if (a == "--size") {
      const std::optional<std::string_view> text = value();
      int w = 0;
      int h = 0;
      char end = 0;
      // The %c catches trailing text: "1920x1080" yields 2 conversions and passes, while
      // "1920x1080p" yields 3 and fails.
      if (!text || std::sscanf(std::string(*text).c_str(), "%dx%d%c", &w, &h, &end) != 2 || w < 1 ||
          h < 1 || w > 16384 || h > 16384) {
        return Failure{"--size needs WIDTHxHEIGHT, for example 1920x1080"};
      }
      request.capture.width = w;
      request.capture.height = h;
      capture = sized = true;
    } else if (a == "--seed") {
      const std::optional<std::string_view> text = value();
      const std::optional<double> seed = text ? numberOf(*text) : std::nullopt;
      if (!seed) return Failure{"--seed needs a number"};
      // The seed goes through numberOf, so it is limited to ten million and any fraction is
      // truncated, so 42.9 becomes 42. --seed on its own does not start a capture.
      request.capture.seed = static_cast<std::uint64_t>(*seed);
    } else if (a == "--stats") {
      request.capture.stats = true;
      capture = true;
    } else {
      return Failure{"unknown argument \"" + std::string(a) + "\""};
    }
  }
  if (capture) {
    if (!timed || !sized) return Failure{"a capture needs --seconds and --size"};
    request.mode = PlayerMode::Capture;
  }
  if (request.mode == PlayerMode::Root) {
    if (screensaverWindow != nullptr) {
      // A value that does not parse leaves the mode Root.
      if (const std::optional<std::uint64_t> id = windowIdOf(screensaverWindow)) {
        request.mode = PlayerMode::ForeignWindow;
        request.windowId = *id;
      }
    }
  }
  return request;
}
