/*
 * StretchDisplay draws straight onto the display, keeping the clean copy as the background. Every
 * frame erases the last text box, redraws all layers with smaller spacing between characters and
 * waits, so the text closes up from wide spacing to its normal width. DropDisplay brings the
 * letters in one at a time on the second scratch. Each starts as a tall, faint box centred on its
 * place and shrinks while growing more opaque. In its last step it is drawn into the clean copy,
 * which then holds it as background while later letters are erased around it.
 */
#include "engine/text_effects/spacing_and_dropping_text.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "engine/effect_context.h"
#include "engine/text_effects/text_effect_support.h"
#include "platform/random/shuffled_range.h"
#include "platform/raster/text_painter.h"

namespace {

// The spacing of each frame of StretchDisplay: 128 down to -3, then back to 0 in five frames.
std::vector<int> stretchSpacings() {
  // 128 down to -3 is 132 frames, and the five settling values make 137, each waiting 1000.
  std::vector<int> spacings;
  for (int e = 128; e >= -3; --e) spacings.push_back(e);
  for (int e : {-2, -1, -1, 0, 0}) spacings.push_back(e);
  return spacings;
}

// The spacing from which a frame belongs to the spread phase.
constexpr int kSpreadFrom = 9;

// The text alignment during the spread phase and during the settling phase.
struct StretchVariant {
  HorizontalAlign spread;
  HorizontalAlign settle;
};

}  // namespace

void StretchDisplay(Surface& display, Surface& clean, FrameClock& clock, const ShadowRamp& ramp,
                    int depth, std::string_view text, int variant) {
  // At least one layer is needed, since the first layer's box drives the erasing.
  if (depth < 1 || variant < 0 || variant > 2) return;
  const int W = widthOf(display);
  const int H = heightOf(display);
  // The clean copy is taken from the display as it is now, so erasing restores whatever lay under
  // the text.
  copyArea(clean, display, 0, 0, W, H);
  const TextExtent extent = measureText(display, text);
  const int hw = roundEven(extent.width / 2.0);
  const int hh = roundEven(extent.height / 2.0);

  constexpr std::array<StretchVariant, 3> kVariants = {{
      {HorizontalAlign::Right, HorizontalAlign::Left},
      {HorizontalAlign::Centre, HorizontalAlign::Centre},
      {HorizontalAlign::Left, HorizontalAlign::Right},
  }};
  const StretchVariant& align = kVariants[static_cast<std::size_t>(variant)];
  // The fixed edges of the text box. With W = 640 and a text 200 wide (hw = 100), variant 0 has L
  // = 220 and R = 640, variant 1 spans 0..640, and variant 2 has L = -64 and R = 420.
  const int L = variant == 0 ? roundEven(W / 2.0 - hw) : variant == 1 ? 0 : roundEven(-W * 0.1);
  const int R = variant == 2 ? roundEven(W / 2.0 + hw) : W;
  // Every layer's box starts with no width, at the left edge, or at the right edge for variant 2.
  const int startEdge = variant == 2 ? W : 0;

  std::vector<TextLayer> layers(static_cast<std::size_t>(depth));
  const int top = roundEven(H / 2.0 - hh);
  for (int i = 0; i < depth; ++i) {
    layers[static_cast<std::size_t>(i)] = {{startEdge, top - i, startEdge, top - i},
                                           ramp.colour(i)};
  }
  const TextRect& first = layers[0].rect;
  for (const int e : stretchSpacings()) {
    // Erases the previous frame's box, widened by depth on each side plus two more pixels on the
    // left, and by depth above and below, so the higher layers go too.
    copyArea(display, clean, first.left - depth - 2, first.top - depth,
             first.right - first.left + 2 * depth + 2, first.bottom - first.top + 2 * depth);
    display.setCharacterExtra(e);
    // Measuring keeps each rectangle's left and top and sets its right and bottom.
    const TextExtent spaced = measureText(display, text);
    // Each box first takes the spaced text's size from its current left and top. Then the
    // variant's fixed edges replace a side: variants 0 and 1 end at R, and variants 1 and 2 start
    // at L. In the spread phase variant 0 thus spans from its start edge 0 to the display's right
    // edge.
    for (TextLayer& layer : layers) {
      layer.rect.right = layer.rect.left + spaced.width;
      layer.rect.bottom = layer.rect.top + spaced.height;
      if (variant != 2) layer.rect.right = R;
      if (variant != 0) layer.rect.left = L;
    }
    const bool spread = e >= kSpreadFrom;
    // From spacing 8 down, the remaining edge is fixed too: variant 0 starts at the centred text's
    // left and variant 2 ends at its right. The alignment switches to the settle one, so the text
    // is held against that edge while it closes up.
    if (!spread) {
      for (TextLayer& layer : layers) {
        if (variant == 0) layer.rect.left = L;
        if (variant == 2) layer.rect.right = R;
      }
    }
    // The spacing e is passed to the drawing as well as set on the display, whose measurement used
    // it.
    drawTextLayers(display.canvas(), layers, text, display.font(),
                   spread ? align.spread : align.settle, e);
    display.setForeColour(layers.back().colour);
    clock.FrameDelay(1000);
  }
}

