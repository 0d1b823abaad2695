#pragma once

// TransitionPreview: what a click on an entry of the transition list does — compose the next
// picture, play that entry's effect once in the preview in the variant the shared counters
// pick, and leave the new picture in place. A click while a preview plays starts nothing.

#include <cstddef>
#include <cstdint>

#include "editor/core/devovi_vuviv_project.h"
#include "editor/preview/composition.h"
#include "editor/preview/effect_context.h"

// The three variant counters shared by every effect: before a preview a counter equal to its
// modulus starts again at 0; after every preview all three advance, whichever effect ran.
struct VariantCounters {
  std::int16_t VariantCycle2 = 0;
  std::int16_t VariantCycle3 = 0;
  std::int16_t VariantCycle4 = 0;

  void wrap();
  void advance();
  int variantOf(std::size_t index) const;
};

class TransitionPreview {
 public:
  TransitionPreview(DevoviVuvivProject& project, PreviewComposer& composer, EffectContext& context);

  // The click on list entry `index`.
  void click(std::size_t index);

  bool TransitionBusy() const { return busy_; }
  const VariantCounters& counters() const { return counters_; }

 private:
  DevoviVuvivProject& project_;
  PreviewComposer& composer_;
  EffectContext& context_;
  VariantCounters counters_;
  bool busy_ = false;
};
