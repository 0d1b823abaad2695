#include "editor/preview/polar_wipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "editor/preview/rounding.h"
#include "tests/editor/preview/transition_harness.h"

namespace {

using transition_harness::isNew;
using transition_harness::kNew;
using transition_harness::kOld;
using transition_harness::run;
using transition_harness::stillClock;

constexpr std::size_t kCircleWipe = 10;
constexpr std::size_t kArcWipe = 11;
constexpr std::size_t kArcWipe2 = 12;
constexpr std::size_t kClockWipe = 13;
constexpr std::size_t kLaserWipe = 15;

// The pixels in which two pictures differ.
std::vector<std::pair<int, int>> differences(const PixelImage& a, const PixelImage& b) {
  std::vector<std::pair<int, int>> found;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) found.emplace_back(x, y);
    }
  }
  return found;
}

TEST(PolarWipesTest, TheAngleLoopRunsInSinglePrecision) {
  for (const auto& [step, count] : {std::pair{0.004f, 1571u}, std::pair{0.01f, 629u}}) {
    const std::vector<float> angles = angleLoop(step);
    ASSERT_EQ(angles.size(), count) << step;
    EXPECT_EQ(angles.front(), 0.0f);
    EXPECT_LE(angles.back(), 6.2832f);
    EXPECT_GT(angles.back() + step, 6.2832f);
    // Each angle is the previous one plus the step, added in single precision.
    for (std::size_t k = 1; k < angles.size(); ++k) ASSERT_EQ(angles[k], angles[k - 1] + step);
  }
}

TEST(PolarWipesTest, CircleWipeOpensWithTheSameBlockAtTheCentre) {
  const auto r = run(kCircleWipe, 0, {0});
  const auto changed = differences(r.frames.at(0), kOld);
  ASSERT_EQ(changed.size(), 25u);
  for (const auto& [x, y] : changed) {
    EXPECT_TRUE(x >= 100 && x < 105 && y >= 75 && y < 80) << x << "," << y;
    EXPECT_EQ(r.frames.at(0).pixel(x, y), kNew.pixel(x, y));
  }
}

TEST(PolarWipesTest, CircleWipeClosesFromBeyondTheCorners) {
  // The first ring has radius 130: only blocks reaching into the corners are seen, and each
  // of their pixels lies at least 130 - 0.71 - 4 * sqrt(2) from the centre.
  const auto r = run(kCircleWipe, 1, {0});
  const auto changed = differences(r.frames.at(0), kOld);
  ASSERT_FALSE(changed.empty());
  for (const auto& [x, y] : changed) EXPECT_GE(std::hypot(x - 100, y - 75), 123.6) << x << "," << y;
  EXPECT_TRUE(isNew(r.frames.at(0).pixel(0, 0)));
}

TEST(PolarWipesTest, ArcWipeWaitsOnEveryRingWhereverItsBlocksFall) {
  // Near right angles the tangent puts blocks hundreds of thousands of pixels away.
  for (const int variant : {0, 1}) {
    const auto r = run(kArcWipe, variant);
    EXPECT_EQ(r.waits, std::vector<std::int32_t>(66, 700)) << variant;
  }
}

TEST(PolarWipesTest, ArcWipeRingsRunOutSidewaysAlongTheCentreLine) {
  const auto r = run(kArcWipe, 0, {0, 1});
  // Radius 0: the one 12 x 12 block at the centre.
  const auto first = differences(r.frames.at(0), kOld);
  ASSERT_EQ(first.size(), 144u);
  for (const auto& [x, y] : first) EXPECT_TRUE(x >= 100 && x < 112 && y >= 75 && y < 87);
  // Radius 2: blocks at heights 73..77 spread by the tangent across the width; the arms near
  // right angles lie hundreds of thousands of pixels outside and are simply not seen.
  const PixelImage& second = r.frames.at(1);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (y < 73 || y > 88) {
        ASSERT_FALSE(isNew(second.pixel(x, y))) << x << "," << y;
      }
      if (y == 80 && x >= 50 && x <= 150) {
        ASSERT_TRUE(isNew(second.pixel(x, y))) << x;
      }
    }
  }
}

