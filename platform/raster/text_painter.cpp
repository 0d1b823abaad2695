#include "platform/raster/text_painter.h"

#include "platform/raster/scaled_raster.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

constexpr const char* kFontFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                      "/usr/share/wine/fonts/tahomabd.ttf"};

// Fonts with an explicit cell are drawn at this em size and scaled to the cell by the painter,
// so the glyphs fill the cell exactly in both directions (Qt itself only sizes fonts in whole
// pixels and stretches in whole percents).
constexpr int kReferenceEmPixels = 256;

// Beyond these counts a cache starts afresh; the effects need far fewer.
constexpr std::size_t kMaxFonts = 512;
constexpr std::size_t kMaxLinesPerFont = 2048;

int bigEndian16(const QByteArray& table, int offset, bool isSigned = false) {
  if (offset + 2 > table.size()) return -1;
  const int value = (static_cast<unsigned char>(table[offset]) << 8) |
                    static_cast<unsigned char>(table[offset + 1]);
  return isSigned && value >= 0x8000 ? value - 0x10000 : value;
}

// The face's Windows metrics (its OS/2 table), which Qt does not use on this platform: the
// cell's ascent and descent and the average character width, in font units.
struct FaceMetrics {
  double unitsPerEm = 0;
  int winAscent = -1;
  int winDescent = -1;
  int averageWidth = -1;

  bool valid() const { return unitsPerEm > 0 && winAscent > 0 && winDescent >= 0; }
};

// Read once per face and weight: the tables do not change with the size.
const FaceMetrics& faceMetrics(const QFont& font) {
  static std::unordered_map<std::string, FaceMetrics> cache;
  const std::string key = font.family().toStdString() + (font.bold() ? "/bold" : "/regular");
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  return cache
      .emplace(key, FaceMetrics{raw.unitsPerEm(), bigEndian16(os2, 74), bigEndian16(os2, 76),
                                bigEndian16(os2, 2, true)})
      .first->second;
}

// A line of text laid out once for one font: its glyphs and where they go, its width, and the
// pixels its drawing covers.
struct PreparedLine {
  QList<QGlyphRun> runs;
  // The layout's own ascent: the runs' glyphs sit on a baseline this far below their origin.
  double layoutAscent = 0;
  // The width in pixels; for an explicit cell the advance at the reference size instead.
  int width = 0;
  double referenceAdvance = 0;
  // The pixels touched when the line is drawn with its cell's top-left at (0, 0), grown by one
  // pixel on every side; null when nothing is drawn. Unscaled glyphs are drawn at whole pixels,
  // where every glyph rasterises the same wherever it is placed, so this holds at any place.
  // Found when first needed (inkOf): a line wider than every box it is drawn in never needs it.
  std::optional<QRect> ink;
};

struct FontKey {
  TextFont font;
  int characterExtra = 0;
  bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
  std::size_t operator()(const FontKey& key) const {
    std::size_t h = std::hash<std::string>()(key.font.face);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<double>()(key.font.pointSize));
    mix(static_cast<std::size_t>(key.font.bold));
    mix(static_cast<std::size_t>(key.font.heightPixels));
    mix(static_cast<std::size_t>(key.font.widthPixels) << 16);
    mix(static_cast<std::size_t>(static_cast<unsigned>(key.characterExtra)) << 32);
    return h;
  }
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>()(text);
  }
};

using LineMap = std::unordered_map<std::string, PreparedLine, TextHash, std::equal_to<>>;

// A font with the cell metrics the product's layout was designed with, and the lines already
// laid out in it.
struct FontEntry {
  QFont font;  // as Qt draws it: at its own size, or at the reference size for an explicit cell
  bool scaled = false;
  double scaleX = 1;
  double scaleY = 1;
  int ascent = 0;
  int descent = 0;
  LineMap ownLines;
  // Where the lines laid out in this font are kept: its own, or for an explicit cell without a
  // character extra the reference size's, which every cell of the face shares.
  LineMap* lines = &ownLines;
};

