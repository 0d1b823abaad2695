// UnQVXT: the product's uninstaller. Without arguments it shows its window;
//   UnQVXT --yes
// removes the installation in its own folder without windows, printing what it does. Either
// way, after a removal it hands over to the clean-up program, which removes the uninstaller's
// own file and the folder when nothing else is left in it.

#include <QApplication>
#include <QScreen>

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <thread>

#include "common/product.h"
#include "platform/clock/counter_frame_clock.h"
#include "platform/clock/performance_counter.h"
#include "platform/prompts/qt_prompts.h"
#include "platform/raster/text_painter.h"
#include "platform/system/system_paths.h"
#include "uninstall/cleaner.h"
#include "uninstall/uninstaller.h"
#include "uninstall/uninstaller_window.h"

namespace {

constexpr const char* kUsage =
    "usage: UnQVXT          remove the installation with the window\n"
    "       UnQVXT --yes    remove the installation in this program's folder without windows\n";

void print(const char* heading, const std::vector<std::string>& items) {
  for (const std::string& item : items) std::cout << heading << item << "\n";
}

int unattended(const SystemPaths& paths) {
  UninstallReport report = Uninstall(paths, paths.programFolder());
  print("Removed: ", report.removed);
  print("Missing: ", report.missing);
  print("Not removed: ", report.failures);
  print("Kept: ", report.kept);
  std::cout << report.summary << "\n";
  if (report.kind == UninstallReport::Kind::NotRecorded) return 1;
  if (report.kind == UninstallReport::Kind::NothingToDo) return 0;
  if (Status handed = handOverToCleaner(paths.temporaryFolder()); !handed) {
    std::cerr << "UnQVXT: " << handed.message() << "; remove " << paths.programFolder()
              << kUninstallerFile << " yourself\n";
  }
  return report.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Copying the clean-up program past the file-size limit then fails with "File too large",
  // which is reported and leaves no partial copy, instead of the signal ending the uninstaller
  // halfway with no word.
  std::signal(SIGXFSZ, SIG_IGN);
  const SystemPaths paths = SystemPaths::fromEnvironment();
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--yes") == 0) return unattended(paths);
    std::cerr << kUsage;
    return std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("UnQVXT"));
  registerProductFonts();
  QtPrompts prompts(nullptr);
  SteadyPerformanceCounter counter;
  CounterFrameClock clock(
      counter, [] { QCoreApplication::processEvents(); }, [] { return std::string(); });
  UninstallServices services{prompts,
                             clock,
                             paths,
                             paths.programFolder(),
                             [&paths] { handOverToCleaner(paths.temporaryFolder()).ok(); },
                             [](int milliseconds) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
                             }};
  UninstallerWindow window(services);
  prompts.setParent(&window);
  if (const QScreen* screen = window.screen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
  window.show();
  return QApplication::exec();
}
