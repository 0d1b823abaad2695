#pragma once

// Moving plain values into and out of widgets: texts between std::string (UTF-8) and QString,
// colours onto swatches. Shared by the editor window and its wizard pages.

#include <QColor>
#include <QString>
#include <QWidget>

#include <cmath>
#include <string>

#include "platform/raster/colour.h"

inline QString toQString(const std::string& text) {
  return QString::fromStdString(text);
}

inline std::string toStdString(const QString& text) {
  return text.toStdString();
}

inline QColor toQColor(Colour c) {
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Shows `colour` as the back colour of a swatch label.
inline void showSwatchColour(QWidget* swatch, Colour colour) {
  swatch->setAutoFillBackground(true);
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, toQColor(colour));
  swatch->setPalette(palette);
}

// Twips (15 to a pixel at 96 per inch), in which the mask panel places its selection frame,
// to pixels.
inline int twipsToPixels(int twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}
