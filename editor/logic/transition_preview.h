#pragma once

// TransitionPreview: what a click on an entry of the transition list does — compose the next
// picture, play that entry's effect once in the preview in the variant the shared counters
// pick, and leave the new picture in place. A click while a preview plays starts nothing.

#include <cstddef>

#include "editor/logic/editor_project.h"
#include "editor/logic/preview_composer.h"
#include "engine/effect_context.h"
#include "engine/variant_counters.h"

class TransitionPreview {
 public:
  TransitionPreview(EditorProject& project, PreviewComposer& composer, EffectContext& context);

  // The click on list entry `index`.
  void click(std::size_t index);

  bool TransitionBusy() const { return busy_; }
  const VariantCounters& counters() const { return counters_; }

 private:
  EditorProject& project_;
  PreviewComposer& composer_;
  EffectContext& context_;
  VariantCounters counters_;
  bool busy_ = false;
};
