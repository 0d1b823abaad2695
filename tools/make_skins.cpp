// make_skins OUTPUT_FOLDER: draws the editor's three delivered skins — "sapphire" (the
// default), "universe" and "pink" — from the short descriptions below, writes every picture as
// a GIF and packs each skin into "<name>.skn" with its colours in "<name>.ini". The pictures
// have exactly the sizes of the window's skinned controls (editor/logic/skin_layout.h).

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/product_info.h"
#include "editor/logic/skin_layout.h"
#include "formats/picture_button_id.h"
#include "formats/skin_file.h"
#include "platform/raster/gif_encoder.h"
#include "platform/raster/text_painter.h"
#include "platform/system/atomic_file.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The descriptions

enum class Ornament { Facets, Stars, Hearts };

// Builds an opaque colour from a six-digit value. QColor::fromRgb ignores the alpha byte of a
// QRgb, so these literals need no alpha digits.
QColor hex(unsigned rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Colours from window to logoSub, and the ornament, drive the drawing functions below; window is
// also written as the .ini Background. The fields from text to letterB are used only by
// descriptionFile.
struct Theme {
  const char* name;
  QColor window;                   // the window's background (colour 1)
  QColor titleTop, titleBottom;    // title bar and borders
  QColor titleText, titleGlow;     // the product name on the title bar
  QColor faceTop, faceBottom;      // picture buttons
  QColor faceEdge, faceText;       // their outline and label
  QColor accentTop, accentBottom;  // the five large buttons of the command bar
  QColor frameTop, frameBottom;    // the preview frame
  QColor trackTop, trackBottom;    // the empty progress bar
  QColor fillTop, fillBottom;      // the filled progress bar
  QColor logoText, logoSub;        // the logo's name and tag line
  Ornament ornament;
  // Colours of the description file: text, link, link under the mouse, box back and text,
  // frame dark and light, separator; the About gradient's two fixed channels and letters.
  QColor text, link, linkHover, boxBack, boxText, borderDark, borderLight, separator;
  // Written into the .ini as plain decimal numbers.
  int gradientFirst, gradientSecond;
  const char* letterA;
  const char* letterB;
};

// Each entry becomes <name>.skn and <name>.ini in the output folder, made in this order. main
// stops at the first skin that fails, leaving the files of earlier skins in place.
const Theme kThemes[] = {
    {.name = "sapphire",
     .window = hex(0xD6E0F0),
     .titleTop = hex(0x163280),
     .titleBottom = hex(0x3468C4),
     .titleText = hex(0xFFFFFF),
     .titleGlow = hex(0x78B4FF),
     .faceTop = hex(0x74A0E4),
     .faceBottom = hex(0x2C58B0),
     .faceEdge = hex(0x142E70),
     .faceText = hex(0xFFFFFF),
     .accentTop = hex(0x4682DC),
     .accentBottom = hex(0x12368C),
     .frameTop = hex(0x3C64B4),
     .frameBottom = hex(0x122A68),
     .trackTop = hex(0xECF0F8),
     .trackBottom = hex(0xB8C2D6),
     .fillTop = hex(0x78BEFF),
     .fillBottom = hex(0x1854C8),
     .logoText = hex(0x18388C),
     .logoSub = hex(0x506896),
     .ornament = Ornament::Facets,
     .text = hex(0x10245C),
     .link = hex(0x1846B4),
     .linkHover = hex(0xC8283C),
     .boxBack = hex(0xFAFCFF),
     .boxText = hex(0x0A183C),
     .borderDark = hex(0x1E326E),
     .borderLight = hex(0xFFFFFF),
     .separator = hex(0x5A78B4),
     .gradientFirst = 40,
     .gradientSecond = 90,
     .letterA = "A",
     .letterB = "B"},
    {.name = "universe",
     .window = hex(0x1A1A32),
     .titleTop = hex(0x040410),
     .titleBottom = hex(0x2E165C),
     .titleText = hex(0xE6ECFF),
     .titleGlow = hex(0x966EFF),
     .faceTop = hex(0x563E96),
     .faceBottom = hex(0x22164A),
     .faceEdge = hex(0x9682E6),
     .faceText = hex(0xDCE6FF),
     .accentTop = hex(0x6E46C8),
     .accentBottom = hex(0x1E1050),
     .frameTop = hex(0x3C326E),
     .frameBottom = hex(0x0A081E),
     .trackTop = hex(0x323250),
     .trackBottom = hex(0x18182C),
     .fillTop = hex(0x96F0FF),
     .fillBottom = hex(0x2878DC),
     .logoText = hex(0xC8D2FF),
     .logoSub = hex(0x8C96D2),
     .ornament = Ornament::Stars,
     .text = hex(0xD6DCFA),
     .link = hex(0x8CC8FF),
     .linkHover = hex(0xFFDC78),
     .boxBack = hex(0x282846),
     .boxText = hex(0xE6E8FF),
     .borderDark = hex(0x0A081E),
     .borderLight = hex(0xAA96FF),
     .separator = hex(0x6E5AC8),
     .gradientFirst = 40,
     .gradientSecond = 10,
     .letterA = "A",
     .letterB = "B"},
    {.name = "pink",
     .window = hex(0xFCE8F0),
     .titleTop = hex(0xD6468C),
     .titleBottom = hex(0xFA96C4),
     .titleText = hex(0xFFFFFF),
     .titleGlow = hex(0xFFC8E6),
     .faceTop = hex(0xF07AAE),
     .faceBottom = hex(0xC22E72),
     .faceEdge = hex(0x961854),
     .faceText = hex(0xFFFFFF),
     .accentTop = hex(0xF678B0),
     .accentBottom = hex(0xBE286E),
     .frameTop = hex(0xF08CBA),
     .frameBottom = hex(0xC44682),
     .trackTop = hex(0xFFF4F8),
     .trackBottom = hex(0xE8CCDA),
     .fillTop = hex(0xFFAAD2),
     .fillBottom = hex(0xDC3C8C),
     .logoText = hex(0xBE286E),
     .logoSub = hex(0xA06482),
     .ornament = Ornament::Hearts,
     .text = hex(0x6E1446),
     .link = hex(0xC82878),
     .linkHover = hex(0x783CC8),
     .boxBack = hex(0xFFFAFC),
     .boxText = hex(0x5A143C),
     .borderDark = hex(0x962864),
     .borderLight = hex(0xFFFFFF),
     .separator = hex(0xE682B4),
     .gradientFirst = 250,
     .gradientSecond = 200,
     .letterA = "A",
     .letterB = "C"},
};

// The picture buttons: label and, for the command bar, an icon.
enum class Icon { None, Back, Next, Exit, About, Create };
// Icon None gives a plain face with a centred label. Any other icon gives the accent face, with
// the icon above and the label at the bottom.
struct ButtonDrawing {
  PictureButtonId id;
  const char* label;
  Icon icon;
};
// Each entry is drawn once and stored as ImgBtn<indexOf(id)>.gif. "Select All" and "No Select"
// each appear under two ids, and each id gets its own file.
const ButtonDrawing kButtons[] = {
    {PictureButtonId::Back, "Back", Icon::Back},
    {PictureButtonId::Next, "Next", Icon::Next},
    {PictureButtonId::Exit, "Exit", Icon::Exit},
    {PictureButtonId::About, "About", Icon::About},
    {PictureButtonId::Create, "Create", Icon::Create},
    {PictureButtonId::Image, "Image", Icon::None},
    {PictureButtonId::Music, "Music", Icon::None},
    {PictureButtonId::Delete, "Delete", Icon::None},
    {PictureButtonId::Clear, "Clear", Icon::None},
    {PictureButtonId::Background, "Background", Icon::None},
    {PictureButtonId::Caption, "Caption", Icon::None},
    {PictureButtonId::Mask, "Mask", Icon::None},
    {PictureButtonId::SelectAllTextEffects, "Select All", Icon::None},
    {PictureButtonId::NoSelectTextEffects, "No Select", Icon::None},
    {PictureButtonId::FontSetting, "Font Setting", Icon::None},
    {PictureButtonId::SelectAllTransitions, "Select All", Icon::None},
    {PictureButtonId::NoSelectTransitions, "No Select", Icon::None},
    {PictureButtonId::OpenProject, "Open Project", Icon::None},
    {PictureButtonId::SaveProject, "Save Project", Icon::None},
};

// ---------------------------------------------------------------------------------------------
// Drawing helpers

QImage canvas(int w, int h, const QColor& fill) {
  // RGB32 has no alpha, so every translucent stroke painted later blends onto this fill. Filling
  // with the window colour makes the corners outside rounded faces match the window.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

// Tahoma regular; bold text is drawn heavier by stroking its outline (see drawLabel), which
// looks the same wherever the pictures are made, whichever bold faces are installed.
QFont uiFont(double pixels) {
  QFont font(QStringLiteral("Tahoma"));
  // The size is rounded to whole pixels: 11.5 becomes 12 and 7 stays 7.
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  return font;
}

// Draws `text` aligned in `box`, its outline stroked by `weight` pixels to make it bold.
void drawLabel(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
               const QColor& colour, Qt::Alignment align, double weight) {
  const QFontMetricsF metrics(font);
  // The stroke widens the text by weight, so it counts in the width used for alignment. For
  // example, centre x 50, advance 30 and weight 0.7 give width 30.7, x 34.65, and a path starting
  // at 35.0.
  const double width = metrics.horizontalAdvance(text) + weight;
  double x = box.left();
  if (align & Qt::AlignHCenter) x = box.center().x() - width / 2;
  if (align & Qt::AlignRight) x = box.right() - width;
  // Centres the span from ascent down to descent on the box's middle. Centre y 10, ascent 9 and
  // descent 2 give baseline 13.5.
  const double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
  QPainterPath path;
  path.addText(QPointF(x + weight / 2, baseline), font, text);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // With weight 0 only the fill is drawn, so the text is not made heavier.
  p.setPen(weight > 0 ? QPen(colour, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                      : QPen(Qt::NoPen));
  p.setBrush(colour);
  p.drawPath(path);
  p.restore();
}

// The largest font up to `pixels` in which `text`, drawn bold, fits `width`.
QFont fittingFont(const QString& text, double pixels, int width) {
  // Tries whole sizes downward. Starting at 11 it tries 11, 10, 9 and 8; if none fits, size 7 is
  // returned without a check. The +1 leaves room for the 0.7-pixel stroke that labelText adds.
  for (double size = pixels; size > 7; size -= 1) {
    const QFont font = uiFont(size);
    if (QFontMetricsF(font).horizontalAdvance(text) + 1 <= width) return font;
  }
  return uiFont(7);
}

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
  // The gradient runs along the rectangle's left edge, so the colour changes only with y: top at
  // 0, bottom at 1.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

// A glossy rounded face: gradient body, a soft highlight on the upper half, a dark outline.
void glossyFace(QPainter& p, const QRectF& r, double radius, const QColor& top,
                const QColor& bottom, const QColor& edge) {
  QPainterPath body;
  body.addRoundedRect(r, radius, radius);
  p.fillPath(body, vertical(r, top, bottom));
  // The highlight is inset 1.5 pixels and covers 45% of the height; its radius is one smaller, so
  // its corners stay inside the body's.
  QRectF upper(r.left() + 1.5, r.top() + 1.5, r.width() - 3, r.height() * 0.45);
  QPainterPath gloss;
  gloss.addRoundedRect(upper, radius - 1, radius - 1);
  QColor shine(255, 255, 255, 120);
  QColor clear(255, 255, 255, 20);
  p.fillPath(gloss, vertical(upper, shine, clear));
  // The outline is drawn last so neither fill covers it.
  p.setPen(QPen(edge, 1));
  p.drawPath(body);
}

void labelText(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
               const QColor& colour) {
  // A translucent copy one pixel lower acts as a drop shadow under the real label.
  drawLabel(p, r.translated(0, 1), text, font, QColor(0, 0, 0, 80), Qt::AlignCenter, 0.7);
  drawLabel(p, r, text, font, colour, Qt::AlignCenter, 0.7);
}

void drawIcon(QPainter& p, Icon icon, const QRectF& box, const QColor& colour) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c = box.center();
  // s is half the box height; pictureButton's 26-pixel icon band gives s = 13.
  const double s = box.height() / 2;
  p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case Icon::Back:
    case Icon::Next: {
      // d mirrors every x offset. For Next with s = 13, the tip is at c.x + 12.35 and the tail at
      // c.x - 11.7.
      const double d = icon == Icon::Back ? -1 : 1;
      QPolygonF arrow;
      arrow << QPointF(c.x() - d * s * 0.9, c.y() - s * 0.35) << QPointF(c.x(), c.y() - s * 0.35)
            << QPointF(c.x(), c.y() - s * 0.85) << QPointF(c.x() + d * s * 0.95, c.y())
            << QPointF(c.x(), c.y() + s * 0.85) << QPointF(c.x(), c.y() + s * 0.35)
            << QPointF(c.x() - d * s * 0.9, c.y() + s * 0.35);
      // The arrow and the star are filled shapes, so the pen is turned off to keep their outline
      // from thickening. Exit and About keep the 2.4 pen set above.
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPolygon(arrow);
      break;
    }
    case Icon::Exit:
      p.drawEllipse(c, s * 0.8, s * 0.8);
      p.drawLine(QPointF(c.x() - s * 0.38, c.y() - s * 0.38),
                 QPointF(c.x() + s * 0.38, c.y() + s * 0.38));
      p.drawLine(QPointF(c.x() + s * 0.38, c.y() - s * 0.38),
                 QPointF(c.x() - s * 0.38, c.y() + s * 0.38));
      break;
    case Icon::About:
      p.drawEllipse(c, s * 0.8, s * 0.8);
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawEllipse(QPointF(c.x(), c.y() - s * 0.38), s * 0.13, s * 0.13);
      p.drawRoundedRect(QRectF(c.x() - s * 0.11, c.y() - s * 0.12, s * 0.22, s * 0.55), 1, 1);
      break;
    case Icon::Create: {
      QPolygonF star;
      // Ten vertices 36 degrees apart, starting straight up. Even ones lie on the outer radius and
      // odd ones on the inner radius, which gives five points.
      for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = (i % 2 == 0 ? 0.95 : 0.42) * s;
        star << QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
      }
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPolygon(star);
      break;
    }
    case Icon::None:
      break;
  }
  p.restore();
}

