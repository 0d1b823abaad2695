/*
 * Writes the frames of an effect. Each drawn picture becomes a numbered PNG when a frames folder
 * is set. When an animation path is set, the frames are also sampled onto a fixed 25-per-second
 * timeline for a GIF. Calls go prepare, frame for each drawn picture, final once, then finish,
 * which encodes and writes the GIF. Each step does nothing for an output that was not asked for.
 */
#include "cli/frame_output.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// The animation shows 25 pictures a second: one sample every 4,000 units of 10 µs.
constexpr std::int64_t kSampleUnits = 4000;
// GIF delays are in hundredths of a second, so one sample of 4,000 units (40 ms) lasts 4.
constexpr int kSampleCentiseconds = 4;
constexpr int kFinalCentiseconds = 100;

}  // namespace

Status writePng(const PixelImage& picture, const std::string& path) {
  // The QImage reads the pixel buffer in place as 32-bit RGB, with a stride of width times the
  // size of one Pixel.
  const QImage view(reinterpret_cast<const uchar*>(picture.data()), picture.width(),
                    picture.height(), picture.width() * static_cast<int>(sizeof(Pixel)),
                    QImage::Format_RGB32);
  if (!view.save(QString::fromStdString(path), "PNG")) return Failure{"Cannot write " + path};
  return {};
}

FrameOutput::FrameOutput(std::optional<std::string> framesFolder,
                         std::optional<std::string> animationPath)
    : framesFolder_(std::move(framesFolder)), animationPath_(std::move(animationPath)) {}

Status FrameOutput::prepare() {
  if (!framesFolder_) return {};
  std::error_code error;
  std::filesystem::create_directories(*framesFolder_, error);
  if (error) return Failure{"Cannot create " + *framesFolder_ + ": " + error.message()};
  return {};
}

Status FrameOutput::writePng(const PixelImage& picture) {
  if (!framesFolder_) return {};
  char name[32];
  // Files are named frame-000000.png, frame-000001.png and so on. The counter advances even when a
  // write fails.
  std::snprintf(name, sizeof name, "frame-%06zu.png", written_++);
  return ::writePng(picture, (std::filesystem::path(*framesFolder_) / name).string());
}

Status FrameOutput::frame(std::int32_t amount, const PixelImage& picture) {
  if (Status written = writePng(picture); !written) return written;
  if (!animationPath_) return {};
  // The frame is on screen from now_ until now_ + amount; it is what every sample in that span
  // shows.
  const std::int64_t end = now_ + std::max<std::int32_t>(amount, 0);
  int samples = 0;
  // With now_ 0 and amount 10,000, the samples at 0, 4,000 and 8,000 fall in the span. The frame
  // is added for 12 centiseconds and nextSample_ becomes 12,000. A next frame of 1,000 units ends
  // at 11,000, gets no sample and is left out of the animation.
  while (nextSample_ < end) {
    ++samples;
    nextSample_ += kSampleUnits;
  }
  if (samples > 0) animation_.addFrame(picture, samples * kSampleCentiseconds);
  now_ = end;
  return {};
}

Status FrameOutput::final(const PixelImage& picture) {
  if (Status written = writePng(picture); !written) return written;
  // The final picture is added even when no sample falls on it, and is held for 100 centiseconds.
  if (animationPath_) animation_.addFrame(picture, kFinalCentiseconds);
  return {};
}

Status FrameOutput::finish() {
  if (!animationPath_) return {};
  const Result<std::string> gif = animation_.encode();
  if (!gif) return gif.status();
  // The GIF is encoded whole before the file is opened, so a failed encode leaves any existing
  // file untouched. The stream state checked after close covers both open and write failures.
  std::ofstream out(*animationPath_, std::ios::binary | std::ios::trunc);
  out.write(gif->data(), static_cast<std::streamsize>(gif->size()));
  out.close();
  if (!out) return Failure{"Cannot write " + *animationPath_};
  return {};
}
