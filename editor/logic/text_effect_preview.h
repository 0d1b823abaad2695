#pragma once

// TextEffectPreview: what a click on an entry of the text-effect list does — play that effect
// once over the picture the preview shows, with the sample text, in the variant its counter
// picks, on the display switched to drawing on the screen only. The text is never part of the
// display's persistent picture: it stays on the screen until the display is next repainted.
// A click while a preview plays starts nothing.

#include <cstddef>
#include <optional>
#include <string_view>

#include "editor/logic/editor_project.h"
#include "engine/effect_context.h"
#include "engine/text_effects/shadow_text.h"
#include "engine/variant_counters.h"

class TextEffectPreview {
 public:
  TextEffectPreview(EditorProject& project, EffectContext& context);

  // The click on list entry `index`.
  void click(std::size_t index);
  // The same click, playing `variant` instead of the one the counters pick and drawing `text`
  // instead of the sample text (the command-line tool shows any variant of any text this way);
  // the counters still advance.
  void click(std::size_t index, int variant, std::string_view text);

  bool FontPreviewBusy() const { return busy_; }
  const VariantCounters& counters() const { return counters_; }
  // The layer colours the latest preview drew with.
  const ShadowRamp& shadowRamp() const { return ramp_; }

 private:
  void run(std::size_t index, std::optional<int> variant, std::string_view text);

  EditorProject& project_;
  EffectContext& context_;
  VariantCounters counters_;
  ShadowRamp ramp_;
  bool busy_ = false;
};
