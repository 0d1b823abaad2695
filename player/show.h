#pragma once

// Show: plays a screen saver on screen-sized surfaces — its pictures in sequence or random
// order, each held for the interval, a transition chosen from the selected ones between two
// pictures (a straight cut when none is selected), and every DisplayEvery pictures a selected
// text effect with the next phrase. Every effect is played by the engine (effect_player.h);
// time, frames and the end of the show belong to the ShowClock, so a capture and a screen run
// the same code. Pictures come composed from a ShowPictures; one that cannot be shown is
// skipped, and when none can, the show says so on the screen.
//
// Scaling to the screen. The effects were designed on the 200 x 150 preview and run here on
// surfaces of the screen's size, so every pixel they copy is a pixel of the full-resolution
// picture. The arguments the preview derives from its size (counts of strips and blocks,
// steps) are derived the same way from the screen's size by the engine's table. Waits are
// those of the preview, scaled by the transition period; the screen's clock subtracts the
// drawing time from them and shows at most one picture per display refresh.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/preview/preview_surfaces.h"
#include "platform/random/uniform_random.h"
#include "player/effect_player.h"
#include "player/show_clock.h"
#include "player/show_settings.h"

// Where the show's pictures come from, composed at the screen's size.
class ShowPictures {
 public:
  virtual ~ShowPictures();
  // Picture `image` (0-based), composed; nothing when it cannot be shown (and why in `why`).
  virtual std::optional<PixelImage> composed(int image, std::string& why) = 0;
  // The picture that will be asked for next, so that it can be prepared ahead.
  virtual void upcoming(int /*image*/) {}
  // The screen that says why nothing can be shown.
  virtual PixelImage message(std::string_view text) = 0;
};

// What a show has played, in order.
struct ShowLog {
  struct TextEffect {
    std::string name;
    std::string phrase;
  };
  std::vector<int> images;  // 0-based
  std::vector<std::string> transitions;
  std::vector<TextEffect> textEffects;
  std::vector<std::string> problems;  // pictures skipped and why
};

class Show {
 public:
  Show(const ShowSettings& settings, ShowPictures& pictures, ShowClock& clock,
       UniformRandom& random, int width, int height);

  // Plays until the clock asks to stop.
  void run();

  const ShowLog& log() const { return log_; }
  const PreviewSurfaces& surfaces() const { return surfaces_; }

 private:
  int nextInOrder();
  std::optional<PixelImage> nextPicture(int& image);
  std::optional<std::size_t> pickTransition();
  std::optional<std::size_t> pickTextEffect();
  const std::string* nextPhrase();
  void playTextEffectIfDue(std::int64_t shown);
  void showMessage(std::string_view text);
  int below(int n);

  const ShowSettings& settings_;
  ShowPictures& pictures_;
  ShowClock& clock_;
  UniformRandom& random_;
  PreviewSurfaces surfaces_;
  EffectContext context_;
  TextLook look_;
  std::vector<int> round_;  // the random order of the current round
  std::size_t roundPos_ = 0;
  int sequencePos_ = 0;
  std::size_t phrasePos_ = 0;
  ShowLog log_;
};
