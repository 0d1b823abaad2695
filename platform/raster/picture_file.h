#pragma once

// Decoding picture files (BMP, GIF, JPEG and whatever else the installed Qt readers take)
// into pixel images, honouring the EXIF orientation. A picture is decoded straight to the size
// it will be drawn at where the reader can do that (a large JPEG is never decoded at full size
// to be drawn small). Failure is an empty result, never an exception.

#include <optional>
#include <string>
#include <string_view>

#include "platform/raster/pixel_image.h"

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The size of the picture as it is shown (after orientation), read without decoding it.
std::optional<PictureSize> pictureSize(const std::string& path);

// The size a picture whose header stores it as storedWidth x storedHeight is shown at: the
// same, or turned when the picture's orientation stands it on its side.
PictureSize shownPictureSize(const std::string& path, int storedWidth, int storedHeight);

// The picture decoded and scaled to exactly width x height pixels as shown (after
// orientation). Nothing when the file cannot be decoded or a size is not positive.
std::optional<PixelImage> decodePicture(const std::string& path, int width, int height);

// The picture decoded at its own size (after orientation).
std::optional<PixelImage> decodePicture(const std::string& path);

// The same for a picture held in memory (the media pack of a screen saver), read from `bytes`
// without writing them anywhere.
std::optional<PictureSize> pictureSizeOfData(std::string_view bytes);
std::optional<PixelImage> decodePictureData(std::string_view bytes, int width, int height);

// Writes a picture as a PNG file; false when it cannot be written.
bool savePng(const PixelImage& picture, const std::string& path);
