#pragma once

// Escaping text for the files and listings the product writes: backslash escapes for the
// line-based files (the key store, launchers), and printable forms of arbitrary bytes for
// messages and listings. It does not unescape; each reader knows its own file's rules.

#include <string>
#include <string_view>

// A backslash, tab, carriage return and line feed as "\\", "\t", "\r" and "\n"; every other
// byte as it is. A line-based file keeps any text on one line this way.
std::string backslashEscaped(std::string_view text);

// Control characters, DEL and the backslash as \xNN (upper-case hex); every other byte as it is.
std::string printableText(std::string_view bytes);

// The bytes in double quotes: a double quote and a backslash escaped with a backslash, control
// characters and DEL as \xNN.
std::string quotedPrintableText(std::string_view bytes);
