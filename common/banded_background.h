#pragma once

// The banded backgrounds of the installer's and the uninstaller's windows: a picture of the
// given size split into `bands` horizontal bands of equal height, top to bottom, band i (from
// 1) in colour(i).

#include <QColor>
#include <QImage>
#include <functional>

QImage bandedBackground(QSize size, int bands, const std::function<QColor(int band)>& colour);
