// UnQVXT: the product's uninstaller. Without arguments it shows its window;
//   UnQVXT --yes
// removes the installation in its own folder without windows, printing what it removes, what
// it keeps and why. The folder is always the one its own file lies in (resolved): no variable
// or uninstall entry chooses another. Either way, after a removal it hands over to the clean-up
// program, which removes the uninstaller's own file and the folder when nothing else is left in
// it; when that program cannot start, the uninstaller removes its file itself and says what is
// left.

#include <QApplication>
#include <QScreen>

#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <thread>

#include "common/install_manifest.h"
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

// The uninstaller's own folder, resolved; "" when its file cannot be found.
std::string ownFolder() {
  const std::string own = runningExecutable();
  return own.empty() ? std::string() : canonicalFolder(own.substr(0, own.rfind('/') + 1));
}

// The last step after a removal, the same for both ways of running.
CleanUpOutcome finish(const SystemPaths& paths, const UninstallReport& report) {
  if (!report.removeOwnFile) return {};
  return finishRemoval(paths.temporaryFolder(), ownFolder() + kUninstallerFile,
                       report.removeFolder ? FolderAfterwards::Remove : FolderAfterwards::Keep);
}

int unattended(const SystemPaths& paths) {
  const std::string folder = ownFolder();
  if (folder.empty()) {
    std::cerr << "UnQVXT: cannot find the uninstaller's own folder; nothing was removed\n";
    return 1;
  }
  UninstallReport report = Uninstall(paths, folder);
  print("Removed: ", report.removed);
  print("Missing: ", report.missing);
  print("Not removed: ", report.failures);
  print("Kept: ", report.kept);
  std::cout << report.summary << "\n";
  if (report.kind == UninstallReport::Kind::NotRecorded) return 1;
  if (report.kind == UninstallReport::Kind::NothingToDo) return 0;
  if (const CleanUpOutcome cleanUp = finish(paths, report); !cleanUp.told.empty()) {
    std::cerr << "UnQVXT: " << cleanUp.told << "\n";
    if (!cleanUp.everythingRemoved) return 1;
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
  UninstallServices services{
      prompts,
      clock,
      paths,
      ownFolder(),
      [&paths](const UninstallReport& report) { return finish(paths, report).told; },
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
