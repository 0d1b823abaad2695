/*
 * Shared helpers for the text effects: beginOnScratch sizes the scratch to the display and copies
 * the display's screen into it and into the clean copy, lettersOf splits text into characters,
 * each measured alone, and setFontSize changes only the point size.
 */
#include "engine/text_effects/text_effect_support.h"

#include "engine/effect_context.h"
#include "platform/raster/text_painter.h"
#include "platform/system/utf8_text.h"

void beginOnScratch(Surface& display, Surface& clean, Surface& scratch, FrameClock& clock) {
  const int W = widthOf(display);
  const int H = heightOf(display);
  scratch.resize(W, H);
  // Emptied by the copy of the display, which covers all of it.
  copyArea(scratch, display, 0, 0, W, H);
  copyArea(clean, display, 0, 0, W, H);
  clock.letPendingEventsRun();
}

int Letters::widthOf(int first, int last) const {
  int sum = 0;
  // first..last must lie within 0..count() - 1; when first > last the loop never runs and the sum
  // stays 0.
  for (int k = first; k <= last; ++k) sum += width[static_cast<std::size_t>(k)];
  return sum;
}

Letters lettersOf(const Surface& surface, std::string_view text) {
  Letters letters;
  const std::size_t count = characterCount(text);
  std::size_t done = 0;
  for (std::size_t k = 1; k <= count; ++k) {
    // Each prefix of k characters ends where character k ends, so the slice from the previous end
    // holds exactly that character.
    const std::size_t end = shortenToCharacters(text, k).size();
    letters.letter.emplace_back(text.substr(done, end - done));
    letters.width.push_back(measureText(surface, letters.letter.back()).width);
    done = end;
  }
  return letters;
}

void setFontSize(Surface& surface, double points) {
  TextFont font = surface.font();
  font.pointSize = points;
  surface.setFont(font);
}
