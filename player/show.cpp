#include "player/show.h"

#include <algorithm>

#include "engine/rounding.h"

namespace {

// The text of the text effects was chosen in points for a screen of this height.
constexpr double kTextDesignHeight = 768;

// Puts a composed screen-sized picture into a surface's persistent image and shows it.
void showPicture(Surface& surface, const PixelImage& picture) {
  surface.setPersistent(true);
  PixelImage& image = surface.canvas();
  const int width = std::min(image.bufferWidth(), picture.bufferWidth());
  const int height = std::min(image.bufferHeight(), picture.bufferHeight());
  for (int y = 0; y < height; ++y) {
    std::copy(picture.row(y), picture.row(y) + width, image.row(y));
  }
  surface.repaint();
}

RasterScale screenScale(int width, int height) {
  return {static_cast<double>(width) / kPreviewWidth, static_cast<double>(height) / kPreviewHeight};
}

}  // namespace

ShowPictures::~ShowPictures() = default;

Show::Show(const ShowSettings& settings, ShowPictures& pictures, ShowClock& clock,
           UniformRandom& random, int width, int height)
    : settings_(settings),
      pictures_(pictures),
      clock_(clock),
      random_(random),
      surfaces_(kPreviewWidth, kPreviewHeight, screenScale(width, height)),
      context_{surfaces_, clock, random} {
  look_.font.face = settings.fontName;
  // In the surfaces' own (preview) pixels; the surfaces draw it at the screen's resolution.
  look_.font.pointSize = std::max(0.5, settings.fontSize * kPreviewHeight / kTextDesignHeight);
  look_.font.bold = settings.fontBold;
  look_.fontColour = settings.fontColour;
  look_.shadowColour = settings.shadowColour;
  look_.depth = settings.shadowDepth;
}

void Show::startAt(int image) {
  const int n = static_cast<int>(settings_.images.size());
  if (n > 0 && image >= 0) sequencePos_ = image % n;
}

int Show::below(int n) {
  return std::min(n - 1, static_cast<int>(random_.next() * n));
}

int Show::nextInOrder() {
  const int n = static_cast<int>(settings_.images.size());
  if (!settings_.randomOrder) {
    const int image = sequencePos_;
    sequencePos_ = (sequencePos_ + 1) % n;
    return image;
  }
  if (roundPos_ >= round_.size()) {
    // A new round visits every picture once, in a new order; it does not start with the
    // picture the last round ended on.
    const int last = round_.empty() ? -1 : round_.back();
    round_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) round_[static_cast<std::size_t>(i)] = i;
    for (int i = n - 1; i > 0; --i)
      std::swap(round_[static_cast<std::size_t>(i)],
                round_[static_cast<std::size_t>(below(i + 1))]);
    if (n > 1 && round_.front() == last) std::swap(round_.front(), round_.back());
    roundPos_ = 0;
  }
  return round_[roundPos_++];
}

std::optional<PixelImage> Show::nextPicture(int& image) {
  // Each picture is tried at most once before giving up, so a screen saver whose pictures all
  // fail ends up with the message rather than trying forever.
  const std::size_t count = settings_.images.size();
  for (std::size_t tries = 0; tries < count && !clock_.stopRequested(); ++tries) {
    image = nextInOrder();
    std::string why;
    std::optional<PixelImage> picture = pictures_.composed(image, why);
    if (picture) {
      if (!settings_.randomOrder)
        pictures_.upcoming(sequencePos_);
      else if (roundPos_ < round_.size())
        pictures_.upcoming(round_[roundPos_]);
      return picture;
    }
    log_.problems.push_back("picture " + std::to_string(image + 1) + " skipped: " + why);
  }
  return std::nullopt;
}

std::optional<std::size_t> Show::pickTransition() {
  std::vector<std::size_t> chosen;
  for (std::size_t row = 0; row < transitionCount(); ++row) {
    if (settings_.transitions[row]) chosen.push_back(row);
  }
  if (chosen.empty()) return std::nullopt;
  return chosen[static_cast<std::size_t>(below(static_cast<int>(chosen.size())))];
}

std::optional<std::size_t> Show::pickTextEffect() {
  std::vector<std::size_t> chosen;
  for (std::size_t index = 0; index < textEffectCount(); ++index) {
    if (settings_.textEffects[index]) chosen.push_back(index);
  }
  if (chosen.empty()) return std::nullopt;
  return chosen[static_cast<std::size_t>(below(static_cast<int>(chosen.size())))];
}

const std::string* Show::nextPhrase() {
  // Empty phrases (the editor's phrase box ends with one) have nothing to show.
  const std::size_t count = settings_.phrases.size();
  for (std::size_t tries = 0; tries < count; ++tries) {
    const std::string& phrase = settings_.phrases[phrasePos_];
    phrasePos_ = (phrasePos_ + 1) % count;
    if (!phrase.empty()) return &phrase;
  }
  return nullptr;
}

void Show::playTextEffectIfDue(std::int64_t shown) {
  if (settings_.displayEvery <= 0 || shown % settings_.displayEvery != 0) return;
  const std::optional<std::size_t> index = pickTextEffect();
  if (!index) return;
  const std::string* phrase = nextPhrase();
  if (!phrase) return;
  const int variant = below(textEffectVariants(*index));
  log_.textEffects.push_back({std::string(textEffectName(*index)), *phrase});
  playShowTextEffect(*index, variant, context_, look_, *phrase);
}

void Show::showMessage(std::string_view text) {
  showPicture(surfaces_.shownSurface, pictures_.message(text));
  while (!clock_.stopRequested()) clock_.hold(kUnitsPerSecond);
}

void Show::run() {
  if (settings_.images.empty()) {
    log_.problems.push_back("the screen saver holds no pictures");
    showMessage("This screen saver holds no pictures.");
    return;
  }
  int image = 0;
  std::optional<PixelImage> picture = nextPicture(image);
  if (!picture) {
    log_.problems.push_back("none of the pictures can be shown");
    showMessage("None of the pictures of this screen saver can be shown.");
    return;
  }
  Surface& dst = surfaces_.shownSurface;
  Surface& source = surfaces_.incomingSurface;
  showPicture(dst, *picture);
  log_.images.push_back(image);
  std::int64_t shown = 1;
  const std::int64_t interval = settings_.intervalSeconds * kUnitsPerSecond;

  while (!clock_.stopRequested()) {
    playTextEffectIfDue(shown);
    clock_.hold(interval);
    if (clock_.stopRequested()) break;
    picture = nextPicture(image);
    if (!picture) continue;  // the pictures that failed are logged; keep the one shown
    showPicture(source, *picture);
    if (const std::optional<std::size_t> row = pickTransition()) {
      log_.transitions.emplace_back(transitionName(*row));
      playShowTransition(*row, below(transitionVariants(*row)), context_);
    } else {
      // No transition selected: a straight cut to the next picture.
      showPicture(dst, *picture);
    }
    log_.images.push_back(image);
    ++shown;
  }
}