// Ornaments scattered over an area, from a fixed seed so every build draws the same picture.
void ornaments(QPainter& p, const QRectF& area, Ornament kind, const QColor& colour, int count,
               unsigned seed) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(area);
  unsigned state = seed;
  // A linear congruential step. Bits 8 to 23 of the state are divided by 65535, giving a value
  // from 0 to 1 inclusive; the same seed always gives the same sequence.
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65535.0;
  };
  // Each ornament uses exactly four draws, in the order x, y, size and alpha; changing that order
  // or count moves every later ornament. Size ranges from 1 to 4 and alpha from 60 to 210.
  for (int i = 0; i < count; ++i) {
    const QPointF at(area.left() + next() * area.width(), area.top() + next() * area.height());
    const double size = 1 + next() * 3;
    QColor c = colour;
    c.setAlpha(static_cast<int>(60 + next() * 150));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    switch (kind) {
      case Ornament::Stars:
        p.drawEllipse(at, size * 0.45, size * 0.45);
        // Only stars whose size draw exceeds 3.2 get a cross. The pen set for the cross is reset
        // to none at the start of the next ornament.
        if (size > 3.2) {
          p.setPen(QPen(c, 0.8));
          p.drawLine(at - QPointF(size * 1.6, 0), at + QPointF(size * 1.6, 0));
          p.drawLine(at - QPointF(0, size * 1.6), at + QPointF(0, size * 1.6));
        }
        break;
      case Ornament::Hearts: {
        QPainterPath heart;
        // The heart is two mirrored cubic curves from the bottom point up to the notch, scaled by
        // h = 1.6 × size.
        const double h = size * 1.6;
        heart.moveTo(at.x(), at.y() + h * 0.9);
        heart.cubicTo(at.x() - h * 1.2, at.y() + h * 0.1, at.x() - h * 0.5, at.y() - h * 0.7,
                      at.x(), at.y() - h * 0.1);
        heart.cubicTo(at.x() + h * 0.5, at.y() - h * 0.7, at.x() + h * 1.2, at.y() + h * 0.1,
                      at.x(), at.y() + h * 0.9);
        p.drawPath(heart);
        break;
      }
      case Ornament::Facets: {
        QPolygonF facet;
        // A diamond reaching h = 2.2 × size above and below the point and 0.7 × h to each side.
        const double h = size * 2.2;
        facet << QPointF(at.x(), at.y() - h) << QPointF(at.x() + h * 0.7, at.y())
              << QPointF(at.x(), at.y() + h) << QPointF(at.x() - h * 0.7, at.y());
        p.drawPolygon(facet);
        break;
      }
    }
  }
  p.restore();
}

