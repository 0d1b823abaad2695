/*
 * Reads a skin's colour description. descriptionFields splits the text into fields. readSkinColors
 * takes the value after "=" in fields 1 to 14 and stores it in SkinColors, so a field that is
 * missing or not a number keeps its old value. readSkinColorsFile loads a file's whole text first,
 * and skinColorsPath finds that file beside the skin. aboutGradient then turns fields 11 to 14
 * into the About window's 64 bands.
 */
#include "formats/skin_colors.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "formats/decimal_text.h"

std::vector<std::string> descriptionFields(std::string_view text, std::size_t maxFields) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  // Reads text[i] unchecked, so every caller tests i < text.size() first.
  const auto atSeparator = [&] { return text[i] == ',' || text[i] == '\r' || text[i] == '\n'; };
  // Moves past one separator (a CR LF pair counts as one).
  const auto skipSeparator = [&] {
    if (i >= text.size()) return;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++i;
  };
  // A separator at the very end yields no empty last field: "a,b," gives "a" and "b". "a,,b" gives
  // "a", an empty field and "b". Trailing blanks of an unquoted field are kept.
  while (i < text.size() && fields.size() < maxFields) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string field;
    // A quoted field may hold commas and line breaks. For `"x,y" z,w` the field is "x,y", " z" is
    // dropped, and "w" is the next field. Without a closing quote the field runs to the end of the
    // text.
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      field = std::string(text.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? text.size() : close + 1;
      while (i < text.size() && !atSeparator()) ++i;
    } else {
      const std::size_t start = i;
      while (i < text.size() && !atSeparator()) ++i;
      field = std::string(text.substr(start, i - start));
    }
    skipSeparator();
    fields.push_back(std::move(field));
  }
  return fields;
}

void readSkinColors(std::string_view text, SkinColors& colors) {
  const std::vector<std::string> fields = descriptionFields(text, 15);
  // Only the first "=" splits, so "k=a=b" yields "a=b". Field 0 is never asked for.
  const auto value = [&](std::size_t n) -> std::optional<std::string> {
    if (n >= fields.size()) return std::nullopt;
    const std::string& field = fields[n];
    const std::size_t equals = field.find('=');
    return equals == std::string::npos ? field : field.substr(equals + 1);
  };
  const auto number = [&](std::size_t n, std::int32_t& target) {
    if (const auto field = value(n)) {
      if (const auto parsed = parseDecimal(*field)) target = *parsed;
    }
  };
  number(1, colors.background);
  number(2, colors.linkColour);
  number(3, colors.linkHoverColour);
  number(4, colors.textColour);
  number(5, colors.boxBackColour);
  number(6, colors.boxTextColour);
  number(7, colors.borderDark);
  number(8, colors.borderLight);
  number(9, colors.separatorColour);
  number(10, colors.field10);
  number(11, colors.gradientFirst);
  number(12, colors.gradientSecond);
  // The letters are kept as raw text, even when empty, and are compared whole in aboutGradient.
  if (const auto letter = value(13)) colors.gradientLetterA = *letter;
  if (const auto letter = value(14)) colors.gradientLetterB = *letter;
}

bool readSkinColorsFile(const std::string& path, SkinColors& colors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  readSkinColors(text, colors);
  return true;
}

std::string skinColorsPath(const std::string& skinPath) {
  // The extension is not checked, and "a/b.skn" becomes "a/b.ini". A path shorter than four
  // characters gives ".ini" alone.
  if (skinPath.size() < 4) return ".ini";
  return skinPath.substr(0, skinPath.size() - 4) + ".ini";
}

std::array<Colour, 64> aboutGradient(const SkinColors& colors) {
  std::array<Colour, 64> bands{};
  const std::string& a = colors.gradientLetterA;
  const std::string& b = colors.gradientLetterB;
  const auto pair = [&](const char* x, const char* y) {
    return (a == x && b == y) || (a == y && b == x);
  };
  const int first = colors.gradientFirst;
  const int second = colors.gradientSecond;
  Colour previous = kBlack;
  for (int i = 1; i <= 64; ++i) {
    // nearbyint rounds halves to even in the default rounding mode: 254.5 -> 254.
    const int running = static_cast<int>(std::nearbyint(256.0 - 1.5 * i));
    Colour colour = previous;
    // The letters match in either order, and the channel argument they do not name is the running
    // one: A and B run the third, A and C the second, B and C the first. When no pair matches, no
    // band ever gets a colour, so all 64 stay black.
    if (pair("A", "B")) {
      colour = colourOf(first, second, running);
    } else if (pair("A", "C")) {
      colour = colourOf(first, running, second);
    } else if (pair("B", "C")) {
      colour = colourOf(running, first, second);
    }
    bands[static_cast<std::size_t>(i - 1)] = colour;
    previous = colour;
  }
  return bands;
}