TEST(PolarWipesTest, ArcWipe2DrawsOffScreenUntilItsWavesReachThePicture) {
  // Worked out from the wave profile: the left and right fronts first reach the picture at
  // i = -46 (step 77), the top and bottom fronts at i = -54 (step 123).
  struct Case {
    int variant;
    std::size_t firstVisible;
  };
  for (const Case c : {Case{0, 77}, Case{1, 123}}) {
    const std::size_t last = c.variant == 0 ? 150 : 187;
    const auto r = run(kArcWipe2, c.variant, {0, c.firstVisible - 1, c.firstVisible, last});
    EXPECT_EQ(r.waits.size(), last + 1);
    EXPECT_EQ(r.frames.at(0), kOld) << c.variant;
    EXPECT_EQ(r.frames.at(c.firstVisible - 1), kOld) << c.variant;
    EXPECT_NE(r.frames.at(c.firstVisible), kOld) << c.variant;
    // The fronts run along rows (columns) 1 .. H (W), so the first row (column) is left to the
    // finishing step and everything else is new.
    for (const auto& [x, y] : differences(r.frames.at(last), kNew)) {
      ASSERT_EQ(c.variant == 0 ? y : x, 0) << c.variant << ": " << x << "," << y;
    }
  }
}

// The clock wipe's start angle (1..62832, in 1/10000 rad) after `previews` earlier previews
// with a generator seeded `seed` whose clock stands still.
int clockWipeStart(std::uint64_t seed, int previews) {
  UniformRandom twin(seed, stillClock);
  int start = 0;
  for (int k = 0; k <= previews; ++k) {
    twin.reseedFromClock();
    start = static_cast<int>(std::floor(twin.next() * 62832 + 1));
  }
  return start;
}

TEST(PolarWipesTest, ClockWipeMakesOneTurnFromARandomStart) {
  UniformRandom random(5, stillClock);
  std::vector<int> starts;
  for (int preview = 0; preview < 2; ++preview) {
    const int start = clockWipeStart(5, preview);
    starts.push_back(start);
    // start, start + 100, ... up to 62832, then 0, 100, ... up to start.
    const auto positions = static_cast<std::size_t>((62832 - start) / 100 + 1 + start / 100 + 1);
    const auto r = run(kClockWipe, 0, {0, positions - 1}, random);
    EXPECT_EQ(r.waits.size(), positions);
    EXPECT_EQ(r.frames.at(positions - 1), kNew) << "one full turn covers the picture";
    // The first hand points at the start angle (clockwise on the screen, y downwards) and
    // nowhere near the opposite direction.
    const double theta = start / 10000.0;
    for (const int l : {20, 40, 60}) {
      const int x = roundEven(100 + l * std::cos(theta));
      const int y = roundEven(75 + l * std::sin(theta));
      EXPECT_TRUE(isNew(r.frames.at(0).pixel(x, y))) << start << " at " << l;
      const int ox = roundEven(100 - l * std::cos(theta));
      const int oy = roundEven(75 - l * std::sin(theta));
      EXPECT_FALSE(isNew(r.frames.at(0).pixel(ox, oy))) << start << " opposite at " << l;
    }
  }
  EXPECT_NE(starts[0], starts[1]);
}

// Runs the laser wipe directly, without the finishing step, keeping the first and the last
// frame.
struct LaserRun {
  PixelImage firstFrame;
  PixelImage lastFrame;
  PixelImage left;
  int lineWidth = 0;
};

LaserRun laser() {
  PreviewSurfaces surfaces;
  copyRect(surfaces.PicDst.canvas(), 0, 0, 200, 150, kOld, 0, 0);
  copyRect(surfaces.PicSource.canvas(), 0, 0, 200, 150, kNew, 0, 0);
  LaserRun result;
  FrameRecorder recorder(surfaces, [&](std::size_t frame, std::int32_t, const PixelImage& shown) {
    if (frame == 0) result.firstFrame = shown;
    result.lastFrame = shown;
  });
  surfaces.PicDst.setPersistent(false);
  LaserWipe(surfaces.PicDst, surfaces.PicSource, recorder.clock());
  result.left = surfaces.PicDst.screen();
  result.lineWidth = surfaces.PicDst.lineWidth();
  return result;
}

