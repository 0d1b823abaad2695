/*
 * Formats a length as "mm:ss" and accepts a song only when it renders and has a finite, positive
 * length that shows as five characters.
 */
#include "editor/logic/song_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string FormatDuration(double seconds) {
  const double rounded = std::nearbyint(seconds);
  // Anything past a trillion seconds is far too long either way; the cap keeps the cast defined.
  const double capped = std::isfinite(rounded) ? std::clamp(rounded, 0.0, 1e12) : 0.0;
  const auto n = static_cast<long long>(capped);
  char text[32];
  // For example, 185.4 rounds to 185 and gives "03:05"; a negative value or NaN gives "00:00".
  std::snprintf(text, sizeof text, "%02lld:%02lld", n / 60, n % 60);
  return text;
}

std::optional<std::string> acceptedSongLength(MediaControl& control, const std::string& path) {
  if (!control.RenderFile(path)) return std::nullopt;
  const std::optional<double> length = control.StopTime();
  if (!length || !std::isfinite(*length) || *length <= 0) return std::nullopt;
  std::string text = FormatDuration(*length);
  // Five characters means under 100 minutes: 5999 gives "99:59" and is kept, while 6000 gives
  // "100:00" and is refused.
  if (text.size() != 5) return std::nullopt;
  return text;
}

bool CheckSong(MediaControl& control, const std::string& path) {
  return acceptedSongLength(control, path).has_value();
}
