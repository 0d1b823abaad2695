#pragma once

// FontEffectPreview: what a click on an entry of the text-effect list does — play that effect
// once over the picture the preview shows, with the sample text, in the variant its counter
// picks, on the display switched to drawing on the screen only. The text is never part of the
// display's persistent picture: it stays on the screen until the display is next repainted.
// A click while a preview plays starts nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/core/devovi_vuviv_project.h"
#include "editor/fonteffects/shadow_text.h"
#include "editor/preview/effect_context.h"

// The three variant counters of the text effects, apart from the transitions' counters:
// before a preview a counter equal to its modulus starts again at 0; after every preview all
// three advance, whichever effect ran.
struct FontVariantCounters {
  std::int16_t FontVariantCycle4 = 0;
  std::int16_t FontVariantCycle2 = 0;
  std::int16_t FontVariantCycle3 = 0;

  void wrap();
  void advance();
  int variantOf(std::size_t index) const;
};

class FontEffectPreview {
 public:
  FontEffectPreview(DevoviVuvivProject& project, EffectContext& context);

  // The click on list entry `index`.
  void click(std::size_t index);
  // The same click, playing `variant` instead of the one the counters pick and drawing `text`
  // instead of the sample text (the command-line tool shows any variant of any text this way);
  // the counters still advance.
  void click(std::size_t index, int variant, std::string_view text);

  bool FontPreviewBusy() const { return busy_; }
  const FontVariantCounters& counters() const { return counters_; }
  // The layer colours the latest preview drew with.
  const ShadowRamp& shadowRamp() const { return ramp_; }

 private:
  void run(std::size_t index, std::optional<int> variant, std::string_view text);

  DevoviVuvivProject& project_;
  EffectContext& context_;
  FontVariantCounters counters_;
  ShadowRamp ramp_;
  bool busy_ = false;
};
