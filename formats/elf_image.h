#pragma once

// The length of the program at the start of a file, learnt from its ELF headers: a created
// screen saver is the player's own bytes followed by its settings, with no marker between
// them, so the player finds where its data starts from where its program image ends. The
// image ends with the section header table (e_shoff + e_shnum × e_shentsize) in every file our
// linker writes; any section or segment that reaches further moves the end with it. Nothing
// here runs or maps the program.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/result.h"

// The number of bytes of the ELF program at the start of `path`. Fails when the file is not an
// ELF file or its headers point past its end.
Result<std::uint64_t> elfImageLength(const std::string& path);
// The same for a file whose bytes are in memory; `name` stands for it in messages.
Result<std::uint64_t> elfImageLengthOf(std::string_view bytes, const std::string& name);
