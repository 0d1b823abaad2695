/*
 * Plays a package's show headless. runCapture reads the show settings, prepares the frames folder,
 * and builds the media, composer, pictures and random source. It then runs a Show on a
 * CaptureClock whose sink writes each shown frame as a PNG and times the first frame. Afterwards
 * the problems the show logged go to standard error, and with stats on, a one-line JSON summary
 * goes to standard output; the helpers read /proc and the process clocks for that timing and turn
 * the show log into JSON.
 */
#include "player/capture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/raster/picture_file.h"
#include "player/capture_clock.h"
#include "player/package_pictures.h"
#include "player/show.h"

namespace {

QString qtText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Milliseconds since this process was started (to the kernel's clock tick), or -1.
double millisecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program's name is in parentheses and may itself hold spaces or ')', so the fields are
  // counted from the last ')'.
  const std::size_t afterName = stat.rfind(')');
  if (afterName == std::string::npos) return -1;
  // The start time is the 20th field after the program's name, in clock ticks since boot.
  std::istringstream fields(stat.substr(afterName + 1));
  std::string field;
  // After the loop, field holds the last one read; with too few fields the stream is left failed
  // and the result is -1.
  for (int k = 0; k < 20 && fields >> field; ++k) {
  }
  timespec now{};
  if (!fields || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  // Both values count from boot: a start of 12345 ticks at 100 ticks per second is 123.45 s, and
  // with CLOCK_BOOTTIME at 125.0 s the result is 1550 ms.
  const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  const double nowSeconds = static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
  return (nowSeconds - startSeconds) * 1000.0;
}

// Processor time of the whole process so far (every thread, user and system), in ms.
double processorMilliseconds() {
  timespec used{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return -1;
  return static_cast<double>(used.tv_sec) * 1000.0 + used.tv_nsec / 1e6;
}

struct FirstFrame {
  double ms = -1;
  double processorMs = -1;
};

std::string statsJson(const ShowLog& log, std::int64_t frames, const FirstFrame& first) {
  QJsonArray images;
  // Picture numbers are written counting from 1.
  for (int image : log.images) images.append(image + 1);
  QJsonArray transitions;
  for (const std::string& name : log.transitions) transitions.append(qtText(name));
  QJsonArray texts;
  for (const ShowLog::TextEffect& effect : log.textEffects) {
    texts.append(QJsonObject{{"name", qtText(effect.name)}, {"phrase", qtText(effect.phrase)}});
  }
  QJsonArray problems;
  for (const std::string& problem : log.problems) problems.append(qtText(problem));
  // first_frame_ms and first_frame_cpu_ms stay -1 when no frame was shown.
  const QJsonObject stats{{"images", images},           {"transitions", transitions},
                          {"text_effects", texts},      {"frames", static_cast<qint64>(frames)},
                          {"first_frame_ms", first.ms}, {"first_frame_cpu_ms", first.processorMs},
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
  // The folder is created before anything plays, so this failure costs no show time.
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
  FirstFrame first;
  bool failed = false;
  const Show* show = nullptr;
  // The sink runs for every frame; show is null until running exists, and after a failed write no
  // further frames are saved, though the show still plays to its end.
  CaptureClock clock(
      settings->periodPercent, static_cast<std::int64_t>(options.seconds * kUnitsPerSecond),
      [&](std::int64_t) {
        // The first frame's timing is taken whether or not frames are saved.
        if (first.ms < 0 && options.stats) {
          first = {millisecondsSinceProcessStart(), processorMilliseconds()};
        }
        if (!options.framesFolder || failed || !show) return;
        char name[32];
        // Files are numbered from 0 in the order written: frame-000000.png, frame-000001.png and
        // so on.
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
  // A failed write gives exit status 1 and no statistics, but only after the show's problems have
  // been printed.
  if (failed) return 1;
  if (options.stats) {
    std::printf("%s\n", statsJson(running.log(), clock.frameCount(), first).c_str());
  }
  return 0;
}
