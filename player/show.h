#pragma once

// Show: plays a screen saver on screen-sized surfaces — its pictures in sequence or random
// order, each held for the interval, a transition chosen from the selected ones between two
// pictures (a straight cut when none is selected), and every DisplayEvery pictures a selected
// text effect with the next phrase. Every effect is played by the engine (effect_player.h);
// time, frames and the end of the show belong to the ShowClock, so a capture and a screen run
// the same code. Pictures come composed from a ShowPictures; one that cannot be shown is
// skipped, and when none can, the show says so on the screen.
//
// Scaling to the screen: one rule for every effect. The effects were designed on the 200 x 150
// preview, and here they run on that same 200 x 150 grid of logical pixels, each logical pixel
// standing for (screen width / 200) x (screen height / 150) pixels of the screen (the raster
// scale of pixel_image.h). Every size an effect works out from its surfaces — block and strip
// sizes, step lengths, radii, counts of strips, rings and letters — and every wait is therefore
// exactly the preview's: an effect has the same frames and lasts as long as in the preview at
// the same pace setting, whatever the screen. What the grid does not coarsen is the pictures:
// every copy, stretch and blend moves the screen-resolution pixels of the logical area it
// covers, text is drawn at the screen's resolution (glyphs sized by the vertical scale, so
// they keep their proportions on a wide screen), and a line keeps its pen width in screen
// pixels (a sharp stroke; the laser wipe draws hundreds of long lines a frame). Pictures are
// composed at the screen's resolution before an effect starts. On a screen that is not 4:3 the
// effects' geometry stretches with it: the preview's circle becomes an ellipse touching the same
// edges.
//
// The text of the text effects was chosen in points for the screen; it is drawn at that size
// on a screen 768 pixels high and in proportion to the height on others.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/effect_surfaces.h"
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
  // In sequence order, begins with picture `image` (0-based) rather than the first, so a show
  // laid out again for a new screen size goes on where it was. No effect in random order.
  void startAt(int image);

  const ShowLog& log() const { return log_; }
  const EffectSurfaces& surfaces() const { return surfaces_; }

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
  EffectSurfaces surfaces_;
  EffectContext context_;
  TextLook look_;
  std::vector<int> round_;  // the random order of the current round
  std::size_t roundPos_ = 0;
  int sequencePos_ = 0;
  std::size_t phrasePos_ = 0;
  ShowLog log_;
};
