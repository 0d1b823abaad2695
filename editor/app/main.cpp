// NimboSS: the screen-saver maker's editor.

#include <QApplication>
#include <QScreen>

#include <chrono>
#include <csignal>
#include <cstdio>

#include "editor/window/editor_window.h"
#include "editor/window/file_dialog_preview.h"
#include "platform/clock/counter_frame_clock.h"
#include "platform/clock/performance_counter.h"
#include "platform/media/qt_media_control.h"
#include "platform/prompts/qt_prompts.h"
#include "platform/random/uniform_random.h"
#include "platform/raster/text_painter.h"
#include "platform/system/single_instance.h"
#include "platform/system/system_paths.h"

namespace {

// Start-up measurement (bench/startup_time.sh): when NIMBOSS_REPORT_FIRST_PAINT is set, the
// editor prints the wall-clock time of its window's first paint in nanoseconds since the epoch
// and ends without closing the window (so nothing is saved).
class FirstPaintReporter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint || reported_) return false;
    reported_ = true;
    // Once this paint and the children's that follow it are done.
    QMetaObject::invokeMethod(
        this,
        [] {
          const auto now = std::chrono::system_clock::now().time_since_epoch();
          std::printf("first paint %lld\n",
                      static_cast<long long>(
                          std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
          std::fflush(stdout);
          QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // Past the file-size limit a write fails with an error the editor reports and cleans up
  // after, instead of the signal ending it with its files half written.
  std::signal(SIGXFSZ, SIG_IGN);
  const SystemPaths paths = SystemPaths::fromEnvironment();
  // A second copy ends at once, without a word.
  SingleInstance instance(paths.runtimeFolder() + "nimboss/", "NimboSS.lock");
  if (!instance.isFirst()) return 0;

  QApplication app(argc, argv);
  registerProductFonts();

  QtPrompts prompts(nullptr);
  SteadyPerformanceCounter counter;
  EditorWindow* window = nullptr;
  // Effects draw up to ten thousand frames a second; the screen shows at most a hundred or so.
  // Repainting on every pass through the events would make the drawing, not the waits, set the
  // pace, so the preview is repainted at most every 8 ms (and after every effect).
  std::chrono::steady_clock::time_point lastRepaint;
  CounterFrameClock clock(
      counter,
      [&window, &lastRepaint] {
        const auto now = std::chrono::steady_clock::now();
        if (window != nullptr && now - lastRepaint >= std::chrono::milliseconds(8)) {
          window->refreshPreview();
          lastRepaint = now;
        }
        QCoreApplication::processEvents();
      },
      [&window] { return window != nullptr ? window->periodText() : std::string(); });
  UniformRandom random;

  // A preview may still be playing when the window closes (its waits let the Exit click run):
  // it then runs out unseen without waiting, so the program ends at once.
  QObject::connect(&app, &QGuiApplication::lastWindowClosed, [&clock] { clock.stopWaiting(); });

  const MediaControlFactory media = [] { return std::make_unique<QtMediaControl>(); };
  EditorWindow main({prompts, clock, random, paths, nullptr, media});
  window = &main;
  FirstPaintReporter reporter;
  if (qEnvironmentVariableIsSet("NIMBOSS_REPORT_FIRST_PAINT")) main.installEventFilter(&reporter);
  prompts.setParent(&main);
  // The preview panel the picture and music dialogs carry, kept hidden between dialogs.
  FileDialogPreview panel(prompts, media);
  prompts.setFileDialogExtension(&panel);
  if (!main.start()) return 0;
  if (const QScreen* screen = main.screen()) {
    main.move(screen->availableGeometry().center() - main.rect().center());
  }
  return QApplication::exec();
}
