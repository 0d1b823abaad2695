/*
 * Draws digits and colons pixel by pixel onto an attached Surface. NewLCD must come first: it
 * stores the box and sizes the cells, and Caption and the colour setters do nothing while no box
 * is attached. Caption clears the box, walks the text while advancing left_, and restores left_ so
 * that every call starts at the same cell. DrawDigit looks up a digit's segment letters,
 * DrawSegment turns each letter into three lines offset from left_ and top_, and horizontal and
 * vertical set those pixels in the fore colour; they are reached only from Caption after its
 * check.
 */
#include "editor/logic/seven_segment_clock.h"

#include <array>
#include <cassert>
#include <cmath>

namespace {

// The segments of each digit: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
constexpr std::array<std::string_view, 10> kSegments = {
    "abcdef", "bc", "abged", "abgcd", "bcgf", "afgcd", "afgcde", "abc", "abcdefg", "abcdfg"};

}  // namespace

void SevenSegmentClock::BackColor(Colour colour) {
  if (box_ != nullptr) box_->setBackColour(colour);
}

void SevenSegmentClock::ForeColor(Colour colour) {
  if (box_ != nullptr) box_->setForeColour(colour);
}

void SevenSegmentClock::NewLCD(Surface& box) {
  box_ = &box;
  box.setPersistent(true);
  left_ = 1;
  top_ = 1;
  // For example, a box 40 pixels high gives h_ = 28 and w_ = 15.
  h_ = static_cast<int>(std::nearbyint(box.height() - 12.0));
  w_ = h_ / 2 + 1;
}

void SevenSegmentClock::Caption(std::string_view text) {
  if (box_ == nullptr) return;
  const int rememberedLeft = left_;
  box_->clear();
  const Pixel fore = pixelOf(box_->foreColour());
  for (const char c : text) {
    if (c == ':') {
      // A colon is two 5 x 4 boxes above and below the cell's middle, and it advances by w_ with
      // no gap, where a digit advances by w_ + 3. With w_ = 15, "03:05" starts its cells at x = 1,
      // 19, 37, 52 and 70.
      const int cx = left_ + w_ / 2;
      const int cy = top_ + h_ / 2;
      box_->canvas().fillRect(cx - 4, cy - 6, 5, 4, fore);
      box_->canvas().fillRect(cx - 4, cy + 4, 5, 4, fore);
      left_ += w_;
      continue;
    }
    assert(c >= '0' && c <= '9');
    // In release builds a character other than a digit draws nothing and does not advance.
    if (c < '0' || c > '9') continue;
    DrawDigit(c - '0');
    left_ += w_ + 3;
  }
  left_ = rememberedLeft;
}

void SevenSegmentClock::DrawDigit(int digit) {
  // digit must be 0 to 9; Caption passes only such values.
  for (const char segment : kSegments[static_cast<std::size_t>(digit)]) DrawSegment(segment);
}

// Lines include both end points, so every segment is symmetric about its cell's middle.
void SevenSegmentClock::horizontal(int y, int x0, int x1) {
  const Pixel p = pixelOf(box_->foreColour());
  for (int x = x0; x <= x1; ++x) box_->canvas().setPixel(x, y, p);
}

void SevenSegmentClock::vertical(int x, int y0, int y1) {
  const Pixel p = pixelOf(box_->foreColour());
  for (int y = y0; y <= y1; ++y) box_->canvas().setPixel(x, y, p);
}

void SevenSegmentClock::DrawSegment(char segment) {
  const int L = left_;
  const int T = top_;
  const int w = w_;
  const int h = h_;
  // m is the middle row: with h = 28, m = 14, so b's outer line covers rows T+1 to T+13 and g
  // covers rows T+13 to T+15. Each outer line is the longest, and the inner two lose a pixel at
  // each end, which makes the taper.
  const int m = h / 2;
  switch (segment) {
    case 'a':
      horizontal(T, L + 1, L + w - 1);
      horizontal(T + 1, L + 2, L + w - 2);
      horizontal(T + 2, L + 3, L + w - 3);
      break;
    case 'b':
      vertical(L + w - 1, T + 1, T + m - 1);
      vertical(L + w - 2, T + 2, T + m);
      vertical(L + w - 3, T + 3, T + m - 1);
      break;
    case 'c':
      vertical(L + w - 1, T + m + 2, T + h);
      vertical(L + w - 2, T + m + 1, T + h - 1);
      vertical(L + w - 3, T + m + 2, T + h - 2);
      break;
    case 'd':
      horizontal(T + h - 2, L + 3, L + w - 3);
      horizontal(T + h - 1, L + 2, L + w - 2);
      horizontal(T + h, L + 1, L + w - 1);
      break;
    case 'e':
      vertical(L, T + m + 2, T + h);
      vertical(L + 1, T + m + 1, T + h - 1);
      vertical(L + 2, T + m + 2, T + h - 2);
      break;
    case 'f':
      vertical(L, T + 1, T + m - 1);
      vertical(L + 1, T + 2, T + m);
      vertical(L + 2, T + 3, T + m - 1);
      break;
    case 'g':
      horizontal(T + m - 1, L + 3, L + w - 3);
      horizontal(T + m, L + 2, L + w - 2);
      horizontal(T + m + 1, L + 3, L + w - 3);
      break;
    // Letters other than a to g draw nothing.
    default:
      break;
  }
}
