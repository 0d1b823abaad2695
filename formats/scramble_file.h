#pragma once

// ScrambleFile: scrambles or unscrambles a file in place by combining every byte with the
// keystream of a key word (exclusive or), so running it twice restores the file. It works in
// chunks through a work file beside the input — the input's name without its last two
// characters — then renames the work file over the input. On failure the work file is removed
// and the input is left as it was.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clock/frame_clock.h"
#include "platform/system/file_system.h"
#include "platform/system/result.h"

inline constexpr std::size_t kScrambleChunkBytes = 102400;

// The work file of ScrambleFile(path).
std::string scrambleWorkPath(const std::string& path);

Status ScrambleFile(FileSystem& files, const std::string& path, std::string_view keyWord,
                    FrameClock& clock);

// Appends the first `length` bytes of `in`, combined with the keystream of `keyWord`, to `out`:
// the bytes ScrambleFile would leave in a file of them, without a work file. The build
// unscrambles the template straight into the screen saver this way.
Status appendScrambled(FileSystem::Input& in, std::uint64_t length, std::string_view keyWord,
                       FileSystem::Output& out);
