#include "platform/raster/text_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr const char* kFontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                      "/usr/share/wine/fonts/tahomabd.ttf"};

// A font with the cell metrics the product's layout was designed with: the ascent and descent
// come from the face's Windows metrics (its OS/2 table), which Qt does not use on this platform.
struct CachedFont {
  FontSpec spec;
  int characterExtra;
  QFont font;
  int ascent;
  int descent;
};

int bigEndian16(const QByteArray& table, int offset) {
  if (offset + 2 > table.size()) return -1;
  return (static_cast<unsigned char>(table[offset]) << 8) |
         static_cast<unsigned char>(table[offset + 1]);
}

// Ascent and descent in pixels from the face's usWinAscent and usWinDescent, rounded as the
// Windows rasterizer does; Qt's own metrics when the tables are missing.
std::pair<int, int> cellMetrics(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  const int winAscent = bigEndian16(os2, 74);
  const int winDescent = bigEndian16(os2, 76);
  const double unitsPerEm = raw.unitsPerEm();
  const QFontMetrics metrics(font);
  if (winAscent <= 0 || winDescent < 0 || unitsPerEm <= 0) {
    return {metrics.ascent(), metrics.descent()};
  }
  const double pixels = font.pixelSize();
  return {static_cast<int>(std::lround(winAscent * pixels / unitsPerEm)),
          static_cast<int>(std::lround(winDescent * pixels / unitsPerEm))};
}

// Effects draw the same few fonts thousands of times; building a QFont each time is wasteful.
const CachedFont& cachedFont(const FontSpec& spec, int characterExtra) {
  static std::vector<CachedFont> cache;
  for (const CachedFont& cached : cache) {
    if (cached.spec == spec && cached.characterExtra == characterExtra) return cached;
  }
  registerProductFonts();
  QFont font(QString::fromStdString(spec.face));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.pixelSize()))));
  font.setBold(spec.bold);
  font.setKerning(false);
  if (spec.widthPixels > 0) {
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0) {
      font.setStretch(
          std::clamp(static_cast<int>(std::lround(100.0 * spec.widthPixels / natural)), 1, 4000));
    }
  }
  if (characterExtra != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, characterExtra);
  if (cache.size() > 64) cache.clear();
  const auto [ascent, descent] = cellMetrics(font);
  cache.push_back({spec, characterExtra, font, ascent, descent});
  return cache.back();
}

QImage viewOf(PixelImage& image) {
  return QImage(reinterpret_cast<uchar*>(image.data()), image.width(), image.height(),
                image.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
}

QColor qtColour(Colour colour) {
  return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

}  // namespace

bool registerProductFonts() {
  static const bool registered = [] {
    bool all = true;
    for (const char* file : kFontFiles) {
      all = QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0 && all;
    }
    return all;
  }();
  return registered;
}

TextExtent measureText(const FontSpec& font, std::string_view text, int characterExtra) {
  const CachedFont& cached = cachedFont(font, characterExtra);
  const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return {QFontMetrics(cached.font).horizontalAdvance(qtext), cached.ascent + cached.descent};
}

void drawText(PixelImage& image, int x, int y, std::string_view text, const FontSpec& font,
              Colour colour, int characterExtra) {
  if (image.empty() || text.empty()) return;
  QImage view = viewOf(image);
  QPainter painter(&view);
  const CachedFont& cached = cachedFont(font, characterExtra);
  painter.setFont(cached.font);
  painter.setPen(qtColour(colour));
  painter.drawText(x, y + cached.ascent,
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void drawTextInRect(PixelImage& image, const TextRect& rect, std::string_view text,
                    const FontSpec& font, Colour colour, HorizontalAlign align) {
  if (image.empty() || text.empty() || rect.right <= rect.left || rect.bottom <= rect.top) return;
  const TextExtent extent = measureText(font, text);
  int x = rect.left;
  if (align == HorizontalAlign::Centre) x = (rect.left + rect.right - extent.width) / 2;
  if (align == HorizontalAlign::Right) x = rect.right - extent.width;
  QImage view = viewOf(image);
  QPainter painter(&view);
  painter.setClipRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  const CachedFont& cached = cachedFont(font, 0);
  painter.setFont(cached.font);
  painter.setPen(qtColour(colour));
  painter.drawText(x, rect.top + cached.ascent,
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

TextExtent measureText(const Surface& surface, std::string_view text) {
  return measureText(surface.font(), text, surface.characterExtra());
}

void drawText(Surface& surface, int x, int y, std::string_view text) {
  drawText(surface.canvas(), x, y, text, surface.font(), surface.foreColour(),
           surface.characterExtra());
}
