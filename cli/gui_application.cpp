#include "cli/gui_application.h"

#include "platform/system/system_paths.h"

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
int gArgc = 1;
char gName[] = "nimboss";
char* gArgv[] = {gName, nullptr};
std::unique_ptr<QGuiApplication> gApplication;
// The runtime folder made for Qt when the session has none; removed again at the end.
std::string gMadeRuntimeFolder;
}  // namespace

void ensureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt wants a private runtime folder; a headless run may have none.
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    const std::string temporary = SystemPaths::fromEnvironment().temporaryFolder();
    std::string folder = temporary + "nimboss-runtime-XXXXXX";
    // Without a folder to hold it, Qt falls back to a shared one of its own and says so.
    if (!ensureFolder(temporary)) folder.clear();
    if (!folder.empty() && mkdtemp(folder.data()) != nullptr) {
      setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
      gMadeRuntimeFolder = folder;
    }
  }
  gApplication = std::make_unique<QGuiApplication>(gArgc, gArgv);
}

void releaseGuiApplication() {
  gApplication.reset();
  if (gMadeRuntimeFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(gMadeRuntimeFolder, ignored);
  unsetenv("XDG_RUNTIME_DIR");
  gMadeRuntimeFolder.clear();
}
