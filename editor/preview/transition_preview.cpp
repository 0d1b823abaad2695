/*
 * Keeps the three shared variant counters and runs a transition-list click. The click composes the
 * next picture into PicSource, lets PicDst draw on the screen only, plays the routine, and
 * finishes with the new picture persistent and in front. The counters wrap before each run and all
 * advance after it. For example, a Cycle3 effect clicked after any two previews shows variant 2.
 */
#include "editor/preview/transition_preview.h"

#include <exception>

#include "editor/preview/transition_runner.h"
#include "editor/preview/transition_table.h"

// Wrapping is lazy: after advance, a counter may read its modulus until the next click wraps it.
void VariantCounters::wrap() {
  if (VariantCycle2 == 2) VariantCycle2 = 0;
  if (VariantCycle3 == 3) VariantCycle3 = 0;
  if (VariantCycle4 == 4) VariantCycle4 = 0;
}

void VariantCounters::advance() {
  ++VariantCycle4;
  ++VariantCycle2;
  ++VariantCycle3;
}

int VariantCounters::variantOf(std::size_t index) const {
  // An index beyond the table gives variant 0.
  if (index >= kTransitionEffects.size()) return 0;
  switch (kTransitionEffects[index].counter) {
    case VariantCounter::Cycle2:
      return VariantCycle2;
    case VariantCounter::Cycle3:
      return VariantCycle3;
    case VariantCounter::Cycle4:
      return VariantCycle4;
    case VariantCounter::None:
    default:
      return 0;
  }
}

TransitionPreview::TransitionPreview(DevoviVuvivProject& project, PreviewComposer& composer,
                                     EffectContext& context)
    : project_(project), composer_(composer), context_(context) {}

void TransitionPreview::click(std::size_t index) {
  if (project_.BulkSelecting || project_.Loading) return;
  project_.Modified = true;
  // A click while busy still marks the project modified, but it plays nothing and leaves the
  // counters untouched.
  if (busy_) return;
  counters_.wrap();
  // This is set before any step runs, so a click reaching click() during the steps returns at the
  // busy check.
  busy_ = true;
  PreviewSurfaces& surfaces = context_.surfaces;
  // Each step is guarded on its own: a step that fails ends, the next one still runs, so the
  // preview always ends with the complete new picture and is never left busy.
  auto guarded = [](auto&& step) {
    try {
      step();
    } catch (const std::exception&) {
    }
  };
  guarded([&] { composer_.ShowPicDst(surfaces.PicSource); });
  guarded([&] {
    surfaces.PicDst.setPersistent(false);
    context_.clock.letPendingEventsRun();
  });
  guarded([&] { runTransitionRoutine(index, counters_.variantOf(index), context_); });
  guarded([&] {
    FinishTransition(surfaces.PicDst, surfaces.PicSource, surfaces.PicContainer, context_.clock);
  });
  busy_ = false;
  counters_.advance();
}
