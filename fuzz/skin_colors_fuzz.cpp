// Fuzzes the reader of a skin's colour description (".ini"). Beyond not crashing: the file is
// split into no more fields than asked for, reading the file gives the same colours as reading
// its text, a field the text lacks keeps the value it had (reading over two different starting
// values differs only where the text set something), reading the same text again changes
// nothing, and the About gradient is drawn from whatever was read.

#include "formats/skin_colors.h"
#include "fuzz/fuzz_support.h"

namespace {

// Every value of `colors`, in field order, for comparing two readings.
std::vector<std::string> valuesOf(const SkinColors& c) {
  std::vector<std::string> values;
  for (const Colour colour : {c.background, c.linkColour, c.linkHoverColour, c.textColour,
                              c.boxBackColour, c.boxTextColour, c.borderDark, c.borderLight,
                              c.separatorColour, c.field10, c.gradientFirst, c.gradientSecond}) {
    values.push_back(std::to_string(colour));
  }
  values.push_back(c.gradientLetterA);
  values.push_back(c.gradientLetterB);
  return values;
}

SkinColors allSetTo(Colour value, const std::string& letter) {
  SkinColors c;
  c.background = c.linkColour = c.linkHoverColour = c.textColour = value;
  c.boxBackColour = c.boxTextColour = c.borderDark = c.borderLight = value;
  c.separatorColour = c.field10 = c.gradientFirst = c.gradientSecond = value;
  c.gradientLetterA = c.gradientLetterB = letter;
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{15}}) {
    fuzz::require(descriptionFields(text, most).size() <= most, "no more fields than asked for");
  }

  SkinColors fromText = allSetTo(0x123456, "Q");
  readSkinColors(text, fromText);
  const std::string path = fuzz::scratchPath("skin.ini");
  fuzz::writeBytes(path, data, size);
  SkinColors fromFile = allSetTo(0x123456, "Q");
  fuzz::require(readSkinColorsFile(path, fromFile), "a written file reads");
  fuzz::require(valuesOf(fromFile) == valuesOf(fromText), "the file reads as its text");

  // Where the two readings agree the text set the value; where they differ it kept both.
  SkinColors other = allSetTo(-7, "Z");
  readSkinColors(text, other);
  const std::vector<std::string> first = valuesOf(fromText);
  const std::vector<std::string> second = valuesOf(other);
  const std::vector<std::string> before = valuesOf(allSetTo(0x123456, "Q"));
  const std::vector<std::string> otherBefore = valuesOf(allSetTo(-7, "Z"));
  for (std::size_t k = 0; k < first.size(); ++k) {
    if (first[k] != second[k]) {
      fuzz::require(first[k] == before[k] && second[k] == otherBefore[k],
                    "a value the text did not set is kept as it was");
    }
  }

  SkinColors again = fromText;
  readSkinColors(text, again);
  fuzz::require(valuesOf(again) == first, "reading the same text twice changes nothing more");
  (void)aboutGradient(fromText);
  return 0;
}
