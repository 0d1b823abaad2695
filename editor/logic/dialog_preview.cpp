/*
 * Drives a file dialog's preview panel. DialogPreview remembers the dialog's current file and
 * whether the preview box is checked. In music mode it loads or stops songs through MusicPreview;
 * otherwise it shows an image's facts and fitted box through ImagePanelView. describeImage reads
 * the header and the file size, and fitPreview scales the picture into the panel area.
 */
#include "editor/logic/dialog_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "formats/image_header.h"
#include "platform/raster/picture_file.h"

namespace {

int roundToInt(double value) {
  return static_cast<int>(std::nearbyint(value));
}

// The prefixes are padded to ten characters, so the values line up in a column.
std::string padded(const std::string& prefix, const std::string& value) {
  std::string text = prefix;
  // resize only ever lengthens, so "Width" becomes "Width" plus five spaces before the value, and
  // a longer prefix is kept whole.
  text.resize(std::max<std::size_t>(text.size(), 10), ' ');
  return text + value;
}

std::string colourText(int depth) {
  switch (depth) {
    case 4:
      return "16 Color";
    case 8:
      return "256 Color";
    case 16:
      return "16 Bit";
    case 24:
      return "24 Bit";
    case 32:
      return "32 Bit";
    default:
      return "";
  }
}

}  // namespace

bool namesExistingFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Rounds bytes / 102.4 to tenths of a kilobyte. For example, 1536 bytes gives 15 tenths, shown as
// "1.5K", and 2048 bytes gives 20 tenths, shown as "2K".
std::string kilobyteText(std::uintmax_t bytes) {
  const auto tenths =
      static_cast<std::uintmax_t>(std::nearbyint(static_cast<double>(bytes) / 102.4));
  char text[48];
  if (tenths % 10 == 0) {
    std::snprintf(text, sizeof text, "%juK", tenths / 10);
  } else {
    std::snprintf(text, sizeof text, "%ju.%juK", tenths / 10, tenths % 10);
  }
  return text;
}

std::optional<ImagePreview> describeImage(const std::string& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  const ImageHeaderInfo info = ReadImageHeader(path);
  // An unrecognised header or an unreadable file size gives nothing, and the caller clears the
  // preview.
  if (info.Format == kImageFormatNotRecognised || error) return std::nullopt;
  // The facts and the fit are those of the picture as it is shown, upright.
  const PictureSize shown = shownPictureSize(path, info.Width, info.Height);
  ImagePreview preview;
  preview.labels.format = padded("Format", std::string(formatName(info.Format)));
  preview.labels.width = padded("Width", std::to_string(shown.width));
  preview.labels.height = padded("Height", std::to_string(shown.height));
  preview.labels.colour = padded("Color", colourText(info.BitDepth));
  preview.labels.size = padded("Size", kilobyteText(bytes));
  preview.pictureWidth = shown.width;
  preview.pictureHeight = shown.height;
  return preview;
}

// A taller picture is scaled to the area's height, and any other to its width, but only when it is
// at least that size. The box is then clamped and centred. For example, 800x600 in a 400x300 area
// gives f 0.5 and a 400x300 box. A 300x280 picture in a 400x200 area is not scaled (f 0), so its
// box is clamped to 300x200 while it is still drawn at 300x280.
FittedPreview fitPreview(int pictureWidth, int pictureHeight, const PreviewRect& area) {
  const int aw = area.width;
  const int ah = area.height;
  double f = 0;  // 0: shown at its own size
  int width = pictureWidth;
  int height = pictureHeight;
  if (pictureWidth < pictureHeight) {
    if (pictureHeight >= ah && pictureHeight > 0) {
      f = static_cast<double>(ah) / pictureHeight;
      height = ah;
      width = roundToInt(pictureWidth * f);
    }
  } else if (pictureWidth >= aw && pictureWidth > 0) {
    f = static_cast<double>(aw) / pictureWidth;
    width = aw;
    height = roundToInt(pictureHeight * f);
  }
  width = std::min(width, aw);
  height = std::min(height, ah);
  FittedPreview fitted;
  fitted.box = {roundToInt((aw - width) / 2.0 + area.left),
                roundToInt((ah - height) / 2.0 + area.top), width, height};
  const double g = f == 0 ? 1.0 : f;
  fitted.drawWidth = roundToInt(pictureWidth * g);
  fitted.drawHeight = roundToInt(pictureHeight * g);
  return fitted;
}

DialogPreview::DialogPreview(PanelMode mode, MusicPreview& music, ImagePanelView& view)
    : mode_(mode), music_(music), view_(view) {}

void DialogPreview::ShowImagePreview(const std::string& path) {
  const std::optional<ImagePreview> preview = describeImage(path);
  if (!preview) {
    view_.ClearImagePreview();
    return;
  }
  view_.showImagePreview(path, preview->labels,
                         fitPreview(preview->pictureWidth, preview->pictureHeight, area_));
}

void DialogPreview::currentChanged(const std::string& path) {
  // The path is stored even when it names no file, so checking the box later still looks at the
  // dialog's current selection.
  dialogFilePath_ = path;
  if (!namesExistingFile(path)) {
    view_.ClearImagePreview();
    return;
  }
  if (mode_ == PanelMode::Music) {
    // Music loads only when the box is checked and the path is a song candidate; nothing is
    // stopped here.
    if (checked_ && namesSongCandidate(path)) music_.LoadMusicPreview(path);
    return;
  }
  if (checked_) {
    ShowImagePreview(path);
  } else {
    view_.ClearImagePreview();
  }
}

void DialogPreview::previewToggled(bool checked) {
  checked_ = checked;
  if (!checked) {
    if (mode_ == PanelMode::Music) {
      music_.StopMusicPreview();
    } else {
      view_.ClearImagePreview();
    }
    return;
  }
  if (mode_ == PanelMode::Music) {
    // Checking the box replays the remembered file; unchecking it stops the music or clears the
    // image, depending on the mode.
    if (namesExistingFile(dialogFilePath_) && namesSongCandidate(dialogFilePath_)) {
      music_.LoadMusicPreview(dialogFilePath_);
    }
    return;
  }
  if (namesExistingFile(dialogFilePath_)) {
    ShowImagePreview(dialogFilePath_);
  } else {
    view_.ClearImagePreview();
  }
}

void DialogPreview::closed() {
  // Done whatever the mode, so nothing keeps playing or showing after the dialog closes.
  music_.StopMusicPreview();
  view_.ClearImagePreview();
}
