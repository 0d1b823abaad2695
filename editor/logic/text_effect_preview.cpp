#include "editor/logic/text_effect_preview.h"

#include "editor/logic/text_effect_options.h"
#include "engine/text_effects/text_effect_runner.h"
#include "engine/text_effects/text_effect_table.h"

namespace {

// The stored depth of a shadowed text, and the depth its preview draws.
constexpr std::int32_t kStoredShadowDepth = 4;
constexpr std::int32_t kPreviewShadowDepth = 3;

}  // namespace

TextEffectPreview::TextEffectPreview(EditorProject& project, EffectContext& context)
    : project_(project), context_(context) {}

void TextEffectPreview::click(std::size_t index) {
  run(index, std::nullopt, kTextEffectPreviewText);
}

void TextEffectPreview::click(std::size_t index, int variant, std::string_view text) {
  run(index, variant, text);
}

void TextEffectPreview::run(std::size_t index, std::optional<int> variant, std::string_view text) {
  if (project_.BulkSelecting || project_.Loading) return;
  project_.Modified = true;
  if (busy_) return;
  // A stored shadow is drawn one layer shallower in the preview, and stored back afterwards.
  if (project_.ShadowDepth == kStoredShadowDepth) project_.ShadowDepth = kPreviewShadowDepth;
  counters_.wrap();
  const int played = variant.value_or(
      index < kTextEffects.size() ? counters_.variantOf(kTextEffects[index].counter) : 0);
  busy_ = true;
  // The project's face, also when it came from a project or the settings rather than the dialog.
  useProjectFontFace(project_, context_.surfaces);
  ramp_ = playTextEffect(context_, index, played, text,
                         {project_.FontColor, project_.ShadowColor, project_.ShadowDepth});
  busy_ = false;
  counters_.advance();
  if (project_.ShadowDepth == kPreviewShadowDepth) project_.ShadowDepth = kStoredShadowDepth;
}
