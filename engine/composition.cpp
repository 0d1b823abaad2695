/*
 * Composes one preview scene. The background (picture, gradient or colour) goes onto both the
 * composition surface and the incoming surface. The fitted picture goes onto the incoming surface
 * only. Then either a mask blends it onto the composition surface or it is copied there whole, and
 * the caption is drawn on top before the result is copied to the target. Mask opacities come from
 * one sheet, computed on first use and kept for the program's life. The clock's pending events run
 * between steps and after each mask column.
 */
#include "engine/composition.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/mask_shapes.h"
#include "engine/rounding.h"
#include "platform/raster/picture_file.h"
#include "platform/raster/text_painter.h"

namespace {

constexpr int W = kPreviewWidth;
constexpr int H = kPreviewHeight;
constexpr int kGradientBands = 64;
constexpr double kCaptionPointSize = 8;

// Built once on the first call and shared by every later composition.
const OpacityMap& sheet() {
  static const OpacityMap computed = maskSheet();
  return computed;
}

}  // namespace

void paintGradient(PixelImage& image, Colour from, Colour to) {
  const int width = image.width();
  const int height = image.height();
  // Band i takes the colour i/64 of the way from `from` to `to`, so band 64 is exactly `to` while
  // band 1 is already one step away from `from`; red 0 to 64 gives band i red i.
  for (int i = 1; i <= kGradientBands; ++i) {
    auto component = [i](int f, int t) {
      return roundEven(static_cast<double>(t - f) * i / kGradientBands + f);
    };
    const Colour band =
        colourOf(component(redOf(from), redOf(to)), component(greenOf(from), greenOf(to)),
                 component(blueOf(from), blueOf(to)));
    // A filled box covers both of its corner rows; the next band overwrites the shared one.
    const int top = roundEven(static_cast<double>(height) * (i - 1) / kGradientBands);
    // With height 150, band 1 spans rows 0 to 2 (2.34375 rounds to 2), and band 2 starts again at
    // row 2.
    const int bottom = roundEven(static_cast<double>(height) * i / kGradientBands);
    image.fillRect(0, top, width, bottom - top + 1, pixelOf(band));
  }
}

float FitScale(int w, int h, int bw, int bh) {
  if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return 1.0f;
  double factor;
  // A box relatively wider than the picture makes height the limit: a 100 x 300 picture in 200 x
  // 150 gives 150/300 = 0.5. A 400 x 300 picture has the box's shape and takes the width branch,
  // 200/400 = 0.5.
  if (static_cast<double>(bw) / bh > static_cast<double>(w) / h) {
    if (h < bh) return 1.0f;
    factor = static_cast<double>(bh) / h;
  } else {
    if (w < bw) return 1.0f;
    factor = static_cast<double>(bw) / w;
  }
  const auto single = static_cast<float>(factor);
  // A factor that becomes zero as a float falls back to 1.
  return single == 0.0f ? 1.0f : single;
}

Colour BlendColor(Colour a, Colour b, int weight) {
  // Weight 128 between red 0 and red 255 gives f of about 0.502 and red 128; each component is
  // capped at 255.
  const float f = static_cast<float>(weight) / 255.0f;
  auto mix = [f](int x, int y) {
    const float value = (1.0f - f) * static_cast<float>(x) + f * static_cast<float>(y);
    return std::min(roundEven(value), 255);
  };
  return colourOf(mix(redOf(a), redOf(b)), mix(greenOf(a), greenOf(b)), mix(blueOf(a), blueOf(b)));
}

CaptionPlacement captionPlacement(int position, int fontSize, int width, int height) {
  // Half the font size sets where the bottom positions start. With fontSize 12 and height 150, the
  // bottom band runs from row 144 to 150 and kCenter from 72 to 78; top positions take rows 0 to
  // fontSize.
  const double half = fontSize / 2.0;
  using Align = CaptionPlacement::Align;
  switch (position) {
    case kTopMiddle:
      return {0, 0, width, fontSize, Align::Centre};
    case kTopLeft:
      return {0, 0, width, fontSize, Align::Left};
    case kTopRight:
      return {0, 0, width, fontSize, Align::Right};
    case kBottomMiddle:
      return {0, roundEven(height - half), width, height, Align::Centre};
    case kBottomLeft:
      return {0, roundEven(height - half), width, height, Align::Left};
    case kCenter:
      return {0, roundEven((height - half) / 2), width, roundEven((height + half) / 2),
              Align::Centre};
    // Any position not listed above falls back to bottom right.
    case kBottomRight:
    default:
      return {0, roundEven(height - half), width, height, Align::Right};
  }
}

