#include "platform/system/utf8_text.h"

namespace {

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 1 when the first
// byte does not start one (a stray continuation byte, an overlong form, a surrogate, a value
// above U+10FFFF, or a sequence cut short). The ranges are those of the Unicode standard's
// table of well-formed byte sequences.
std::size_t characterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;

  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // overlong
    if (lead == 0xED) secondHigh = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;   // overlong
    if (lead == 0xF4) secondHigh = 0x8F;  // above U+10FFFF
  } else {
    return 1;
  }
  if (text.size() < length) return 1;
  if (byte(1) < secondLow || byte(1) > secondHigh) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 1;
  }
  return length;
}

}  // namespace

std::size_t byteCount(std::string_view text) {
  return text.size();
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += characterLength(text.substr(at))) ++count;
  return count;
}

std::string shortenToBytes(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = characterLength(text.substr(end));
    if (end + length > maxBytes) break;
    end += length;
  }
  return std::string(text.substr(0, end));
}

std::string shortenToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < text.size() && count < maxCharacters; ++count) {
    end += characterLength(text.substr(end));
  }
  return std::string(text.substr(0, end));
}

std::string beginningOf(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  return shortenToBytes(text, maxBytes) + "...";
}
