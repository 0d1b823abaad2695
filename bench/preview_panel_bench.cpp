// The preview panel of the open dialogs as the cursor moves over a folder of 24-megapixel
// JPEGs: each step describes the file and draws it into the panel, decoding the picture only
// at the size it is drawn. The work is done when the cursor arrives, so a file the cursor has
// left is never decoded afterwards.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/window/file_dialog_preview.h"
#include "platform/prompts/scripted_prompts.h"

namespace {

std::string makePhoto(int index) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("nimboss-bench-photo-" + std::to_string(index) + "-6000x4000.jpg"))
                               .string();
  if (std::filesystem::exists(path)) return path;
  QImage image(6000, 4000, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 6000, 4000);
  gradient.setColorAt(0, QColor::fromHsv(40 * index, 200, 120));
  gradient.setColorAt(1, QColor::fromHsv(40 * index + 120, 255, 250));
  painter.fillRect(image.rect(), gradient);
  painter.end();
  image.save(QString::fromStdString(path), "JPEG", 90);
  return path;
}

void BM_PanelPreviewOfLargeJpeg(benchmark::State& state) {
  std::vector<QString> photos;
  for (int i = 0; i < 3; ++i) photos.push_back(QString::fromStdString(makePhoto(i)));
  ScriptedPrompts prompts;
  FileDialogPreview panel(prompts, {});
  panel.begin(PanelMode::Image, QSize(640, 420));
  std::size_t step = 0;
  for (auto _ : state) {
    panel.currentChanged(photos[step++ % photos.size()]);
    benchmark::DoNotOptimize(panel.picture().constBits());
  }
  state.counters["drawn_width"] = panel.picture().width();
  state.counters["drawn_height"] = panel.picture().height();
}
BENCHMARK(BM_PanelPreviewOfLargeJpeg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
