#pragma once

// The exact length of an MP3 song, learnt by reading every frame header (with libmpg123)
// without decoding the sound. The streaming service reports no length for an MP3 without a
// length header until it has played it, and building a playing pipeline only to learn a
// length costs far more than reading the frame headers. Nothing is returned for bytes that
// hold no playable MPEG audio frame.

#include <optional>
#include <string>
#include <string_view>

// Seconds, or nothing when the file cannot be opened or holds no MPEG audio.
std::optional<double> mp3LengthOfFile(const std::string& path);
std::optional<double> mp3LengthOfBytes(std::string_view bytes);
