/*
 * Supplies composed pictures with at most one decode running ahead. upcoming starts decode on a
 * worker through std::async. composed takes that result when it asks for the same image; otherwise
 * it waits for the worker, drops its result and decodes on the spot.
 */
#include "player/package_pictures.h"

PackagePictures::PackagePictures(const ShowSettings& settings, const MediaStore& media,
                                 ScreenComposer& composer)
    : settings_(settings), media_(media), composer_(composer) {
  if (settings.backgroundPicture) {
    // A background that cannot be read is left out without a message.
    if (Result<std::string> bytes = media.bytes(*settings.backgroundPicture)) {
      composer.setBackgroundPicture(*bytes);
    }
  }
}

PackagePictures::~PackagePictures() {
  // Waits so that the worker, which uses this object, never outlives it.
  if (ahead_.valid()) ahead_.wait();
}

PackagePictures::Decoded PackagePictures::decode(int image) const {
  const PackageItem& item = settings_.images[static_cast<std::size_t>(image)].item;
  Result<std::string> bytes = media_.bytes(item);
  if (!bytes) return {std::nullopt, bytes.message()};
  std::optional<FittedPicture> picture = composer_.fit(*bytes);
  if (!picture) return {std::nullopt, media_.describe(item) + " is not a picture that can be read"};
  return {std::move(picture), {}};
}

std::optional<PixelImage> PackagePictures::composed(int image, std::string& why) {
  if (image < 0 || image >= static_cast<int>(settings_.images.size())) return std::nullopt;
  Decoded decoded;
  if (ahead_.valid() && aheadImage_ == image) {
    decoded = ahead_.get();
  } else {
    // Example: after upcoming(3), composed(4) waits for picture 3, discards it and decodes 4 here.
    if (ahead_.valid()) ahead_.wait();
    ahead_ = {};
    decoded = decode(image);
  }
  // get() leaves the future invalid, so the marker is cleared to match.
  aheadImage_ = -1;
  if (!decoded.picture) {
    why = decoded.why;
    return std::nullopt;
  }
  return composer_.compose(settings_.images[static_cast<std::size_t>(image)], &*decoded.picture);
}

void PackagePictures::upcoming(int image) {
  if (image < 0 || image >= static_cast<int>(settings_.images.size())) return;
  if (ahead_.valid()) ahead_.wait();
  aheadImage_ = image;
  ahead_ = std::async(std::launch::async, [this, image] { return decode(image); });
}

PixelImage PackagePictures::message(std::string_view text) {
  return composer_.message(text);
}
