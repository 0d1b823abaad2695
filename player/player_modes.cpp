/*
 * Dispatches a parsed request and returns the exit status. Preview and export finish without a Qt
 * application. A capture runs under a QGuiApplication on the offscreen platform unless another
 * platform is set. The contents window and the screen show run under a QApplication, once a
 * display has been found.
 */
#include "player/player_modes.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/prompts/qt_prompts.h"
#include "platform/raster/text_painter.h"
#include "player/contents_dialog.h"
#include "player/media_export.h"
#include "player/screen_show.h"

namespace {

void complain(const std::string& text) {
  std::fprintf(stderr, "nimboss-player: %s\n", text.c_str());
}

int runContents(const std::string& file, const PackageReader& package) {
  Result<ShowSettings> settings = readShowSettings(package);
  if (!settings) {
    complain(settings.message());
    return 1;
  }
  // The prompts are built without a parent because the dialog takes them in its constructor; once
  // the dialog exists it becomes their parent.
  QtPrompts prompts(nullptr);
  ContentsDialog dialog(std::filesystem::path(file).filename().string(), std::move(*settings),
                        MediaStore::of(file, package), prompts);
  prompts.setParent(&dialog);
  // The dialog's result is ignored; closing it always exits with 0.
  dialog.exec();
  return 0;
}

int runExport(const std::string& file, const PackageReader& package, const std::string& folder) {
  Result<ShowSettings> settings = readShowSettings(package);
  if (!settings) {
    complain(settings.message());
    return 1;
  }
  // The command line honours the same noExport flag that removes the contents window's Export
  // button.
  if (settings->noExport) {
    complain("this screen saver does not allow its media to be exported");
    return 1;
  }
  Result<std::vector<std::string>> written =
      exportMedia(*settings, MediaStore::of(file, package), folder);
  if (!written) {
    complain(written.message());
    return 1;
  }
  for (const std::string& path : *written) std::printf("%s\n", path.c_str());
  return 0;
}

}  // namespace

int runPlayer(int argc, char** argv, const std::string& file, const PackageReader& package,
              const PlayerRequest& request) {
  switch (request.mode) {
    case PlayerMode::Preview:
      // There is no settings dialog with a preview pane to draw into on this desktop.
      return 0;
    case PlayerMode::Export:
      return runExport(file, package, request.exportFolder);
    case PlayerMode::Capture: {
      // A capture never needs a display.
      if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
      QGuiApplication application(argc, argv);
      registerProductFonts();
      return runCapture(file, package, request.capture);
    }
    default:
      break;
  }
  // Without a display Qt would abort; say why instead.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    complain("there is no display to show the screen saver on");
    return 1;
  }
  // The widgets of the contents window need a QApplication, not just a QGuiApplication.
  QApplication application(argc, argv);
  registerProductFonts();
  if (request.mode == PlayerMode::Contents) return runContents(file, package);
  return runScreenShow(file, package, request);
}
