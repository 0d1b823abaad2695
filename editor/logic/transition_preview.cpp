#include "editor/logic/transition_preview.h"

#include "engine/transitions/transition_runner.h"
#include "engine/transitions/transition_table.h"

TransitionPreview::TransitionPreview(EditorProject& project, PreviewComposer& composer,
                                     EffectContext& context)
    : project_(project), composer_(composer), context_(context) {}

void TransitionPreview::click(std::size_t index) {
  if (project_.BulkSelecting || project_.Loading) return;
  project_.Modified = true;
  if (busy_) return;
  counters_.wrap();
  busy_ = true;
  // A composition that fails still lets the transition play and finish, so the preview always
  // ends with the complete new picture and is never left busy.
  guardedStep([&] { composer_.composeNextPicture(context_.surfaces.incomingSurface); });
  const int variant = index < kTransitionEffects.size()
                          ? counters_.variantOf(kTransitionEffects[index].counter)
                          : 0;
  playTransition(context_, index, variant);
  busy_ = false;
  counters_.advance();
}
