#include "engine/transitions/slides.h"

#include "engine/effect_context.h"

namespace {

// Loads the whole picture of `from` into `tmp` and raises it above its siblings.
void loadScratch(Surface& tmp, const PixelImage& from, SurfaceStack& container) {
  copyRect(tmp.canvas(), 0, 0, tmp.width(), tmp.height(), from, 0, 0);
  container.bringToFront(tmp);
}

// A direction in the container: -1, 0 or 1 along each axis (left/top is -1).
struct Side {
  int x;
  int y;
};

// The new picture is loaded into `tmp`, placed one pixel beyond the side it comes from and
// moved `a` times towards the preview, waiting after each move.
void slideIn(const Surface& dst, const Surface& src, Surface& tmp, SurfaceStack& container,
             FrameClock& clock, int a, Side from, int wait) {
  tmp.resize(dst.width(), dst.height());
  // Zero steps have no step size: the slide ends before anything moves.
  if (a == 0) return;
  const int width = tmp.width();
  const int height = tmp.height();
  const int w = roundEven(static_cast<double>(width) / a);
  const int h = roundEven(static_cast<double>(height) / a);
  loadScratch(tmp, src.canvas(), container);
  tmp.moveTo(from.x * (width + 1), from.y * (height + 1));
  for (int step = 0; step < a; ++step) {
    tmp.moveTo(tmp.left() - from.x * w, tmp.top() - from.y * h);
    clock.FrameDelay(wait);
  }
}

}  // namespace

void SideSlide(Surface& dst, const Surface& src, Surface& tmp, SurfaceStack& container,
               FrameClock& clock, int a, int variant) {
  constexpr Side kFrom[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  slideIn(dst, src, tmp, container, clock, a, kFrom[variant & 3], 600);
}

void DiagonalSlide(Surface& dst, const Surface& src, Surface& tmp, SurfaceStack& container,
                   FrameClock& clock, int a, int variant) {
  constexpr Side kFrom[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  slideIn(dst, src, tmp, container, clock, a, kFrom[variant & 3], 1000);
}

void SwapPictures(Surface& dst, const Surface& src, Surface& tmp, SurfaceStack& container,
                  FrameClock& clock, int a, int variant) {
  const int width = dst.width();
  const int height = dst.height();
  tmp.resize(width, height);
  tmp.moveTo(0, 0);
  // Each step stands on its own: zero steps leave the step sizes at 0 and the swap still
  // loads and restacks both pictures.
  int w = 0;
  int h = 0;
  int n = 0;
  if (a != 0) {
    w = roundEven(static_cast<double>(width) / a);
    h = roundEven(static_cast<double>(height) / a);
    n = roundEven(a / 2.0);
  }
  loadScratch(tmp, dst.screen(), container);
  // The new picture goes into the destination hidden behind the old one.
  dst.setPersistent(true);
  copyRect(dst.canvas(), 0, 0, width, height, src.canvas(), 0, 0);

  // Where the old picture moves apart to; the destination moves the opposite way.
  constexpr Side kTowards[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  const int stepLeft = kTowards[variant & 3].x * w;
  const int stepTop = kTowards[variant & 3].y * h;
  auto moveBoth = [&](int sign) {
    tmp.moveTo(tmp.left() + sign * stepLeft, tmp.top() + sign * stepTop);
    dst.moveTo(dst.left() - sign * stepLeft, dst.top() - sign * stepTop);
    clock.FrameDelay(1000);
  };
  for (int step = 0; step < n; ++step) moveBoth(1);
  container.bringToFront(dst);
  for (int step = 0; step < n; ++step) moveBoth(-1);
}

void PushPullSlide(Surface& dst, Surface& src, Surface& tmp, SurfaceStack& container,
                   FrameClock& clock, int a, int variant) {
  const int width = dst.width();
  const int height = dst.height();
  tmp.resize(width, height);
  copyRect(tmp.canvas(), 0, 0, width, height, dst.screen(), 0, 0);
  // The new picture goes just beneath the old one.
  container.bringToFront(src);
  container.bringToFront(tmp);
  tmp.moveTo(0, 0);

  // Each step stands on its own: zero steps skip the movement, not the final picture.
  if (a != 0) {
    const int w = roundEven(static_cast<double>(width) / a);
    const int h = roundEven(static_cast<double>(height) / a);
    // Where the new picture starts; both pictures move towards the opposite side.
    constexpr Side kFrom[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    const Side from = kFrom[variant & 3];
    src.moveTo(from.x * width, from.y * height);
    for (int step = 0; step < a; ++step) {
      src.moveTo(src.left() - from.x * w, src.top() - from.y * h);
      tmp.moveTo(tmp.left() - from.x * w, tmp.top() - from.y * h);
      clock.FrameDelay(500);
    }
  }

  dst.setPersistent(true);
  copyRect(dst.canvas(), 0, 0, width, height, src.canvas(), 0, 0);
  container.bringToFront(dst);
  dst.setPersistent(false);
}
