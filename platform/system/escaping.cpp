/*
 * Three byte-by-byte escapers that only ever add text and never fail. backslashEscaped works on
 * plain chars, while the other two read each byte as unsigned, so bytes of 0x80 and above pass
 * through unchanged.
 */
#include "platform/system/escaping.h"

#include <cstdio>

namespace {

void appendHex(std::string& out, unsigned char c) {
  char hex[8];
  // Always four characters plus the terminator, so the buffer of 8 is enough. For example, byte
  // 0x1B becomes "\x1B" and a backslash becomes "\x5C".
  std::snprintf(hex, sizeof hex, "\\x%02X", c);
  out += hex;
}

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

}  // namespace

std::string backslashEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string printableText(std::string_view bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (isControl(c) || c == '\\') {
      appendHex(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string quotedPrintableText(std::string_view bytes) {
  // Unlike printableText, a backslash here is escaped as a two-character pair rather than in hex.
  std::string out = "\"";
  for (const unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (isControl(c)) {
      appendHex(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}