// The product's emblem: a cloud over a screen, in the theme's colours.
void emblem(QPainter& p, const QPointF& c, double r, const QColor& fill, const QColor& line) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The screen is 2r wide and 1.5r tall, centred on c; r = 14 gives 28 × 21.
  QRectF screen(c.x() - r, c.y() - r * 0.75, 2 * r, 1.5 * r);
  p.setPen(QPen(line, 1.5));
  p.setBrush(fill);
  p.drawRoundedRect(screen, r * 0.18, r * 0.18);
  QPainterPath cloud;
  // The default odd-even rule would leave the overlaps of the ellipses and the rectangle empty;
  // winding fills the cloud as one shape.
  cloud.setFillRule(Qt::WindingFill);
  cloud.addEllipse(QPointF(c.x() - r * 0.35, c.y() + r * 0.05), r * 0.32, r * 0.26);
  cloud.addEllipse(QPointF(c.x() + r * 0.05, c.y() - r * 0.12), r * 0.4, r * 0.34);
  cloud.addEllipse(QPointF(c.x() + r * 0.42, c.y() + r * 0.08), r * 0.28, r * 0.22);
  // The rectangle fills the gap under the three ellipses, giving the cloud a flat base.
  cloud.addRect(QRectF(c.x() - r * 0.35, c.y() + r * 0.02, r * 0.77, r * 0.29));
  p.setPen(Qt::NoPen);
  p.setBrush(line);
  p.drawPath(cloud);
  p.restore();
}

