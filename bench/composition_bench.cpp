// Composing the preview: DisplayPic of a 6000 x 4000 JPEG (the picture is decoded straight to
// the size it is drawn at) and of a small BMP, each with and without a mask and caption.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>

#include "editor/logic/preview_composer.h"
#include "platform/clock/recording_frame_clock.h"

namespace {

// Returns the path at once when a file of that name already exists, so the picture is drawn and
// encoded only on the first run. The gradient makes every pixel differ across the frame. Qt picks
// the format from the name's extension, and 90 is the quality for formats that use one.
std::string makePicture(const char* name, int width, int height) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  if (std::filesystem::exists(path)) return path;
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, width, height);
  gradient.setColorAt(0, Qt::darkBlue);
  gradient.setColorAt(0.5, Qt::yellow);
  gradient.setColorAt(1, Qt::darkRed);
  painter.fillRect(image.rect(), gradient);
  // The painter is ended before the image is saved, so the fill is finished on the image that gets
  // written.
  painter.end();
  image.save(QString::fromStdString(path), nullptr, 90);
  return path;
}

// The argument is the mask number: 0 composes the bare picture, and any positive number also sets
// a caption. The composer is built once outside the loop, so each iteration times only DisplayPic
// reading and drawing the same file again.
void compose(benchmark::State& state, const std::string& path) {
  EditorProject project;
  project.CurrentMask = static_cast<int>(state.range(0));
  if (project.CurrentMask > 0) project.CurrentCaptionText = "Holiday by the sea";
  EffectSurfaces surfaces;
  RecordingFrameClock clock;
  PreviewComposer composer(project, surfaces, clock);
  for (auto _ : state) composer.DisplayPic(path, surfaces.shownSurface);
}

void BM_DisplayPicLargeJpeg(benchmark::State& state) {
  compose(state, makePicture("nimboss-bench-6000x4000.jpg", 6000, 4000));
}
BENCHMARK(BM_DisplayPicLargeJpeg)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_DisplayPicSmallBmp(benchmark::State& state) {
  compose(state, makePicture("nimboss-bench-320x240.bmp", 320, 240));
}
BENCHMARK(BM_DisplayPicSmallBmp)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the application start with no display, unless the caller has
  // already chosen a platform; the application exists before any benchmark runs.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
