// NimboSS: the screen-saver maker's editor.

#include <QApplication>
#include <QScreen>

#include "editor/core/main_window.h"
#include "platform/clock/counter_frame_clock.h"
#include "platform/clock/performance_counter.h"
#include "platform/prompts/qt_prompts.h"
#include "platform/random/uniform_random.h"
#include "platform/raster/text_painter.h"
#include "platform/system/single_instance.h"
#include "platform/system/system_paths.h"

int main(int argc, char** argv) {
  const SystemPaths paths = SystemPaths::fromEnvironment();
  // A second copy ends at once, without a word.
  SingleInstance instance(paths.runtimeFolder() + "nimboss/", "NimboSS.lock");
  if (!instance.isFirst()) return 0;

  QApplication app(argc, argv);
  registerProductFonts();

  QtPrompts prompts(nullptr);
  SteadyPerformanceCounter counter;
  FrmMain* window = nullptr;
  CounterFrameClock clock(
      counter,
      [&window] {
        if (window != nullptr) window->refreshPreview();
        QCoreApplication::processEvents();
      },
      [&window] { return window != nullptr ? window->periodText() : std::string(); });
  UniformRandom random;

  FrmMain main({prompts, clock, random, paths});
  window = &main;
  prompts.setParent(&main);
  if (!main.start()) return 0;
  if (const QScreen* screen = main.screen()) {
    main.move(screen->availableGeometry().center() - main.rect().center());
  }
  return QApplication::exec();
}
