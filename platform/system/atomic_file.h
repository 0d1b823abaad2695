#pragma once

// Replacing a whole file at once: the bytes are written to a new file beside the target, made
// durable when asked, and renamed over it, so a reader sees the old file or the new one and
// never half of either. A failure removes the new file and leaves the target as it was. For
// large files written in pieces, FileSystem's outputs do the same step by step.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/system/result.h"

enum class FileSync { Ordinary, Synced };

// Replaces (or creates) `path` with `bytes`, with permission bits `mode`. Fails with the
// reason the system gave.
Status replaceFileAtomically(const std::string& path, std::string_view bytes, mode_t mode,
                             FileSync sync = FileSync::Synced);