TEST(PolarWipesTest, LaserWipeShootsRaysInTheColourOfEachBlock) {
  const LaserRun r = laser();
  // Ring 0: every block lies at the centre and every ray starts at (104, 79) in the new
  // picture's colour there, reaching beyond all four edges.
  const Pixel ray = kNew.pixel(104, 79);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{199, 0}, std::pair{0, 149},
                             std::pair{199, 149}, std::pair{100, 0}, std::pair{0, 75}}) {
    EXPECT_EQ(r.firstFrame.pixel(x, y), ray) << x << "," << y;
  }
}

TEST(PolarWipesTest, ABlockWhoseMiddleLiesOutsideShootsABlackRay) {
  // The last block of ring 71 (angle 6.28) lies at (100, 146); its middle (104, 150) is just
  // below the picture, where the screen reads black. Its ray to (100, 205) is the last thing
  // drawn before the frame, and its pen reaches back into rows 148 and 149.
  const auto r = run(kLaserWipe, 0, {71});
  const PixelImage& frame = r.frames.at(71);
  const Pixel black = pixelOf(kBlack);
  for (int x = 102; x <= 105; ++x) EXPECT_EQ(frame.pixel(x, 149), black) << x;
  for (int x = 103; x <= 104; ++x) EXPECT_EQ(frame.pixel(x, 148), black) << x;
  EXPECT_NE(frame.pixel(101, 149), black);
  EXPECT_NE(frame.pixel(102, 148), black);
}

TEST(PolarWipesTest, LaserWipeEndsWithTheWholePictureAndAThinPen) {
  const LaserRun r = laser();
  // The blocks of the outer rings cover every ray drawn inside the picture, and the final
  // copy leaves the whole picture in any case.
  EXPECT_EQ(r.lastFrame, kNew);
  EXPECT_EQ(r.left, kNew);
  EXPECT_EQ(r.lineWidth, 1);
}

// A 64-bit FNV-1a hash of a picture's size and pixels.
std::uint64_t pictureHash(const PixelImage& image) {
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (value >> (8 * byte)) & 0xFFu;
      hash *= 1099511628211ull;
    }
  };
  mix(static_cast<std::uint32_t>(image.width()));
  mix(static_cast<std::uint32_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) mix(image.pixel(x, y));
  }
  return hash;
}

// The hashes of every frame the laser wipe shows from `from` to `to`, and last the hash of the
// preview it leaves.
std::vector<std::uint64_t> laserFrameHashes(const PixelImage& from, const PixelImage& to) {
  PreviewSurfaces surfaces;
  copyRect(surfaces.PicDst.canvas(), 0, 0, 200, 150, from, 0, 0);
  copyRect(surfaces.PicSource.canvas(), 0, 0, 200, 150, to, 0, 0);
  std::vector<std::uint64_t> hashes;
  FrameRecorder recorder(surfaces, [&](std::size_t, std::int32_t, const PixelImage& shown) {
    hashes.push_back(pictureHash(shown));
  });
  surfaces.PicDst.setPersistent(false);
  LaserWipe(surfaces.PicDst, surfaces.PicSource, recorder.clock());
  hashes.push_back(pictureHash(surfaces.compose()));
  return hashes;
}

// Pictures made of small cells of unrelated colours, so that a ray of the wrong colour, or a
// pixel of the wrong ray or block, changes a frame.
PixelImage cells(std::uint32_t seed, int cellWidth, int cellHeight) {
  PixelImage image(200, 150);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      std::uint32_t v =
          seed ^ static_cast<std::uint32_t>((x / cellWidth) * 7919 + (y / cellHeight) * 104729);
      v *= 2654435761u;
      v ^= v >> 15;
      v *= 2246822519u;
      v ^= v >> 13;
      image.setPixel(x, y, 0xFF000000u | (v & 0xFFFFFFu));
    }
  }
  return image;
}

