/*
 * Builds the colours of the layers by splitting the shadow and font colours into components and
 * stepping each component linearly. It then draws all layers of a text in one drawTextLayers call,
 * each layer's box one pixel above the one before. The two draw functions differ only in whether
 * the box comes from measuring the text or from the caller.
 */
#include "engine/text_effects/shadow_text.h"

#include <algorithm>
#include <cstddef>

#include "engine/rounding.h"
#include "platform/raster/text_painter.h"

namespace {

// The components of a colour value as the product splits them: red is the value modulo 256,
// green the second byte, blue bits 16 to 23.
int redPart(Colour c) {
  return c % 256;
}
int greenPart(Colour c) {
  // The low byte is masked off before dividing, and the result is reduced modulo 256, leaving the
  // second byte alone.
  return ((c & ~0xFF) / 256) % 256;
}
int bluePart(Colour c) {
  return (c & 0xFF0000) / 65536;
}

float rampEntry(int from, float step, int layer) {
  const float value = static_cast<float>(from) + step * static_cast<float>(layer + 1);
  const int rounded = roundEven(value);
  return rounded < 0 ? 0.0f : static_cast<float>(rounded);
}

int component(float value) {
  return std::clamp(roundEven(value), 0, 255);
}

void drawLayers(Surface& surface, const ShadowRamp& ramp, int left, int top, int depth,
                std::string_view text, int width, int height) {
  std::vector<TextLayer> layers;
  // max keeps a negative depth from turning into a huge reservation.
  layers.reserve(static_cast<std::size_t>(std::max(depth, 0)));
  for (int i = 0; i < depth; ++i) {
    layers.push_back({{left, top - i, left + width, top - i + height}, ramp.colour(i)});
  }
  // With no layers nothing is drawn, and the fore colour is left as it was.
  if (!layers.empty()) {
    drawTextLayers(surface.canvas(), layers, text, surface.font(), HorizontalAlign::Centre,
                   surface.characterExtra());
    surface.setForeColour(layers.back().colour);
  }
}

}  // namespace

Colour ShadowRamp::colour(int layer) const {
  if (red.empty()) return kBlack;
  // Out-of-range layers are clamped: below 0 they take the first colour, past the end the last.
  const auto i = static_cast<std::size_t>(std::clamp(layer, 0, depth() - 1));
  return colourOf(component(red[i]), component(green[i]), component(blue[i]));
}

ShadowRamp BuildShadowRamp(Colour s, Colour f, int depth) {
  ShadowRamp ramp;
  // A depth below 1 gives an empty ramp, whose every colour is black.
  if (depth < 1) return ramp;
  const auto n = static_cast<float>(depth);
  const float dr = static_cast<float>(redPart(f) - redPart(s)) / n;
  const float dg = static_cast<float>(greenPart(f) - greenPart(s)) / n;
  const float db = static_cast<float>(bluePart(f) - bluePart(s)) / n;
  for (int i = 0; i < depth; ++i) {
    ramp.red.push_back(rampEntry(redPart(s), dr, i));
    ramp.green.push_back(rampEntry(greenPart(s), dg, i));
    ramp.blue.push_back(rampEntry(bluePart(s), db, i));
  }
  return ramp;
}

void DrawShadowText(Surface& surface, const ShadowRamp& ramp, float x, float y, int depth,
                    std::string_view text) {
  const TextExtent extent = measureText(surface, text);
  // Layer 0's top is y + depth; each further layer rises by one pixel from there.
  drawLayers(surface, ramp, roundEven(x), roundEven(y + static_cast<float>(depth)), depth, text,
             extent.width, extent.height);
}

void DrawShadowTextSized(Surface& surface, const ShadowRamp& ramp, float x, float y, int depth,
                         std::string_view text, int width, int height) {
  drawLayers(surface, ramp, roundEven(x), roundEven(y + static_cast<float>(depth)), depth, text,
             width, height);
}