namespace {

void drawBackground(const PreviewScene& scene, EffectSurfaces& surfaces) {
  Surface& p4 = surfaces.compositionSurface;
  Surface& source = surfaces.incomingSurface;
  switch (scene.background) {
    case BackgroundKind::Picture: {
      // With no picture path, only the incoming surface gets the colour; the composition surface
      // already has it from DisplayPic.
      if (scene.backgroundPicture.path.empty()) {
        source.setBackColour(scene.backgroundColour);
        return;
      }
      std::optional<PixelImage> picture;
      // A picture with no recorded width is not decoded and is handled like one that fails to
      // decode.
      if (scene.backgroundPicture.width > 0) {
        picture = decodePicture(scene.backgroundPicture.path, W, H);
      }
      if (!picture) {
        // A background picture that cannot be drawn leaves the background colour, in the
        // unmasked picture as much as in the composition.
        source.canvas().fill(pixelOf(scene.backgroundColour));
        return;
      }
      copyRect(p4.canvas(), 0, 0, W, H, *picture, 0, 0);
      copyRect(source.canvas(), 0, 0, W, H, *picture, 0, 0);
      return;
    }
    case BackgroundKind::Gradient: {
      // The gradient is painted once on the composition surface and copied, so both surfaces hold
      // the same background.
      paintGradient(p4.canvas(), scene.gradientFromColour, scene.backgroundColour);
      copyRect(source.canvas(), 0, 0, W, H, p4.canvas(), 0, 0);
      return;
    }
    case BackgroundKind::SolidColour:
    default:
      p4.setBackColour(scene.backgroundColour);
      source.setBackColour(scene.backgroundColour);
      return;
  }
}

void applyMask(int mask, EffectSurfaces& surfaces, FrameClock& clock) {
  PixelImage& p4 = surfaces.compositionSurface.canvas();
  const PixelImage& source = surfaces.incomingSurface.canvas();
  const OpacityMap& opacity = sheet();
  auto copy = [&](int x, int y, int w, int h) { copyRect(p4, x, y, w, h, source, x, y); };

  // The central rectangle (columns 54 to 145, rows 45 to 104) is copied unmasked. Each border
  // column is then scanned, and its result is mirrored into the other three quadrants around (100,
  // 75).
  copy(54, 45, 92, 60);

  // Scans one column from the border towards the centre line: blends where the mask is soft,
  // and at the first opaque pixel copies the rest of the column (and its mirror) and stops.
  auto scan = [&](int x, int lastRow, int centreRow, bool sharedColumn, bool sharedRow) {
    for (int y = 1; y <= lastRow; ++y) {
      // The sheet holds one tile per mask side by side, so mask m's pixel (x, y) sits at column
      // 100*(m-1)+x-1. Values 0 and 1 leave the background untouched.
      const int v = opacity.at(100 * (mask - 1) + x - 1, y - 1);
      if (v > 1 && v < 255) {
        auto blendAt = [&](int bx, int by) {
          if (!p4.contains(bx, by)) return;
          p4.setPixel(bx, by,
                      pixelOf(BlendColor(colourOfPixel(p4.pixel(bx, by)),
                                         colourOfPixel(source.pixel(bx, by)), v)));
        };
        blendAt(x, y);
        // Row 75 and column 100 are their own mirrors, so only two points are blended there
        // instead of four.
        if ((sharedRow && y == lastRow) || (sharedColumn && x == 100)) {
          blendAt(200 - x, 150 - y);
        } else {
          blendAt(200 - x, y);
          blendAt(x, 150 - y);
          blendAt(200 - x, 150 - y);
        }
      } else if (v == 255) {
        // With centreRow 75 and y 10, rows 9 to 74 and 75 to 140 of the column and its mirror are
        // copied. With centreRow 45 the copies stop at the central rectangle's rows 45 to 104. An
        // opaque pixel at or past the centre row copies nothing.
        const int e = centreRow - y;
        if (e < 1) break;
        for (int column : {x, 200 - x}) {
          copy(column, y - 1, 1, centreRow - 1 - (y - 1) + 1);
          copy(column, 150 - centreRow, 1, (150 - y) - (150 - centreRow) + 1);
        }
        break;
      }
    }
  };
  // Left and right bands: columns 1..54 down to the middle row 75.
  for (int x = 1; x <= 54; ++x) {
    scan(x, 75, 75, false, true);
    // Pending events run after every column rather than only once the whole mask is done.
    clock.letPendingEventsRun();
  }
  // Top and bottom bands between them: columns 55..100 down to row 45.
  for (int x = 55; x <= 100; ++x) {
    scan(x, 45, 45, true, false);
    clock.letPendingEventsRun();
  }
  // Mask 7 also copies row 75 from column 18 to 181 and row 105 from column 50 to 149 unmasked.
  if (mask == 7) {
    copy(18, 75, 164, 1);
    copy(50, 105, 100, 1);
  }
  clock.letPendingEventsRun();
}

void drawCaption(const PreviewScene& scene, EffectSurfaces& surfaces) {
  Surface& p4 = surfaces.compositionSurface;
  const CaptionPlacement place = captionPlacement(scene.captionPosition, scene.fontSize, W, H);
  // The caption is always Tahoma at 8 points in normal weight; scene.fontSize only sizes the
  // placement rectangle.
  TextFont font = p4.font();
  font.face = "Tahoma";
  font.pointSize = kCaptionPointSize;
  font.bold = false;
  font.heightPixels = font.widthPixels = 0;
  p4.setFont(font);
  p4.setForeColour(scene.fontColour);
  const HorizontalAlign align = place.align == CaptionPlacement::Align::Left ? HorizontalAlign::Left
                                : place.align == CaptionPlacement::Align::Centre
                                    ? HorizontalAlign::Centre
                                    : HorizontalAlign::Right;
  // Drawn after the mask, so the caption itself is never masked.
  drawTextInRect(p4.canvas(), {place.left, place.top, place.right, place.bottom}, scene.caption,
                 font, scene.fontColour, align);
}

}  // namespace