// ---------------------------------------------------------------------------------------------
// The pictures

QImage pictureButton(const Theme& t, const ButtonDrawing& b) {
  // The size comes from skin_layout, so each picture matches the control that shows it.
  const skin_layout::ButtonSize size = skin_layout::buttonSize(b.id);
  QImage image = canvas(size.width, size.height, t.window);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Inset half a pixel so the one-pixel outline falls on pixel centres and stays sharp.
  const QRectF face(0.5, 0.5, size.width - 1, size.height - 1);
  const QString label = QString::fromUtf8(b.label);
  if (b.icon == Icon::None) {
    glossyFace(p, face, 5, t.faceTop, t.faceBottom, t.faceEdge);
    labelText(p, face, label, fittingFont(label, 11, size.width - 8), t.faceText);
  } else {
    glossyFace(p, face, 8, t.accentTop, t.accentBottom, t.faceEdge);
    drawIcon(p, b.icon, QRectF(0, 6, size.width, 26), t.faceText);
    labelText(p, QRectF(0, size.height - 22, size.width, 18), label,
              fittingFont(label, 12, size.width - 6), t.faceText);
  }
  return image;
}

QImage titleBar(const Theme& t) {
  const SkinRect r = skin_layout::kTitleBar;
  // The canvas fill is painted over at once by the full gradient.
  QImage image = canvas(r.width, r.height, t.titleTop);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(image.rect(), vertical(image.rect(), t.titleTop, t.titleBottom));
  // A band of light across the upper half.
  p.fillRect(QRect(0, 0, r.width, r.height / 2),
             vertical(QRectF(0, 0, r.width, r.height / 2), QColor(255, 255, 255, 70),
                      QColor(255, 255, 255, 10)));
  // Seed 7 places 38 ornaments in the band from x 180 to x 430.
  ornaments(p, QRectF(180, 2, 250, r.height - 4), t.ornament, t.titleGlow, 38, 7u);
  emblem(p, QPointF(28, r.height / 2.0), 14, t.titleBottom, t.titleText);
  const QFont name = uiFont(18);
  const QString product = QString::fromUtf8(kProductName);
  // A translucent copy offset by (1, 1) is drawn first as a shadow under the name.
  drawLabel(p, QRectF(53, 1, 330, r.height), product, name, QColor(0, 0, 0, 110),
            Qt::AlignVCenter | Qt::AlignLeft, 0.9);
  drawLabel(p, QRectF(52, 0, 330, r.height), product, name, t.titleText,
            Qt::AlignVCenter | Qt::AlignLeft, 0.9);
  p.setPen(QColor(0, 0, 0, 90));
  p.drawLine(0, r.height - 1, r.width, r.height - 1);
  return image;
}

