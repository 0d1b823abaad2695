// The player at 1920 x 1080. For every transition and text effect in every variant, played
// through the player's own entry points on screen-resolution surfaces, on a clock that does not
// wait: the longest drawing between two frame waits (worst_frame_ms: the show keeps up at 60
// frames a second while this stays under 8 ms) and which frame it was (worst_frame, 0 being the
// drawing before the first wait), the mean per frame (mean_frame_ms), the drawing in all
// (drawing_ms) and the effect's nominal waits at 100 % (waits_ms, the same as in the preview by
// construction).
// Also the composing of one frame for the screen, and the way from a 24-megapixel JPEG's
// bytes to the composed first picture. Times are the drawing thread's processor time.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bench/effect_bench_support.h"
#include "platform/raster/text_painter.h"
#include "player/effect_player.h"
#include "player/screen_composer.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr RasterScale kScreenScale{kScreenWidth / 200.0, kScreenHeight / 150.0};

// Measures the drawing between waits.
class FrameTimingClock : public FrameClock {
 public:
  FrameTimingClock() : last_(threadSeconds()) {}
  void FrameDelay(std::int32_t amount) override {
    endFrame();
    units_ += amount;
    last_ = threadSeconds();
  }
  // The drawing after the last wait (the effect's finish) is a frame too.
  void endFrame() {
    const double now = threadSeconds();
    if (now - last_ > worst_) {
      worst_ = now - last_;
      worstFrame_ = frames_;
    }
    ++frames_;
  }
  void letPendingEventsRun() override {}
  double worst() const { return worst_; }
  // The number of the frame that took longest (0 for the drawing before the first wait).
  int worstFrame() const { return worstFrame_; }
  int frames() const { return frames_; }
  std::int64_t units() const { return units_; }

 private:
  double last_;
  double worst_ = 0;
  int worstFrame_ = 0;
  int frames_ = 0;
  std::int64_t units_ = 0;
};

// A screen-sized picture whose pixels all differ.
void paintScreen(Surface& surface, int blue) {
  PixelImage& image = surface.canvas();
  for (int y = 0; y < image.bufferHeight(); ++y) {
    Pixel* row = image.row(y);
    for (int x = 0; x < image.bufferWidth(); ++x) row[x] = pixelOf(colourOf(x, y, blue ^ (x >> 8)));
  }
}

struct Played {
  double worst = 0;
  int worstFrame = 0;
  int frames = 0;
  double drawing = 0;
  std::int64_t units = 0;
};

template <typename Play>
void measure(benchmark::State& state, Play play) {
  Played result;
  for (auto _ : state) {
    EffectSurfaces surfaces(200, 150, kScreenScale);
    paintScreen(surfaces.shownSurface, 0);
    paintScreen(surfaces.incomingSurface, 255);
    // In a running show an earlier effect has already grown the scratch surfaces to the
    // screen's size (they keep it); only the first effect of a show pays for that.
    surfaces.scratchSurface.resize(200, 150);
    surfaces.compositionSurface.resize(200, 150);
    FrameTimingClock clock;
    UniformRandom random(42);
    EffectContext context{surfaces, clock, random};
    const double start = threadSeconds();
    play(context);
    clock.endFrame();
    const double spent = threadSeconds() - start;
    state.SetIterationTime(spent);
    if (clock.worst() > result.worst) {
      result.worst = clock.worst();
      result.worstFrame = clock.worstFrame();
    }
    result.drawing += spent;
    result.units = clock.units();
    result.frames = clock.frames();
  }
  const double drawing = result.drawing / static_cast<double>(state.iterations());
  state.counters["worst_frame_ms"] = result.worst * 1e3;
  state.counters["worst_frame"] = result.worstFrame;
  state.counters["mean_frame_ms"] = drawing / std::max(result.frames, 1) * 1e3;
  state.counters["drawing_ms"] = drawing * 1e3;
  state.counters["waits_ms"] = static_cast<double>(result.units) * 10e-3;
}

void BM_ScreenTransition(benchmark::State& state) {
  const auto row = static_cast<std::size_t>(state.range(0));
  const auto variant = static_cast<int>(state.range(1));
  measure(state, [&](EffectContext& context) { playShowTransition(row, variant, context); });
  state.SetLabel(std::string(transitionName(row)) + " v" + std::to_string(variant));
}

void BM_ScreenTextEffect(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  const auto variant = static_cast<int>(state.range(1));
  TextLook look;
  look.font = {"Tahoma", 24 * 150 / 768.0, false};
  measure(state, [&](EffectContext& context) {
    playShowTextEffect(index, variant, context, look, "Summer by the sea");
  });
  state.SetLabel(std::string(textEffectName(index)) + " v" + std::to_string(variant));
}

void allTransitions(benchmark::internal::Benchmark* bench) {
  for (std::size_t row = 0; row < transitionCount(); ++row) {
    for (int variant = 0; variant < transitionVariants(row); ++variant) {
      bench->Args({static_cast<long long>(row), variant});
    }
  }
}

void allTextEffects(benchmark::internal::Benchmark* bench) {
  for (std::size_t index = 0; index < textEffectCount(); ++index) {
    for (int variant = 0; variant < textEffectVariants(index); ++variant) {
      bench->Args({static_cast<long long>(index), variant});
    }
  }
}

BENCHMARK(BM_ScreenTransition)
    ->Apply(allTransitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenTextEffect)
    ->Apply(allTextEffects)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What the screen shows at each presented frame: the container composed.
void BM_ComposeScreen(benchmark::State& state) {
  EffectSurfaces surfaces(200, 150, kScreenScale);
  paintScreen(surfaces.shownSurface, 0);
  PixelImage out;
  for (auto _ : state) {
    surfaces.container.composeInto(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ComposeScreen)->Unit(benchmark::kMillisecond);

// From the bytes of a 6000 x 4000 JPEG to the composed first picture of the show.
void BM_FirstPictureFrom24MegapixelJpeg(benchmark::State& state) {
  QImage photo(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) row[x] = qRgb(x * 7 & 255, y * 3 & 255, (x ^ y) & 255);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "JPEG", 90);
  const std::string jpeg(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  ShowSettings settings;
  ShowImage image;
  image.caption = "By the sea";
  image.mask = 4;
  ScreenComposer composer(settings, kScreenWidth, kScreenHeight);
  for (auto _ : state) {
    const std::optional<FittedPicture> fitted = composer.fit(jpeg);
    PixelImage screen = composer.compose(image, fitted ? &*fitted : nullptr);
    benchmark::DoNotOptimize(screen.data());
  }
  state.counters["jpeg_MB"] = static_cast<double>(jpeg.size()) / 1e6;
}
BENCHMARK(BM_FirstPictureFrom24MegapixelJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  registerProductFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
