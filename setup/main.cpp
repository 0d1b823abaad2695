// setup: the product's installer. Without arguments it shows the presentation and the dialog;
//   setup --target DIR --yes [--force] [--no-desktop] [--no-menu]
// installs unattended into DIR (relative to the working folder unless absolute), printing what
// it does, for scripts and tests. A DIR that holds other files than an installation is refused
// unless --force is given; even then no file of the user's is replaced.

#include <QApplication>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/product.h"
#include "platform/clock/counter_frame_clock.h"
#include "platform/clock/performance_counter.h"
#include "platform/prompts/qt_prompts.h"
#include "platform/raster/text_painter.h"
#include "platform/system/system_paths.h"
#include "setup/installer.h"
#include "setup/installer_backdrop.h"

namespace {

constexpr const char* kUsage =
    "usage: setup                                   install with the dialog\n"
    "       setup --target DIR --yes [--force] [--no-desktop] [--no-menu]\n"
    "                                               install into DIR without windows;\n"
    "                                               --force: DIR may hold other files\n";

// Prints the installation's lines and its progress in steps of ten.
class PrintingObserver : public InstallObserver {
 public:
  void setProgress(float percent) override {
    const int tens = static_cast<int>(percent) / 10;
    if (tens <= shownTens_) return;
    shownTens_ = tens;
    std::cout << tens * 10 << "%\n";
  }
  void report(const std::string& line) override { std::cout << line << "\n"; }
  void letEventsRun() override {}

 private:
  int shownTens_ = 0;
};

int unattended(const std::vector<std::string>& args) {
  std::string target;
  bool yes = false;
  bool force = false;
  InstallChoices choices;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--target" && i + 1 < args.size()) {
      target = args[++i];
    } else if (arg == "--yes") {
      yes = true;
    } else if (arg == "--force") {
      force = true;
    } else if (arg == "--no-desktop") {
      choices.desktopShortcut = false;
    } else if (arg == "--no-menu") {
      choices.menuShortcuts = false;
    } else {
      std::cerr << "setup: unknown argument \"" << arg << "\"\n" << kUsage;
      return 2;
    }
  }
  if (target.empty() || !yes) {
    std::cerr << "setup: installing without windows needs --target DIR and --yes\n" << kUsage;
    return 2;
  }
  const SystemPaths paths = SystemPaths::fromEnvironment();
  choices.sourceDir = paths.programFolder();
  // A script may name the target relative to where it runs.
  std::error_code ignored;
  choices.targetDir = targetPathOf(
      target.front() == '/' ? target : std::filesystem::absolute(target, ignored).string());
  switch (checkTargetPath(choices.targetDir, choices.sourceDir)) {
    case TargetPathCheck::SameAsSource:
      std::cerr << "setup: " << kSameAsSourceMessage << "\n";
      return 1;
    case TargetPathCheck::Wrong:
      std::cerr << "setup: " << kWrongPathMessage << " (" << choices.targetDir << ")\n";
      return 1;
    case TargetPathCheck::Accepted:
      break;
  }
  if (const std::string existing = existingInstallation(choices.targetDir); !existing.empty()) {
    std::cout << "Replacing the installation in " << existing << "\n";
  } else if (const std::vector<std::string> others = otherFilesIn(choices.targetDir);
             !others.empty() && !force) {
    std::cerr << "setup: \"" << choices.targetDir << "\" is not empty (";
    for (std::size_t i = 0; i < others.size(); ++i) std::cerr << (i == 0 ? "" : ", ") << others[i];
    std::cerr << "); install into it with --force (no file of yours is replaced)\n";
    return 1;
  }
  PrintingObserver observer;
  const InstallOutcome outcome = Install(paths, choices, observer);
  if (!outcome.status) {
    std::cerr << "setup: " << outcome.status.message() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A copy that reaches the file-size limit then fails with "File too large", which the
  // installation reports and undoes, instead of the signal ending the installer on the spot
  // with a partial file in the target folder.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc > 1) {
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
      std::cout << kUsage;
      return 0;
    }
    return unattended(std::vector<std::string>(argv + 1, argv + argc));
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("setup"));
  registerProductFonts();
  const SystemPaths paths = SystemPaths::fromEnvironment();
  QtPrompts prompts(nullptr);
  SteadyPerformanceCounter counter;
  CounterFrameClock clock(
      counter, [] { QCoreApplication::processEvents(); }, [] { return std::string(); });
  SetupServices services{prompts, clock, paths, [] { QCoreApplication::quit(); }};
  InstallerBackdrop back(services);
  prompts.setParent(&back);
  back.show();
  return QApplication::exec();
}