// The title bar's buttons: 0 options, 1 minimize, 2 exit; pressed ones sink and darken.
QImage titleButton(const Theme& t, const QImage& title, int which, bool pressed) {
  // which indexes kTitleButtons, so it must be 0, 1 or 2. The face is drawn on a copy of the title
  // bar cut at the button's rectangle, so title must already be drawn.
  const SkinRect r = skin_layout::kTitleButtons[static_cast<std::size_t>(which)];
  QImage image = title.copy(r.x, r.y, r.width, r.height);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF face(0.5, 0.5, r.width - 1, r.height - 1);
  // The exit button uses fixed colours whatever the theme.
  QColor top = which == 2 ? QColor(232, 96, 80) : t.faceTop;
  QColor bottom = which == 2 ? QColor(170, 34, 24) : t.faceBottom;
  if (pressed) {
    top = top.darker(135);
    bottom = bottom.darker(135);
  }
  glossyFace(p, face, 4, top, bottom, t.faceEdge.darker(120));
  // A pressed button's glyph moves one pixel down and right, with its colours darkened to 135%.
  const QPointF c = face.center() + (pressed ? QPointF(1, 1) : QPointF(0, 0));
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::white);
  switch (which) {
    case 0: {  // options: a small downward triangle under a bar
      QPolygonF tri;
      tri << QPointF(c.x() - 5, c.y() - 1) << QPointF(c.x() + 5, c.y() - 1)
          << QPointF(c.x(), c.y() + 5);
      p.setPen(Qt::NoPen);
      p.drawPolygon(tri);
      p.drawRect(QRectF(c.x() - 5, c.y() - 5, 10, 2));
      break;
    }
    case 1:
      p.drawLine(QPointF(c.x() - 5, c.y() + 4), QPointF(c.x() + 5, c.y() + 4));
      break;
    default:
      p.drawLine(QPointF(c.x() - 4, c.y() - 4), QPointF(c.x() + 4, c.y() + 4));
      p.drawLine(QPointF(c.x() + 4, c.y() - 4), QPointF(c.x() - 4, c.y() + 4));
      break;
  }
  return image;
}

