#include "engine/transitions/random_wipes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/effect_context.h"
#include "platform/random/shuffled_range.h"

void DissolveWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random,
                  int speed, int n) {
  if (n <= 0) return;
  const int cw = roundEven(static_cast<double>(widthOf(src)) / n);
  const int ch = roundEven(static_cast<double>(heightOf(src)) / n);
  const std::vector<std::int32_t> perm = ShuffledRange(0, n * n - 1, random);
  // The cell origins are worked out before the first frame so that each frame is one copy.
  std::vector<int> xs(perm.size());
  std::vector<int> ys(perm.size());
  for (std::size_t k = 0; k < perm.size(); ++k) {
    xs[k] = cw * (perm[k] % n);
    ys[k] = ch * (perm[k] / n);
  }
  const std::int32_t wait = speed == 1 ? 10 : 100;
  for (std::size_t k = 0; k < perm.size(); ++k) {
    copyArea(dst, src, xs[k], ys[k], cw, ch);
    clock.FrameDelay(wait);
  }
}

void RandomLineWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random,
                    int n, int variant) {
  if (n <= 0) return;
  const int W = widthOf(src);
  const int H = heightOf(src);
  const std::vector<std::int32_t> perm = ShuffledRange(0, n - 1, random);
  const int ch = roundEven(static_cast<double>(H) / n);
  const int cw = roundEven(static_cast<double>(W) / n);
  if (variant == 0) {
    for (int i = 0; i <= n - 1; ++i) {
      copyArea(dst, src, 0, ch * perm[i], W, ch);
      clock.FrameDelay(700);
    }
    return;
  }
  if (variant == 1) {
    for (int i = 0; i <= n - 1; ++i) {
      copyArea(dst, src, cw * perm[i], 0, cw, H);
      clock.FrameDelay(700);
    }
    return;
  }
  // The columns are placed on the real-valued grid W / n, independently of the rows' order.
  const std::vector<std::int32_t> perm2 = ShuffledRange(0, n - 1, random);
  const double q = static_cast<double>(W) / n;
  for (int i = 0; i <= n - 1; ++i) {
    copyArea(dst, src, 0, ch * perm[i], W, ch);
    copyArea(dst, src, roundEven(perm2[i] * q), 0, roundEven(q), H);
    clock.FrameDelay(700);
  }
}

void RandomBandWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random,
                    int s, int variant) {
  if (s <= 0) return;
  random.reseedFromClock();
  const int Wsrc = widthOf(src);
  const int Wdst = widthOf(dst);
  const int Hdst = heightOf(dst);
  const bool vertical = variant == 0 || variant == 2;
  const int b = roundEven(static_cast<double>(vertical ? Hdst : Wsrc) / s);
  // The strips run across the sweep; each is torn off the band's position by up to b - s.
  const int across = vertical ? Wsrc : Hdst;
  auto step = [&](int pos) {
    for (int t = 0; t <= across; t += s) {
      const int r = roundEven(random.next() * (b - s));
      const int d = static_cast<int>(std::floor(2 * random.next()));
      const int at = d == 0 ? pos - r : pos + r;
      if (vertical) {
        copyArea(dst, src, t, at, s, b);
      } else {
        copyArea(dst, src, at, t, b, s);
      }
    }
    // The band lingers while it is still entering from, or leaving at, the top or left edge.
    clock.FrameDelay(pos < 0 ? 1500 : 500);
  };
  switch (variant) {
    case 0:
      for (int pos = -b; pos <= Hdst; pos += s) step(pos);
      break;
    case 1:
      for (int pos = Wdst; pos >= -b; pos -= s) step(pos);
      break;
    case 2:
      for (int pos = Hdst; pos >= -b; pos -= s) step(pos);
      break;
    default:
      for (int pos = -b; pos <= Wdst; pos += s) step(pos);
      break;
  }
}

namespace {

// The 20 trailing offsets behind the sparkle front (1, 4, ..., 58).
constexpr int kTrailCount = 20;
constexpr int trailOffset(int t) {
  return 1 + 3 * t;
}

}  // namespace

void SparkleWipe(Surface& dst, const Surface& src, FrameClock& clock, UniformRandom& random, int d,
                 int variant) {
  if (d <= 0) return;
  const int pw = roundEven(static_cast<double>(widthOf(src)) / d);
  const int ph = roundEven(static_cast<double>(heightOf(src)) / d);
  const int Wdst = widthOf(dst);
  const int Hdst = heightOf(dst);
  const bool rows = variant == 1 || variant == 3;
  // Lines behind the front lie at lower indexes when it moves right or down, higher otherwise.
  const int behind = variant >= 2 ? 1 : -1;

  // Where each trailing line starts reading the front's permutation: round(2.5 o) with ties
  // to even, so 2.5 gives 2 and 17.5 gives 18.
  std::array<int, kTrailCount> trailStart{};
  for (int t = 0; t < kTrailCount; ++t) trailStart[t] = roundEven(2.5 * trailOffset(t));

  const int segmentLength = roundEven((rows ? Wdst : Hdst) / 4.0);
  auto segmentStart = [&](int quarter) { return roundEven((rows ? Wdst : Hdst) * quarter / 4.0); };

  // One random pixel: `along` indexes lines across the sweep, `line` the line of the sweep.
  auto pixel = [&](int line, int along) {
    if (rows) {
      copyArea(dst, src, pw * along, ph * line, pw, ph);
    } else {
      copyArea(dst, src, pw * line, ph * along, pw, ph);
    }
  };
  auto segment = [&](int line, int quarter) {
    if (rows) {
      copyArea(dst, src, segmentStart(quarter), ph * line, segmentLength, ph);
    } else {
      copyArea(dst, src, pw * line, segmentStart(quarter), pw, segmentLength);
    }
  };
  auto wholeLine = [&](int line) {
    if (rows) {
      copyArea(dst, src, 0, ph * line, Wdst, ph);
    } else {
      copyArea(dst, src, pw * line, 0, pw, Hdst);
    }
  };

  auto step = [&](int k) {
    const std::vector<std::int32_t> perm200 = ShuffledRange(0, 199, random);
    const std::vector<std::int32_t> perm172 = ShuffledRange(0, 171, random);
    for (int i = 0; i <= 27; ++i) {
      pixel(k, perm200[i]);
      pixel(k, perm200[i + 100]);
      // Each trailing line takes a run of 28 consecutive entries of the front's permutation,
      // so no position repeats within one line in one step.
      for (int t = 0; t < kTrailCount; ++t) {
        pixel(k + behind * trailOffset(t), perm200[perm172[trailStart[t]] + i]);
      }
      clock.FrameDelay(10);
    }
    clock.letPendingEventsRun();
    const std::vector<std::int32_t> perm4 = ShuffledRange(0, 3, random);
    segment(k + behind * 65, perm4[1]);
    segment(k + behind * 67, perm4[2]);
    segment(k + behind * 69, perm4[3]);
    segment(k + behind * 63, perm4[0]);
    wholeLine(k + behind * 80);
  };

  if (variant <= 1) {
    for (int k = 0; k <= 280; ++k) step(k);
  } else {
    for (int k = 200; k >= -80; --k) step(k);
  }
}