::testing::AssertionResult sameFrames(const std::vector<std::uint64_t>& shown,
                                      const std::vector<std::uint64_t>& recorded) {
  for (std::size_t k = 0; k < std::min(shown.size(), recorded.size()); ++k) {
    if (shown[k] != recorded[k]) {
      return ::testing::AssertionFailure() << "frame " << k << " of " << shown.size()
                                           << " differs (the last entry is the finished preview)";
    }
  }
  if (shown.size() != recorded.size()) {
    return ::testing::AssertionFailure()
           << shown.size() << " frames instead of " << recorded.size();
  }
  return ::testing::AssertionSuccess();
}

TEST(PolarWipesTest, LaserWipeShowsTheRecordedFrames) {
  // Recorded from the laser wipe that drew every block and ray in turn on the screen.
  const std::vector<std::uint64_t> recordedPlain = {
      0x074acfd576531270ull, 0xbab5d85dd4189154ull, 0x89e168556d4ae78full, 0xbd9e051d8e685551ull,
      0x5afeb8f42d7bec56ull, 0xb5cfbc48bce107b3ull, 0xc2a8ee8ccebe6c65ull, 0x3eeba70c9f753042ull,
      0x209c3f09cdce0e6bull, 0x350d27b20d65ea0cull, 0x5af54d3768415d7full, 0xab2a3fbc64b05d35ull,
      0x18dc5d84f7c2275eull, 0xed5b885351970442ull, 0x17c94ecfcb30a26full, 0xf86d38ed4fb92fc0ull,
      0xf112c02f8c4348b7ull, 0x77a416798fee3f96ull, 0x9b5c00ed722fbff3ull, 0x49cee873e56a0a2dull,
      0x27b484008f3cbe70ull, 0xd0276bbae9265282ull, 0x4eb9a9b31a920d28ull, 0xd26b3b142663496cull,
      0x63d3cd3920a38eabull, 0xff2231e792aa083dull, 0xe63e215bd101db3cull, 0x1b2ee9e7bf94f704ull,
      0x06573c94a3dabcaeull, 0x01a62c9392866054ull, 0xb47d802704490e40ull, 0xec3eba346e26dd02ull,
      0xa3669c4519dd8f61ull, 0x46cdda2d44a3b802ull, 0x8b5716b0655515e5ull, 0xdfdc0ba0fbaee3c7ull,
      0x7a1adcf1990a9227ull, 0x5cff0d8a5fc5e202ull, 0x17587899d6070a97ull, 0x31f08eec889b9848ull,
      0x489553743d40db53ull, 0x94cfc0196cd9fac6ull, 0x2720c3f4a938b58dull, 0x2cead741e8d6b1baull,
      0x24e86c6d7996effcull, 0xbffd3e0f582594bdull, 0x6ecce45dccd6636bull, 0xdc07ddafadd5438dull,
      0x683cc49d82e45540ull, 0xf9ec588526d5f445ull, 0xc98ba2e1d62781a3ull, 0x15f47f3334541918ull,
      0x9955736ae865ecacull, 0xb0eb2a2db8b658d2ull, 0x57f044c13420a9d2ull, 0x11178a58767d96daull,
      0x5ed28e9766f3d44cull, 0x82062879aac2f4a9ull, 0x5b4249a1316dcebeull, 0xfa24e8338c5e32d8ull,
      0x477369c0788ec0bfull, 0xd993bd2e455a83a5ull, 0x29d9633c14bb059cull, 0xc63af81a26f8bfe2ull,
      0xbe4575b172931e53ull, 0xb45f67e7d54a1daeull, 0x4006577cbf592d25ull, 0xf1affca3336af690ull,
      0x32b47a036a40fffbull, 0x1d28a446ef48b420ull, 0xdd2a3b35fa95d94aull, 0x33aace95bcb2db1eull,
      0x658f80e00e365bf1ull, 0x0da2da437f3ed061ull, 0x854730268b5f39c2ull, 0xfd565d2eb3b6f1b8ull,
      0xb9d1d16a24992635ull, 0x247f28d5dec1d3e6ull, 0xb067118b21ade5bcull, 0x5233316fb5ee7788ull,
      0x501328d4c370b096ull, 0x7a99f2e23da3198bull, 0x08858fc2346685e5ull, 0x793942ed8636a065ull,
      0x9eb833fc86a41eecull, 0x3189124723af7959ull, 0x3b0e95c996d74898ull, 0xd924dd17048c063bull,
      0xe0923bc81f8a88c9ull, 0xcba162612508b0aeull, 0x7749d3b0ea9947adull, 0x12467e94fc2bdf69ull,
      0x6d9e93fbeb75798aull, 0x3c8648d4880cdb55ull, 0x6e1a012714726fedull, 0x2f37bd25235fd348ull,
      0xc22bdb5179481da6ull, 0x6f2fd9a33e4d74a3ull, 0xefb0c85807b41007ull, 0x4e5432158c06d8e0ull,
      0xe07a57a6066f26e5ull, 0x3036d25d006a2c2cull, 0x9a1a76f7048ec951ull, 0x04b65ee96861c43dull,
      0x937907aa8940627aull, 0x34b98390815ff988ull, 0x3843ccc0fd124c62ull, 0xcbb7af2e25e1d755ull,
      0xfa43c736e242a8b6ull, 0x91c80efa5fe44cd9ull, 0x34ef3aa0f2104775ull, 0x974d1b1cee8458c7ull,
      0xb7586c7f75d8dc27ull, 0x9637e4aee15b36ddull, 0x4f89cf7ccbd386e2ull, 0x04f95ddcc03e1906ull,
      0x866203e8888f809dull, 0xbeed1225a0bb87e8ull, 0xa760d214b1a2d502ull, 0x7a7d40d5f65d6654ull,
      0x9ba8234782cebb2bull, 0x724a96145470f394ull, 0x611be610f219fd42ull, 0xc09ab748181e7d67ull,
      0xaa5a090fceb673fcull, 0x9541345be8399105ull, 0x15abab29386eba2aull, 0x343f2f6e831528fdull,
      0xc425aa1976fb99f3ull, 0xc425aa1976fb99f3ull, 0xc425aa1976fb99f3ull, 0xc425aa1976fb99f3ull,
  };
  const std::vector<std::uint64_t> recordedCells = {
      0x37dcc641f51ff80bull, 0xc2a68d1b0cfd055eull, 0x1ab4823cd590b20aull, 0xdb907f69facdf124ull,
      0x2d08e96b53f4114bull, 0x04924c09f7b2248eull, 0x30941455324c7a76ull, 0x2fc74e4cf89ae5afull,
      0x3356d57de6bb7bb5ull, 0x6caf88a1e61d395cull, 0xac95ac558be44860ull, 0x58ffe6b9d469060dull,
      0x6fdc321c2e7d8e11ull, 0xe3110f8ad5b8690aull, 0x675117a16ad904ccull, 0x810f5b4d9a920946ull,
      0x3a368b1e0bfeacb9ull, 0x9b0d89d8cb9e8512ull, 0x3f092e84484f515cull, 0x5d1eee411750e1f7ull,
      0x38d32ffd3b46cfd6ull, 0xf2eafb4dadf2f168ull, 0x1ab3bbc692da1f21ull, 0x9c63ba5ffdab6d64ull,
      0x987cf985693aba20ull, 0xcb2bd5ced0a51ccdull, 0x7184eec22708d3e2ull, 0xfcccd5965f199205ull,
      0xd92e69057ba8af77ull, 0xb97e29cc218be64dull, 0xc91436d213d1d0b1ull, 0x5791abf5ead602f5ull,
      0x9ccb0d23fa4e85fbull, 0x1387a8557fe4b355ull, 0x17951d6e1e2e61d4ull, 0xdcd2c61748bcc00aull,
      0x3e79ee44a01438a4ull, 0x7564cec299434513ull, 0x4654ad2e45b9fecbull, 0x7d71b1878fb92c90ull,
      0x644bc5ad4cea8f91ull, 0x57500b44321d6ad3ull, 0x4553b0d6e904b9feull, 0x654453bb37fc2be1ull,
      0x10c44d6d8ae99e1eull, 0x30b31ac0bfe8130eull, 0xe88712d6a54427f7ull, 0xea32cc3f178d21a7ull,
      0xc7b16e6c0b32c941ull, 0xae1cff4cf166f8efull, 0x21f72b78446d141aull, 0x183b91c3f877c52full,
      0x514a9ccbc2fb99abull, 0x8124e3e51bfae61bull, 0xe6e21039065e8200ull, 0xbe969bd719e776bdull,
      0xb89b08d8b2848058ull, 0x01576714f2706ed6ull, 0x06ac75d237f2b48bull, 0xc45ceca40e29410cull,
      0xe1854355f1733088ull, 0xbeb18a4340c550c6ull, 0x219e32bf64679a90ull, 0x585dd9d3fab65e29ull,
      0xea2e81b85141e952ull, 0xa30bb5c1d50b9fe3ull, 0x151b5109b3c5f558ull, 0xb550026bd3bb0f80ull,
      0x8177fcb8d13bcc9aull, 0x2009c2db0b87faefull, 0xf3261b377ca60041ull, 0x674de52f8259679full,
      0x9e00233db9701a51ull, 0x93b2bf037472ca7full, 0x6bcff76aa94d7164ull, 0x2fa9ce566d5afbfbull,
      0x0c8e8674251f7bcaull, 0xaf3d4cebcdbe4a96ull, 0xca1015478bc75a01ull, 0xc808be6952d16a1cull,
      0x96ccb831a3a0fedaull, 0xf5842e96b4b082b9ull, 0xc5cf86a6919fb8c1ull, 0x9b80e6dfc3527ce7ull,
      0x94260015d63b86a5ull, 0x9ccc007005e48769ull, 0x88ce75f2cf1217faull, 0x0d3cf55ac7090c7cull,
      0xa6ca9f64413c1720ull, 0x4e0665be1d7c5da8ull, 0x301f5cbb2567180full, 0x4c27a6d02748b880ull,
      0xd695fea4c1c35102ull, 0x993d38567fefa73dull, 0x56bdd1de4fb2c3f2ull, 0xa21464da1596d889ull,
      0x3281dcd74e61fae6ull, 0xaad33ab82b10a741ull, 0xc33c3d5c11364c8cull, 0xafeecdbc5856aedbull,
      0x8461426595278f18ull, 0x8dac1531258473b8ull, 0x18207334e135699bull, 0xa1cb49adfae19e7cull,
      0x22bb099831188bc5ull, 0xeb226905ba218cc2ull, 0x514552132ca89248ull, 0x039437c0227ffcd1ull,
      0x34349a6eff6f667cull, 0x1b6621edb1d53610ull, 0x43ed8a3e4e261475ull, 0x35b3663294daf439ull,
      0x83c0114ebe37a6f2ull, 0x5a36e2313e2b6294ull, 0x67f7bc8e81148081ull, 0x601f46144722a119ull,
      0x6736348e37fe2b5bull, 0x557f2930cfc5be22ull, 0x4692367a05b6e158ull, 0xc22e91bee8df81a6ull,
      0x638633989cffecb6ull, 0x903248effc654163ull, 0x6fc17ea6d45074f4ull, 0x39d433242e38ccd9ull,
      0x6393f4cfe9e5bd0eull, 0xeb67cb299154171eull, 0x854a7cb5ec6a16dfull, 0xd7461039a46e44e2ull,
      0x22b829680a77f68bull, 0x22b829680a77f68bull, 0x22b829680a77f68bull, 0x22b829680a77f68bull,
  };
  const auto plain = laserFrameHashes(kOld, kNew);
  const auto cellsRun = laserFrameHashes(cells(0x1234u, 3, 5), cells(0xBEEFu, 6, 4));
  EXPECT_TRUE(sameFrames(plain, recordedPlain));
  EXPECT_TRUE(sameFrames(cellsRun, recordedCells));
}

}  // namespace