// horizontal gives a top-to-bottom gradient for the bottom border; otherwise it runs left to right
// for the side borders.
QImage border(const Theme& t, const SkinRect& r, bool horizontal) {
  QImage image = canvas(r.width, r.height, t.titleBottom);
  QPainter p(&image);
  const QRectF all(0, 0, r.width, r.height);
  QLinearGradient g = horizontal ? QLinearGradient(all.topLeft(), all.bottomLeft())
                                 : QLinearGradient(all.topLeft(), all.topRight());
  g.setColorAt(0, t.titleBottom);
  g.setColorAt(0.5, t.titleTop);
  g.setColorAt(1, t.titleTop.darker(140));
  p.fillRect(all, g);
  return image;
}

QImage previewFrame(const Theme& t) {
  const SkinRect r = skin_layout::kPreviewFrame;
  QImage image = canvas(r.width, r.height, t.window);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF outer(0.5, 0.5, r.width - 1, r.height - 1);
  QPainterPath body;
  body.addRoundedRect(outer, 10, 10);
  p.fillPath(body, vertical(outer, t.frameTop, t.frameBottom));
  ornaments(p, outer.adjusted(4, 4, -4, -4), t.ornament, t.titleGlow, 30, 11u);
  p.setPen(QPen(t.faceEdge, 1));
  p.drawPath(body);
  // A sunken well around the 200 x 150 preview.
  const QRectF well(skin_layout::kPreviewInsetX - 3.5, skin_layout::kPreviewInsetY - 3.5, 207, 157);
  p.setPen(QPen(QColor(0, 0, 0, 150), 1));
  p.setBrush(QColor(0, 0, 0));
  p.drawRoundedRect(well, 3, 3);
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  // A faint light line one pixel below the well's bottom edge, 3 pixels shorter at each end.
  p.drawLine(well.bottomLeft() + QPointF(3, 1), well.bottomRight() + QPointF(-3, 1));
  return image;
}

