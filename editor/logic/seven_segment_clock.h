#pragma once

// SevenSegmentClock: shows a time such as "03:05" as seven-segment digits on a picture box of the
// open dialog's music panel. Each segment is three one-pixel lines, tapered at both ends; a colon
// is two small filled boxes. The digit cells take their size from the box's height. It draws into
// the box's surface and knows nothing of widgets or of what the time means.

#include <string_view>

#include "platform/raster/surface.h"

class SevenSegmentClock {
 public:
  // Sets the box's back colour (clearing it) and the colour of the segments.
  void BackColor(Colour colour);
  void ForeColor(Colour colour);
  // Attaches the box: persistent drawing, cells sized from the box's inner height.
  void NewLCD(Surface& box);
  // Clears the box and draws `text`, which holds digits and ':' only.
  void Caption(std::string_view text);

  int cellWidth() const { return w_; }
  int cellHeight() const { return h_; }

 private:
  void DrawDigit(int digit);
  void DrawSegment(char segment);
  void horizontal(int y, int x0, int x1);
  void vertical(int x, int y0, int y1);

  Surface* box_ = nullptr;
  int left_ = 1;
  int top_ = 1;
  int w_ = 0;
  int h_ = 0;
};