void DisplayPic(const PreviewScene& scene, EffectSurfaces& surfaces, Surface& target,
                FrameClock& clock) {
  Surface& p4 = surfaces.compositionSurface;
  Surface& source = surfaces.incomingSurface;
  const Surface& dst = surfaces.shownSurface;
  // Both working surfaces take the shown surface's size first. compositionSurface is built two
  // rows short, so this gives it the full height.
  source.resize(dst.width(), dst.height());
  p4.resize(dst.width(), dst.height());
  // Setting the colour first means that a background picture that fails still leaves the
  // composition surface in the background colour.
  p4.setBackColour(scene.backgroundColour);

  drawBackground(scene, surfaces);
  clock.letPendingEventsRun();

  const ScenePicture& shown = scene.picture;
  // A 100 x 300 picture gets s = 0.5, giving a 50 x 150 area at left 75, top 0. A picture smaller
  // than the preview keeps its size and is centred.
  const double s = FitScale(shown.width, shown.height, W, H);
  const int left = roundEven((W - s * shown.width) / 2);
  const int top = roundEven((H - s * shown.height) / 2);
  const int width = roundEven(s * shown.width);
  const int height = roundEven(s * shown.height);
  std::optional<PixelImage> picture;
  if (width > 0 && height > 0) picture = decodePicture(shown.path, width, height);
  // The picture goes only onto the incoming surface; the composition surface gets it through the
  // mask or the copy below.
  if (picture) copyRect(source.canvas(), left, top, width, height, *picture, 0, 0);
  clock.letPendingEventsRun();

  // A mask number outside 1..kMaskShapeCount means no mask. A mask still runs when the picture
  // failed, and then blends in the incoming surface's background.
  if (scene.mask >= 1 && scene.mask <= kMaskShapeCount) {
    applyMask(scene.mask, surfaces, clock);
  } else if (picture) {
    copyRect(p4.canvas(), left, top, width, height, *picture, 0, 0);
  }

  drawCaption(scene, surfaces);

  // Copied at the target's own size, then repainted.
  copyRect(target.canvas(), 0, 0, target.width(), target.height(), p4.canvas(), 0, 0);
  target.repaint();
}