QImage progressPiece(const Theme& t, bool filled) {
  const SkinRect r = skin_layout::kProgressBar;
  QImage image = canvas(r.width, r.height, t.window);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bar(0.5, 0.5, r.width - 1, r.height - 1);
  if (!filled) {
    QPainterPath track;
    track.addRoundedRect(bar, 8, 8);
    // The colours are reversed, bottom colour on top, so the empty track looks sunken.
    p.fillPath(track, vertical(bar, t.trackBottom, t.trackTop));
    p.setPen(QPen(t.trackBottom.darker(130), 1));
    p.drawPath(track);
    return image;
  }
  glossyFace(p, bar, 8, t.fillTop, t.fillBottom, t.fillBottom.darker(130));
  // Diagonal stripes give the filled part its movement.
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(bar, 8, 8);
  p.setClipPath(clip);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 40));
  // Stripes 8 pixels wide repeat every 16 pixels. Each one's top is shifted right by the bar
  // height, so it slants. Starting at -20 and running past the width covers both ends before the
  // rounded clip trims them.
  for (int x = -20; x < r.width + 20; x += 16) {
    QPolygonF stripe;
    stripe << QPointF(x, r.height) << QPointF(x + 8, r.height) << QPointF(x + 8 + r.height, 0)
           << QPointF(x + r.height, 0);
    p.drawPolygon(stripe);
  }
  p.restore();
  return image;
}

QImage logo(const Theme& t) {
  const SkinRect r = skin_layout::kLogo;
  QImage image = canvas(r.width, r.height, t.window);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  emblem(p, QPointF(30, r.height / 2.0), 22, t.accentTop, t.logoText);
  drawLabel(p, QRectF(62, 6, r.width - 62, 34), QStringLiteral("NimboSS"), uiFont(28), t.logoText,
            Qt::AlignLeft | Qt::AlignVCenter, 1.2);
  p.setFont(uiFont(11));
  p.setPen(t.logoSub);
  p.drawText(QRectF(64, 38, r.width - 64, 18), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("your pictures, your screen saver"));
  return image;
}

// ---------------------------------------------------------------------------------------------
// Files

PixelImage pixelsOf(const QImage& image) {
  // Conversion makes every scanline 32-bit pixels. The cast reads them as Pixel, so Pixel must
  // match that 32-bit layout.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  PixelImage pixels(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(rgb.constScanLine(y));
    std::copy(row, row + rgb.width(), pixels.row(y));
  }
  return pixels;
}

bool gif(const QImage& image, std::string& bytes, std::string& error) {
  GifEncoder encoder;
  // A single frame with delay 0; on failure only error is set and bytes is left untouched.
  encoder.addFrame(pixelsOf(image), 0);
  Result<std::string> encoded = encoder.encode();
  if (!encoded) {
    error = encoded.message();
    return false;
  }
  bytes = std::move(encoded).value();
  return true;
}