// The lines of the reference size of each face and weight.
LineMap& referenceLines(const TextFont& font) {
  static std::unordered_map<std::string, std::unique_ptr<LineMap>> cache;
  auto& lines = cache[font.face + (font.bold ? "/bold" : "/regular")];
  if (!lines) lines = std::make_unique<LineMap>();
  return *lines;
}

QFont qtFont(const TextFont& font, int pixelSize) {
  QFont drawn(QString::fromStdString(font.face));
  drawn.setPixelSize(std::max(1, pixelSize));
  drawn.setBold(font.bold);
  drawn.setKerning(false);
  return drawn;
}

// Ascent and descent in pixels from the face's usWinAscent and usWinDescent, rounded as the
// Windows rasterizer does; Qt's own metrics when the tables are missing.
void setNaturalMetrics(FontEntry& entry) {
  const FaceMetrics& face = faceMetrics(entry.font);
  if (!face.valid()) {
    const QFontMetrics metrics(entry.font);
    entry.ascent = metrics.ascent();
    entry.descent = metrics.descent();
    return;
  }
  const double pixels = entry.font.pixelSize();
  entry.ascent = static_cast<int>(std::lround(face.winAscent * pixels / face.unitsPerEm));
  entry.descent = static_cast<int>(std::lround(face.winDescent * pixels / face.unitsPerEm));
}

// A font created with a cell height and an average character width: the em is the share of the
// cell that the face's em takes, and the width scales the glyphs horizontally so that the
// face's average character width becomes the width asked for.
void setExplicitCell(FontEntry& entry, const TextFont& font, int characterExtra) {
  entry.scaled = true;
  const FaceMetrics& face = faceMetrics(entry.font);
  const double cell = font.heightPixels;
  double cellAtReference = 0;
  double ascentShare = 0;
  if (face.valid()) {
    cellAtReference = (face.winAscent + face.winDescent) * static_cast<double>(kReferenceEmPixels) /
                      face.unitsPerEm;
    ascentShare = static_cast<double>(face.winAscent) / (face.winAscent + face.winDescent);
  } else {
    const QFontMetricsF metrics(entry.font);
    cellAtReference = metrics.ascent() + metrics.descent();
    ascentShare = metrics.ascent() / cellAtReference;
  }
  entry.scaleY = cell / cellAtReference;
  entry.scaleX = entry.scaleY;
  if (font.widthPixels > 0) {
    const double averageAtReference =
        face.valid() && face.averageWidth > 0
            ? face.averageWidth * static_cast<double>(kReferenceEmPixels) / face.unitsPerEm
            : QFontMetricsF(entry.font).averageCharWidth();
    if (averageAtReference > 0) entry.scaleX = font.widthPixels / averageAtReference;
  }
  entry.ascent = static_cast<int>(std::lround(cell * ascentShare));
  entry.descent = font.heightPixels - entry.ascent;
  if (characterExtra != 0 && entry.scaleX > 0) {
    entry.font.setLetterSpacing(QFont::AbsoluteSpacing, characterExtra / entry.scaleX);
  } else {
    entry.lines = &referenceLines(font);
  }
}

FontEntry& fontEntry(const TextFont& font, int characterExtra) {
  static std::unordered_map<FontKey, std::unique_ptr<FontEntry>, FontKeyHash> cache;
  static FontEntry* last = nullptr;
  static FontKey lastKey;
  const FontKey key{font, characterExtra};
  if (last != nullptr && lastKey == key) return *last;
  auto found = cache.find(key);
  if (found == cache.end()) {
    registerProductFonts();
    if (cache.size() >= kMaxFonts) cache.clear();
    auto entry = std::make_unique<FontEntry>();
    if (font.heightPixels > 0) {
      entry->font = qtFont(font, kReferenceEmPixels);
      setExplicitCell(*entry, font, characterExtra);
    } else {
      entry->font = qtFont(font, static_cast<int>(std::lround(font.pixelSize())));
      if (characterExtra != 0) {
        entry->font.setLetterSpacing(QFont::AbsoluteSpacing, characterExtra);
      }
      setNaturalMetrics(*entry);
    }
    found = cache.emplace(key, std::move(entry)).first;
  }
  last = found->second.get();
  lastKey = key;
  return *last;
}

