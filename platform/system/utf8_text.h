#pragma once

// Measuring and shortening UTF-8 texts. Every text of the product is UTF-8 in a std::string, and
// the file formats limit texts in bytes (126 in a record), so texts are shortened by bytes or by
// characters without ever cutting a character in half. Bytes that are not valid UTF-8 count
// as one character each; nothing here converts or repairs text.

#include <cstddef>
#include <string>
#include <string_view>

std::size_t byteCount(std::string_view text);

// The number of characters: each well-formed UTF-8 sequence counts once, each byte that does
// not belong to one counts once.
std::size_t characterCount(std::string_view text);

// The longest start of `text` that has at most `maxBytes` bytes and ends on a character
// boundary.
std::string shortenToBytes(std::string_view text, std::size_t maxBytes);

// The start of a text to quote in a message: at most `maxBytes` bytes, never cut inside a
// character, followed by "..." when something was left out.
std::string beginningOf(std::string_view text, std::size_t maxBytes = 40);

// The first `maxCharacters` characters of `text` (all of it when it has fewer).
std::string shortenToCharacters(std::string_view text, std::size_t maxCharacters);
