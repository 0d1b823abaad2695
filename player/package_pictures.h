#pragma once

// PackagePictures: the show's pictures read from a created screen saver — bytes from its
// MediaStore, decoded at the size they are drawn at and composed by a ScreenComposer. The
// picture the show will ask for next is read and decoded ahead on a worker thread while the
// current one is on the screen, so a large JPEG never holds up a transition. At most the
// current and the next picture are held.

#include <future>
#include <optional>
#include <string>

#include "player/media_store.h"
#include "player/screen_composer.h"
#include "player/show.h"

class PackagePictures : public ShowPictures {
 public:
  PackagePictures(const ShowSettings& settings, const MediaStore& media, ScreenComposer& composer);
  ~PackagePictures() override;

  std::optional<PixelImage> composed(int image, std::string& why) override;
  void upcoming(int image) override;
  PixelImage message(std::string_view text) override;

 private:
  struct Decoded {
    std::optional<FittedPicture> picture;
    std::string why;
  };
  Decoded decode(int image) const;

  const ShowSettings& settings_;
  const MediaStore& media_;
  ScreenComposer& composer_;
  int aheadImage_ = -1;
  std::future<Decoded> ahead_;
};