long colourValue(const QColor& c) {
  // Red fills the low byte, green the next and blue the third; alpha is dropped. Red 1, green 2,
  // blue 3 give 1 + 512 + 196608 = 197121.
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Writes one INI section named after the theme, with CRLF line ends and the keys in a fixed order.
std::string descriptionFile(const Theme& t) {
  // Appended piece by piece: GCC 12 at -O3 mistakes a literal + string for an overlapping copy.
  std::string text = "[";
  text += t.name;
  text += "]\r\n";
  const auto line = [&text](const char* key, const std::string& value) {
    text += key;
    text += '=';
    text += value;
    text += "\r\n";
  };
  line("Background", std::to_string(colourValue(t.window)));
  line("LinkColor", std::to_string(colourValue(t.link)));
  line("LinkHoverColor", std::to_string(colourValue(t.linkHover)));
  line("TextColor", std::to_string(colourValue(t.text)));
  line("BoxBackColor", std::to_string(colourValue(t.boxBack)));
  line("BoxTextColor", std::to_string(colourValue(t.boxText)));
  line("BorderDark", std::to_string(colourValue(t.borderDark)));
  line("BorderLight", std::to_string(colourValue(t.borderLight)));
  line("Separator", std::to_string(colourValue(t.separator)));
  line("Reserved", "0");
  line("GradientFirst", std::to_string(t.gradientFirst));
  line("GradientSecond", std::to_string(t.gradientSecond));
  line("GradientLetterA", t.letterA);
  line("GradientLetterB", t.letterB);
  return text;
}

// Files get mode 0644; the function returns false when the replacement's Result reports a failure.
bool writeFile(const std::string& path, const std::string& bytes) {
  // Written beside the target and renamed, so a failed build never leaves half a skin.
  return static_cast<bool>(replaceFileAtomically(path, bytes, 0644, FileSync::Ordinary));
}

// Draws and encodes every picture, packs them into one .skn, and then writes the .skn and the
// .ini. error is shared by reference with add and receives the encoder's message.
bool makeSkin(const Theme& t, const std::string& folder) {
  std::vector<SkinEntry> entries;
  std::string error;
  const auto add = [&](std::string name, const QImage& image) {
    std::string bytes;
    if (!gif(image, bytes, error)) return false;
    entries.push_back({std::move(name), std::move(bytes)});
    return true;
  };
  // Because of && short-circuiting, the first failure stops all further drawing and encoding, so
  // error keeps that first message.
  bool ok = true;
  for (const ButtonDrawing& b : kButtons) {
    ok = ok && add("ImgBtn" + std::to_string(indexOf(b.id)) + ".gif", pictureButton(t, b));
  }
  // Drawn once before the title buttons, because they copy their backgrounds from it.
  const QImage title = titleBar(t);
  // Img0 is the left border, Img1 the bottom border and Img2 the right border.
  ok = ok && add("Img0.gif", border(t, skin_layout::kLeftBorder, false));
  ok = ok && add("Img1.gif", border(t, skin_layout::kBottomBorder, true));
  ok = ok && add("Img2.gif", border(t, skin_layout::kRightBorder, false));
  // Button i is stored as Img(3+i) when up and Img(6+i) when pressed, so Img3 to Img8 cover all
  // three buttons in both states.
  for (int i = 0; i < 3; ++i) {
    ok = ok && add("Img" + std::to_string(3 + i) + ".gif", titleButton(t, title, i, false));
    ok = ok && add("Img" + std::to_string(6 + i) + ".gif", titleButton(t, title, i, true));
  }
  ok = ok && add("Title1.gif", title);
  ok = ok && add("picback.gif", previewFrame(t));
  ok = ok && add("PBColor.gif", progressPiece(t, true));
  ok = ok && add("PBGrey.gif", progressPiece(t, false));
  ok = ok && add("NimboSS.gif", logo(t));
  if (!ok) {
    std::fprintf(stderr, "make_skins: %s: %s\n", t.name, error.c_str());
    return false;
  }
  const Result<std::string> packed = packSkin(entries);
  if (!packed) {
    std::fprintf(stderr, "make_skins: %s: %s\n", t.name, packed.message().c_str());
    return false;
  }
  const std::string base = folder + t.name;
  // The .skn is written first; if the .ini then fails, the new .skn stays in place.
  if (!writeFile(base + ".skn", *packed) || !writeFile(base + ".ini", descriptionFile(t))) {
    std::fprintf(stderr, "make_skins: cannot write %s.skn or .ini\n", base.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Exits with 2 on wrong usage and with 1 when any skin fails.
  if (argc != 2) {
    std::fputs("usage: make_skins OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  // Uses the offscreen platform so the tool runs without a display, unless the caller has already
  // chosen a platform.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The application object must exist before any fonts are registered or any text is painted.
  QGuiApplication app(argc, argv);
  registerProductFonts();
  std::string folder = argv[1];
  // A trailing slash is added so folder + name forms a path. An empty folder stays empty, and the
  // files are then written relative to the current directory.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (const Theme& theme : kThemes) {
    if (!makeSkin(theme, folder)) return 1;
  }
  return 0;
}