QImage viewOf(PixelImage& image) {
  return QImage(reinterpret_cast<uchar*>(image.data()), image.width(), image.height(),
                image.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
}

QColor qtColour(Colour colour) {
  return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

// Draws a prepared line with its cell's top-left at (x, y) on an active painter.
void paintLine(QPainter& painter, const FontEntry& entry, const PreparedLine& line, int x, int y) {
  if (!entry.scaled) {
    const QPointF origin(x, y + entry.ascent - line.layoutAscent);
    for (const QGlyphRun& run : line.runs) painter.drawGlyphRun(origin, run);
    return;
  }
  painter.save();
  painter.translate(x, y + entry.ascent);
  painter.scale(entry.scaleX, entry.scaleY);
  for (const QGlyphRun& run : line.runs) painter.drawGlyphRun(QPointF(0, -line.layoutAscent), run);
  painter.restore();
}

// Ink found by a probe whose edges it reached: nothing is known, and the line is always clipped.
const QRect kUnknownInk(-(1 << 20), -(1 << 20), 1 << 21, 1 << 21);

// The pixels that `runs` touch when drawn with the line's cell top-left at (0, 0), grown by one
// pixel on every side, found by drawing them on a probe reaching `before` pixels left of that
// point and `after` right of it, plus a margin on every side.
QRect probeInk(const FontEntry& entry, const QList<QGlyphRun>& runs, double layoutAscent,
               int before, int after) {
  const int height = entry.ascent + entry.descent;
  const int margin = std::max(8, height);
  QImage probe(before + after + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
  probe.fill(Qt::black);
  const int originX = margin + before;
  {
    QPainter painter(&probe);
    painter.setPen(Qt::white);
    const QPointF origin(originX, margin + entry.ascent - layoutAscent);
    for (const QGlyphRun& run : runs) painter.drawGlyphRun(origin, run);
  }
  const int probeWidth = probe.width();
  const int probeHeight = probe.height();
  int left = probeWidth, top = probeHeight, right = -1, bottom = -1;
  for (int py = 0; py < probeHeight; ++py) {
    const auto* row = reinterpret_cast<const QRgb*>(probe.constScanLine(py));
    int first = 0;
    while (first < probeWidth && (row[first] & 0xFFFFFFu) == 0) ++first;
    if (first == probeWidth) continue;
    int last = probeWidth - 1;
    while ((row[last] & 0xFFFFFFu) == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, py);
    bottom = py;
  }
  if (right < 0) return {};
  // A pixel of the probe might reach the margin's edge only when the glyphs stick out further
  // than the margin.
  if (left == 0 || top == 0 || right == probeWidth - 1 || bottom == probeHeight - 1) {
    return kUnknownInk;
  }
  return QRect(QPoint(left - originX - 1, top - margin - 1),
               QPoint(right - originX + 1, bottom - margin + 1));
}

// The ink of an unscaled line. Each glyph is drawn on its own, so the line's ink is the union of
// its glyphs' inks; a glyph moved by whole pixels rasterises the same. Text spread far apart
// (a large character extra) is therefore probed one glyph at a time, on a probe the size of a
// glyph, instead of over the whole empty width between its letters.
QRect lineInk(const FontEntry& entry, const PreparedLine& line) {
  const int height = entry.ascent + entry.descent;
  const int margin = std::max(8, height);
  // A negative character extra can make the line run leftwards from its origin.
  const int across = std::abs(line.width);
  qsizetype glyphs = 0;
  for (const QGlyphRun& run : line.runs) glyphs += run.glyphIndexes().size();
  if (glyphs * (height + 2 * margin) >= across + 2 * margin) {
    return line.width < 0 ? probeInk(entry, line.runs, line.layoutAscent, across, 0)
                          : probeInk(entry, line.runs, line.layoutAscent, 0, across);
  }
  QRect ink;
  for (const QGlyphRun& run : line.runs) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype k = 0; k < indexes.size() && k < positions.size(); ++k) {
      const double shift = std::floor(positions[k].x());
      QGlyphRun one = run;
      one.setGlyphIndexes({indexes[k]});
      one.setPositions({QPointF(positions[k].x() - shift, positions[k].y())});
      const QRect glyphInk = probeInk(entry, {one}, line.layoutAscent, 0, height);
      if (glyphInk == kUnknownInk) return kUnknownInk;
      if (!glyphInk.isNull()) ink |= glyphInk.translated(static_cast<int>(shift), 0);
    }
  }
  return ink;
}

const QRect& inkOf(const FontEntry& entry, PreparedLine& line) {
  if (!line.ink) line.ink = lineInk(entry, line);
  return *line.ink;
}

PreparedLine& preparedLine(FontEntry& entry, std::string_view text) {
  LineMap& lines = *entry.lines;
  if (auto found = lines.find(text); found != lines.end()) return found->second;
  if (lines.size() >= kMaxLinesPerFont) lines.clear();
  const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  PreparedLine line;
  QTextLayout layout(qtext, entry.font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine textLine = layout.createLine();
  layout.endLayout();
  if (textLine.isValid()) {
    line.runs = layout.glyphRuns();
    line.layoutAscent = textLine.ascent();
  }
  if (entry.scaled) {
    line.referenceAdvance = QFontMetricsF(entry.font).horizontalAdvance(qtext);
  } else {
    line.width = QFontMetrics(entry.font).horizontalAdvance(qtext);
  }
  return lines.emplace(std::string(text), std::move(line)).first->second;
}

int widthOf(const FontEntry& entry, const PreparedLine& line) {
  if (!entry.scaled) return line.width;
  return static_cast<int>(std::lround(line.referenceAdvance * entry.scaleX));
}

int alignedLeft(const TextRect& rect, int width, HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Centre:
      return (rect.left + rect.right - width) / 2;
    case HorizontalAlign::Right:
      return rect.right - width;
    case HorizontalAlign::Left:
    default:
      return rect.left;
  }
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

TextExtent measureText(const TextFont& font, std::string_view text, int characterExtra) {
  FontEntry& entry = fontEntry(font, characterExtra);
  const int height = entry.ascent + entry.descent;
  if (text.empty()) return {0, height};
  return {widthOf(entry, preparedLine(entry, text)), height};
}

namespace {

// A font as it is drawn on the buffer of an image with a raster scale: sized by the vertical
// scale, so that glyphs keep their proportions; an explicit character cell is stretched with
// the grid, as the box it was chosen for is.
TextFont bufferFont(const TextFont& font, RasterScale scale) {
  TextFont scaled = font;
  scaled.pointSize = font.pointSize * scale.y;
  if (font.heightPixels > 0)
    scaled.heightPixels = std::max(1, scaledEdge(font.heightPixels, scale.y));
  if (font.widthPixels > 0) scaled.widthPixels = std::max(1, scaledEdge(font.widthPixels, scale.x));
  return scaled;
}

TextRect bufferRect(const TextRect& rect, RasterScale scale) {
  return {scaledEdge(rect.left, scale.x), scaledEdge(rect.top, scale.y),
          scaledEdge(rect.right, scale.x), scaledEdge(rect.bottom, scale.y)};
}

}  // namespace

void drawText(PixelImage& image, int x, int y, std::string_view text, const TextFont& font,
              Colour colour, int characterExtra) {
  if (image.empty() || text.empty()) return;
  if (const RasterScale scale = image.scale(); !scale.isUnit()) {
    RasterScaleLift lift(image);
    drawText(image, scaledEdge(x, scale.x), scaledEdge(y, scale.y), text, bufferFont(font, scale),
             colour, scaledEdge(characterExtra, scale.x));
    return;
  }
  FontEntry& entry = fontEntry(font, characterExtra);
  const PreparedLine& line = preparedLine(entry, text);
  if (line.runs.isEmpty()) return;
  QImage view = viewOf(image);
  QPainter painter(&view);
  painter.setPen(qtColour(colour));
  paintLine(painter, entry, line, x, y);
}

void drawTextLayers(PixelImage& image, std::span<const TextLayer> layers, std::string_view text,
                    const TextFont& font, HorizontalAlign align, int characterExtra) {
  if (image.empty() || text.empty() || layers.empty()) return;
  if (const RasterScale scale = image.scale(); !scale.isUnit()) {
    std::vector<TextLayer> onBuffer(layers.begin(), layers.end());
    for (TextLayer& layer : onBuffer) layer.rect = bufferRect(layer.rect, scale);
    RasterScaleLift lift(image);
    drawTextLayers(image, onBuffer, text, bufferFont(font, scale), align,
                   scaledEdge(characterExtra, scale.x));
    return;
  }
  FontEntry& entry = fontEntry(font, characterExtra);
  PreparedLine& line = preparedLine(entry, text);
  if (line.runs.isEmpty()) return;
  QImage view = viewOf(image);
  QPainter painter(&view);
  bool colourSet = false;
  Colour current = kBlack;
  for (const TextLayer& layer : layers) {
    const TextRect& rect = layer.rect;
    if (rect.right <= rect.left || rect.bottom <= rect.top) continue;
    const int x = alignedLeft(rect, widthOf(entry, line), align);
    const QRect box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Clipping costs more than drawing a short line, and where every touched pixel lies inside
    // the rectangle it changes nothing.
    const bool clip = entry.scaled || inkOf(entry, line).isNull() ||
                      !box.contains(inkOf(entry, line).translated(x, rect.top));
    if (clip) {
      painter.setClipRect(box);
    } else if (painter.hasClipping()) {
      painter.setClipping(false);
    }
    if (!colourSet || layer.colour != current) {
      painter.setPen(qtColour(layer.colour));
      current = layer.colour;
      colourSet = true;
    }
    paintLine(painter, entry, line, x, rect.top);
  }
}

void drawTextInRect(PixelImage& image, const TextRect& rect, std::string_view text,
                    const TextFont& font, Colour colour, HorizontalAlign align,
                    int characterExtra) {
  const TextLayer layer{rect, colour};
  drawTextLayers(image, std::span<const TextLayer>(&layer, 1), text, font, align, characterExtra);
}

TextExtent measureText(const Surface& surface, std::string_view text) {
  const RasterScale scale = surface.persistentImage().scale();
  if (scale.isUnit()) return measureText(surface.font(), text, surface.characterExtra());
  // Measured on the buffer and given back in the surface's own pixels.
  const TextExtent extent = measureText(bufferFont(surface.font(), scale), text,
                                        scaledEdge(surface.characterExtra(), scale.x));
  return {static_cast<int>(std::lround(extent.width / scale.x)),
          static_cast<int>(std::lround(extent.height / scale.y))};
}

void drawText(Surface& surface, int x, int y, std::string_view text) {
  drawText(surface.canvas(), x, y, text, surface.font(), surface.foreColour(),
           surface.characterExtra());
}

void drawTextInRect(Surface& surface, const TextRect& rect, std::string_view text,
                    HorizontalAlign align) {
  drawTextInRect(surface.canvas(), rect, text, surface.font(), surface.foreColour(), align,
                 surface.characterExtra());
}