void DropDisplay(Surface& display, Surface& clean, const Surface& scratch, Surface& secondScratch,
                 FrameClock& clock, UniformRandom& random, const ShadowRamp& ramp, int depth,
                 std::string_view text, int variant) {
  // The second scratch is the drawing surface; scratch only supplies the letters, their sizes and
  // the font face.
  Surface& P = secondScratch;
  beginOnScratch(display, clean, P, clock);
  const int W = widthOf(display);
  const int H = heightOf(display);
  const Letters letters = lettersOf(scratch, text);
  const int L = letters.count();
  if (L == 0) return;
  const int bh = measureText(scratch, letters.letter[0]).height + 2 * depth;
  const int tw = measureText(scratch, text).width;

  // Variants 1 and 3 keep the shuffled order. For 0 and 2 it is replaced by 0..L-1 on each pass,
  // so the letters come left to right.
  std::vector<std::int32_t> order = ShuffledRange(0, L - 1, random);
  for (int n = 0; n < L; ++n) {
    if (variant == 0 || variant == 2) std::iota(order.begin(), order.end(), 0);
    const int m = order[static_cast<std::size_t>(n)];
    const std::string& letter = letters.letter[static_cast<std::size_t>(m)];
    const int w = letters.width[static_cast<std::size_t>(m)];
    const int s = letters.widthOf(0, m - 1);
    // Pending events get a turn before each letter starts.
    clock.letPendingEventsRun();
    // a takes 13 values, 10, 30 .. 250; the first twelve draw frames and 250 places the letter.
    for (int a = 10; a <= 250; a += 20) {
      // The box height shrinks as a rises: with H = 480, a = 10 gives 460.8, rounded to 461, and a
      // = 230 gives 38. It never goes below bh.
      int h = roundEven((250 - a) * H / 250.0);
      // Variants 2 and 3 take the larger of the unclamped height and the letter's width. Variants
      // 0 and 1 widen with a, from 1 pixel for a = 10 and w = 20 (0.8 rounded).
      const int wd = variant == 2 || variant == 3 ? std::max(h, w) : roundEven(a * w / 250.0);
      if (h < bh) h = bh;
      // gx is the letter's final left edge in the centred text; the frames are centred on gx at
      // mid-height.
      const float gx =
          static_cast<float>(W) / 2 - static_cast<float>(tw) / 2 + static_cast<float>(s);
      float gy = static_cast<float>(H) / 2;
      if (a == 250) {
        gy = static_cast<float>(H) / 2 - static_cast<float>(bh) / 2;
        const int x = roundEven(gx);
        const int y = roundEven(gy);
        // The last step draws no blended frame: it erases the box, puts the letter into the clean
        // copy at its final place and copies that box back to the display.
        copyArea(display, clean, x, y, w + 2, bh);
        // Drawn into the clean copy with its own font, so that later erasing keeps the letter.
        DrawShadowText(clean, ramp, gx, gy, depth, letter);
        copyArea(display, clean, x, y, w + 2, bh);
        break;
      }
      // P's font is replaced for this one frame by one built from scratch's face and the frame's h
      // and wd; the previous font is put back after drawing.
      const TextFont previous = P.font();
      TextFont enlarged{scratch.font().face, previous.pointSize, false, h, wd};
      P.setFont(enlarged);
      const float x = gx - static_cast<float>(wd) / 2;
      const float y = gy - static_cast<float>(h) / 2;
      DrawShadowTextSized(P, ramp, x, y, depth, letter, wd, h);
      const int rx = roundEven(x);
      const int ry = roundEven(y);
      // Blending at weight a makes the letter more opaque as it shrinks, onto a display box that
      // the previous frame's erase restored.
      blendRect(display.canvas(), rx, ry, wd, h, P.canvas(), rx, ry, a);
      copyArea(P, clean, rx, ry, wd, h);
      P.setFont(previous);
      // The frame is erased only after the wait, so it is seen before the next, smaller one.
      clock.FrameDelay(300);
      copyArea(display, clean, rx, ry, wd, h);
    }
  }
}
