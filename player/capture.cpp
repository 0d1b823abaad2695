#include "player/capture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>
#include <filesystem>

#include "platform/raster/picture_file.h"
#include "player/capture_clock.h"
#include "player/package_pictures.h"
#include "player/show.h"

namespace {

QString qtText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string statsJson(const ShowLog& log, std::int64_t frames) {
  QJsonArray images;
  for (int image : log.images) images.append(image + 1);
  QJsonArray transitions;
  for (const std::string& name : log.transitions) transitions.append(qtText(name));
  QJsonArray texts;
  for (const ShowLog::TextEffect& effect : log.textEffects) {
    texts.append(QJsonObject{{"name", qtText(effect.name)}, {"phrase", qtText(effect.phrase)}});
  }
  QJsonArray problems;
  for (const std::string& problem : log.problems) problems.append(qtText(problem));
  const QJsonObject stats{{"images", images},
                          {"transitions", transitions},
                          {"text_effects", texts},
                          {"frames", static_cast<qint64>(frames)},
                          {"skipped", problems}};
  return QJsonDocument(stats).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

int runCapture(const std::string& file, const PackageReader& package,
               const CaptureOptions& options) {
  Result<ShowSettings> settings = readShowSettings(package);
  if (!settings) {
    std::fprintf(stderr, "nimboss-player: %s\n", settings.message().c_str());
    return 1;
  }
  if (options.framesFolder) {
    std::error_code error;
    std::filesystem::create_directories(*options.framesFolder, error);
    if (error) {
      std::fprintf(stderr, "nimboss-player: cannot create \"%s\": %s\n",
                   options.framesFolder->c_str(), error.message().c_str());
      return 1;
    }
  }
  const MediaStore media = MediaStore::of(file, package);
  ScreenComposer composer(*settings, options.width, options.height);
  PackagePictures pictures(*settings, media, composer);
  UniformRandom random = options.seed
                             ? UniformRandom(*options.seed, []() -> std::uint64_t { return 0; })
                             : UniformRandom();

  std::size_t written = 0;
  bool failed = false;
  const Show* show = nullptr;
  CaptureClock clock(
      settings->periodPercent, static_cast<std::int64_t>(options.seconds * kUnitsPerSecond),
      [&](std::int64_t) {
        if (!options.framesFolder || failed || !show) return;
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06zu.png", written++);
        const std::string path = (std::filesystem::path(*options.framesFolder) / name).string();
        if (!savePng(show->surfaces().compose(), path)) {
          std::fprintf(stderr, "nimboss-player: cannot write \"%s\"\n", path.c_str());
          failed = true;
        }
      });
  Show running(*settings, pictures, clock, random, options.width, options.height);
  show = &running;
  running.run();
  for (const std::string& problem : running.log().problems) {
    std::fprintf(stderr, "nimboss-player: %s\n", problem.c_str());
  }
  if (failed) return 1;
  if (options.stats) {
    std::printf("%s\n", statsJson(running.log(), clock.frameCount()).c_str());
  }
  return 0;
}
