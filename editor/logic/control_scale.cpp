#include "editor/logic/control_scale.h"

#include <cmath>

std::optional<ControlScale> controlScaleFor(double dpiX, double dpiY) {
  if (dpiX <= 0 || dpiY <= 0) return std::nullopt;
  const double twipsX = 1440.0 / dpiX;
  const double twipsY = 1440.0 / dpiY;
  if (twipsX == 15.0 && twipsY == 15.0) return std::nullopt;
  return ControlScale{twipsX / 15.0, twipsY / 15.0, dpiX};
}

int scaledFontPoints(const ControlScale& scale) {
  // 9 rx = 9 * 1440 / (15 dpi) = 864 / dpi, worked out from whole numbers so that 144 dpi
  // gives exactly 6.
  return static_cast<int>(std::floor(864.0 / scale.dpiX)) + 1;
}
