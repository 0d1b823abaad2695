#pragma once

// DialogPreview: what the preview panel of the open dialogs does as the dialog's current file
// changes, as "Preview" is switched and as the dialog closes — in picture mode it describes
// and fits the picture under the cursor, in music mode it loads the song for listening. The
// picture texts and the fitted box are worked out here; drawing the picture is the panel's.

#include <cstdint>
#include <optional>
#include <string>

#include "editor/logic/music_preview.h"

// The five information labels and their design captions.
struct ImagePreviewLabels {
  std::string format = "Format";
  std::string width = "Width";
  std::string height = "Height";
  std::string colour = "Color";
  std::string size = "Size";
  bool operator==(const ImagePreviewLabels&) const = default;
};

struct PreviewRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PreviewRect&) const = default;
};

// Where the picture box goes and at what size the picture is drawn into it (at its top left;
// the box clips what does not fit).
struct FittedPreview {
  PreviewRect box;
  int drawWidth = 0;
  int drawHeight = 0;
  bool operator==(const FittedPreview&) const = default;
};

struct ImagePreview {
  ImagePreviewLabels labels;
  int pictureWidth = 0;
  int pictureHeight = 0;
};

// The labels of a picture file, or nothing when its header is not a BMP, GIF or JPEG.
std::optional<ImagePreview> describeImage(const std::string& path);
// The size label's number: the length in tenths of a kilobyte (rounded), shown with at most
// one decimal and a "K": 10,000 bytes give "9.8K".
std::string kilobyteText(std::uintmax_t bytes);
// Fits a picture into `area`: a picture smaller than the area keeps its size, a larger one is
// scaled by its longer side; the box is centred in the area.
FittedPreview fitPreview(int pictureWidth, int pictureHeight, const PreviewRect& area);

class ImagePanelView {
 public:
  virtual ~ImagePanelView() = default;
  // Shows the labels and draws `path` fitted as given.
  virtual void showImagePreview(const std::string& path, const ImagePreviewLabels& labels,
                                const FittedPreview& fitted) = 0;
  // The labels go back to their design captions; the picture box is emptied and hidden.
  virtual void ClearImagePreview() = 0;
};

enum class PanelMode { Image, Music };

class DialogPreview {
 public:
  DialogPreview(PanelMode mode, MusicPreview& music, ImagePanelView& view);

  PanelMode mode() const { return mode_; }
  void setPreviewArea(const PreviewRect& area) { area_ = area; }
  const PreviewRect& previewArea() const { return area_; }
  bool previewChecked() const { return checked_; }

  // The dialog's current file changed (or the dialog just told it again).
  void currentChanged(const std::string& path);
  // "Preview" was switched.
  void previewToggled(bool checked);
  // The dialog is closing: music stops, the picture is cleared.
  void closed();

  const std::string& DialogFilePath() const { return dialogFilePath_; }

 private:
  void ShowImagePreview(const std::string& path);

  PanelMode mode_;
  MusicPreview& music_;
  ImagePanelView& view_;
  PreviewRect area_;
  bool checked_ = true;
  std::string dialogFilePath_;
};

// Whether `path` names an existing file (hidden and read-only ones count, folders do not).
bool namesExistingFile(const std::string& path);
