/*
 * Builds full-screen frames for the show: the constructor sets up the background once (a flat
 * colour or a gradient), and setBackgroundPicture may replace it with a decoded picture. fit
 * decodes a picture at the size it will be drawn and works out its centred offset. compose copies
 * the background, lays the fitted picture over it (clipped to the screen and cut out by its mask),
 * then draws the caption. message is a separate black screen with centred white text. The per-mask
 * opacity cache is written only by compose, through opacity; fit reads only the screen size and
 * settings.
 */
#include "player/screen_composer.h"

#include <algorithm>
#include <cmath>

#include "engine/composition.h"
#include "engine/effect_surfaces.h"
#include "engine/mask_shapes.h"
#include "engine/rounding.h"
#include "platform/raster/picture_file.h"
#include "platform/raster/text_painter.h"

namespace {

constexpr double kCaptionPointSize = 8;

}  // namespace

// scale_ is the smaller of the two preview-to-screen ratios, so text fits either way; for 1920 x
// 1080 against 200 x 150 it is min(9.6, 7.2) = 7.2.
ScreenComposer::ScreenComposer(const ShowSettings& settings, int width, int height)
    : settings_(settings),
      width_(width),
      height_(height),
      scale_(std::min(static_cast<double>(width) / kPreviewWidth,
                      static_cast<double>(height) / kPreviewHeight)),
      background_(width, height, pixelOf(settings.backgroundColour)) {
  if (settings.background == BackgroundKind::Gradient) {
    paintGradient(background_, settings.gradientFromColour, settings.backgroundColour);
  }
}

void ScreenComposer::setBackgroundPicture(std::string_view bytes) {
  // When the settings ask for another background, the bytes are ignored. A picture that fails to
  // decode keeps the colour background.
  if (settings_.background != BackgroundKind::Picture) return;
  // The background picture is stretched over the whole screen, as over the whole preview.
  if (std::optional<PixelImage> picture = decodePictureData(bytes, width_, height_)) {
    background_ = std::move(*picture);
  }
}

std::optional<FittedPicture> ScreenComposer::fit(std::string_view bytes) const {
  const std::optional<PictureSize> size = pictureSizeOfData(bytes);
  if (!size) return std::nullopt;
  double s = FitScale(size->width, size->height, width_, height_);
  // Enlarging happens only when both sides are smaller than the screen; 640 x 480 on 1920 x 1080
  // gives min(3, 2.25) = 2.25, so 1440 x 1080 at left 240, top 0.
  if (settings_.stretchImages && size->width < width_ && size->height < height_) {
    s = std::min(static_cast<double>(width_) / size->width,
                 static_cast<double>(height_) / size->height);
  }
  // The floor of 1 keeps a very small scale from asking the decoder for an empty image.
  const int w = std::max(1, roundEven(s * size->width));
  const int h = std::max(1, roundEven(s * size->height));
  std::optional<PixelImage> pixels = decodePictureData(bytes, w, h);
  if (!pixels) return std::nullopt;
  // Offsets come from the unrounded size and go negative when the picture is larger than the
  // screen; compose clips them.
  return FittedPicture{std::move(*pixels), roundEven((width_ - s * size->width) / 2),
                       roundEven((height_ - s * size->height) / 2)};
}

std::uint8_t ScreenComposer::opacity(int mask, int x, int y, int width, int height) const {
  // Masks are symmetric about the centre lines, pixel x mirroring pixel width - x as in the
  // preview's mask sheet: one quarter serves all four.
  const int qw = width / 2 + 1;
  const int qh = height / 2 + 1;
  MaskQuarter& quarter = quarters_[static_cast<std::size_t>(mask)];
  // Each mask keeps one cached size, so a picture of a new size rebuilds that mask's quarter from
  // scratch.
  if (quarter.width != width || quarter.height != height) {
    quarter.width = width;
    quarter.height = height;
    quarter.values.assign(static_cast<std::size_t>(qw) * static_cast<std::size_t>(qh), 0);
    // The mask is sampled in preview coordinates, so it has the same shape at any size.
    const double sx = static_cast<double>(kPreviewWidth) / width;
    const double sy = static_cast<double>(kPreviewHeight) / height;
    for (int j = 0; j < qh; ++j) {
      for (int i = 0; i < qw; ++i) {
        const double value = maskOpacity(mask, i * sx, j * sy);
        quarter.values[static_cast<std::size_t>(j) * qw + i] =
            static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
      }
    }
  }
  const int qx = x < qw ? x : width - x;
  const int qy = y < qh ? y : height - y;
  return quarter.values[static_cast<std::size_t>(qy) * qw + qx];
}

PixelImage ScreenComposer::compose(const ShowImage& image, const FittedPicture* picture) const {
  PixelImage screen = background_;
  if (picture) {
    const PixelImage& p = picture->pixels;
    // A mask value outside 1 to kMaskShapeCount means no mask: the picture is copied as it is.
    const int mask = image.mask >= 1 && image.mask <= kMaskShapeCount ? image.mask : 0;
    const int x0 = std::max(0, picture->left);
    const int y0 = std::max(0, picture->top);
    const int x1 = std::min(width_, picture->left + p.width());
    const int y1 = std::min(height_, picture->top + p.height());
    for (int y = y0; y < y1; ++y) {
      Pixel* out = screen.row(y);
      // The row pointer is shifted back by left, so in[x] uses the same screen x as out[x].
      const Pixel* in = p.row(y - picture->top) - picture->left;
      for (int x = x0; x < x1; ++x) {
        if (mask == 0) {
          out[x] = in[x];
          continue;
        }
        // As in the preview: nearly transparent is background, opaque is picture, and in
        // between the two are mixed by the mask's opacity. The mask lies over the picture, so
        // a picture shown smaller than the screen keeps its shape.
        const int o = opacity(mask, x - picture->left, y - picture->top, p.width(), p.height());
        if (o >= 255) {
          out[x] = in[x];
        } else if (o > 1) {
          out[x] = pixelOf(BlendColor(colourOfPixel(out[x]), colourOfPixel(in[x]), o));
        }
      }
    }
  }
  if (!image.caption.empty()) {
    const CaptionPlacement place =
        captionPlacement(image.position, roundEven(settings_.fontSize * scale_), width_, height_);
    TextFont font;
    font.face = "Tahoma";
    // The glyph size is the fixed preview caption size times scale_, while the placement uses the
    // settings' font size.
    font.pointSize = kCaptionPointSize * scale_;
    font.bold = false;
    const HorizontalAlign align =
        place.align == CaptionPlacement::Align::Left     ? HorizontalAlign::Left
        : place.align == CaptionPlacement::Align::Centre ? HorizontalAlign::Centre
                                                         : HorizontalAlign::Right;
    drawTextInRect(screen, {place.left, place.top, place.right, place.bottom}, image.caption, font,
                   settings_.fontColour, align);
  }
  return screen;
}

PixelImage ScreenComposer::message(std::string_view text) const {
  PixelImage screen(width_, height_, pixelOf(kBlack));
  TextFont font;
  font.face = "Tahoma";
  // For scale 7.2 this gives 37.8 points, and it never goes below 8.
  font.pointSize = std::max(8.0, 10.5 * scale_ / 2);
  // The text is drawn in a band 1.5 glyphs high, centred vertically across the full width.
  const int line = roundEven(font.pixelSize() * 1.5);
  drawTextInRect(screen, {0, (height_ - line) / 2, width_, (height_ + line) / 2}, text, font,
                 kWhite, HorizontalAlign::Centre);
  return screen;
}
