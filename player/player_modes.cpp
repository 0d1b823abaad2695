#include "player/player_modes.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/prompts/qt_prompts.h"
#include "platform/raster/text_painter.h"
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
  const MediaStore media = MediaStore::of(file, package);
  QDialog dialog;
  dialog.setWindowTitle(QString::fromStdString(std::filesystem::path(file).filename().string()));
  auto* layout = new QVBoxLayout(&dialog);
  auto* summary = new QLabel(QString::fromStdString(contentsSummary(*settings)), &dialog);
  summary->setObjectName("summary");
  layout->addWidget(summary);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QtPrompts prompts(&dialog);
  if (!settings->noExport) {
    QPushButton* exportButton = buttons->addButton("Export...", QDialogButtonBox::ActionRole);
    exportButton->setObjectName("export");
    QObject::connect(exportButton, &QPushButton::clicked, &dialog, [&] {
      const std::optional<std::string> folder =
          prompts.browseFolder({"Export the pictures and music to", {}});
      if (!folder) return;
      Result<std::vector<std::string>> written = exportMedia(*settings, media, *folder);
      MessageRequest message;
      message.title = written ? "OK" : "Error";
      message.text = written ? std::to_string(written->size()) + " files written to " + *folder
                             : written.message();
      message.icon = written ? MessageIcon::Information : MessageIcon::Critical;
      prompts.message(message);
    });
  }
  layout->addWidget(buttons);
  dialog.exec();
  return 0;
}

int runExport(const std::string& file, const PackageReader& package, const std::string& folder) {
  Result<ShowSettings> settings = readShowSettings(package);
  if (!settings) {
    complain(settings.message());
    return 1;
  }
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
  QApplication application(argc, argv);
  registerProductFonts();
  if (request.mode == PlayerMode::Contents) return runContents(file, package);
  return runScreenShow(file, package, request);
}
