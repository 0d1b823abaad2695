#include "editor/fonteffects/font_effect_preview.h"

#include <exception>

#include "editor/fonteffects/font_effect_runner.h"
#include "editor/fonteffects/font_effect_table.h"
#include "editor/fonteffects/text_effect_support.h"

namespace {

// The stored depth of a shadowed text, and the depth its preview draws.
constexpr std::int32_t kStoredShadowDepth = 4;
constexpr std::int32_t kPreviewShadowDepth = 3;

}  // namespace

void FontVariantCounters::wrap() {
  if (FontVariantCycle4 == 4) FontVariantCycle4 = 0;
  if (FontVariantCycle2 == 2) FontVariantCycle2 = 0;
  if (FontVariantCycle3 == 3) FontVariantCycle3 = 0;
}

void FontVariantCounters::advance() {
  ++FontVariantCycle4;
  ++FontVariantCycle2;
  ++FontVariantCycle3;
}

int FontVariantCounters::variantOf(std::size_t index) const {
  if (index >= kFontEffects.size()) return 0;
  switch (kFontEffects[index].counter) {
    case VariantCounter::Cycle2:
      return FontVariantCycle2;
    case VariantCounter::Cycle3:
      return FontVariantCycle3;
    case VariantCounter::Cycle4:
      return FontVariantCycle4;
    case VariantCounter::None:
    default:
      return 0;
  }
}

FontEffectPreview::FontEffectPreview(DevoviVuvivProject& project, EffectContext& context)
    : project_(project), context_(context) {}

void FontEffectPreview::click(std::size_t index) {
  run(index, std::nullopt, kFontPreviewText);
}

void FontEffectPreview::click(std::size_t index, int variant, std::string_view text) {
  run(index, variant, text);
}

void FontEffectPreview::run(std::size_t index, std::optional<int> variant, std::string_view text) {
  if (project_.BulkSelecting || project_.Loading) return;
  project_.Modified = true;
  if (busy_) return;
  PreviewSurfaces& surfaces = context_.surfaces;
  Surface& display = surfaces.PicDst;
  // Each step is guarded on its own: a step that fails ends, the next one still runs, so the
  // display always ends persistent, the preview never stays busy and the depth comes back.
  auto guarded = [](auto&& step) {
    try {
      step();
    } catch (const std::exception&) {
    }
  };
  guarded([&] {
    if (project_.ShadowDepth == kStoredShadowDepth) project_.ShadowDepth = kPreviewShadowDepth;
  });
  guarded([&] {
    ramp_ = BuildShadowRamp(project_.ShadowColor, project_.FontColor, project_.ShadowDepth);
    display.repaint();
  });
  guarded([&] { counters_.wrap(); });
  guarded([&] {
    setFontSize(display, surfaces.PicTmp.font().pointSize);
    display.setPersistent(false);
  });
  guarded([&] {
    busy_ = true;
    context_.clock.letPendingEventsRun();
  });
  guarded([&] {
    runFontEffectRoutine(index, variant.value_or(counters_.variantOf(index)), context_, ramp_,
                         project_.ShadowDepth, text);
  });
  // The text stays on the screen: switching back to persistent drawing does not repaint.
  display.setPersistent(true, ScreenUpdate::KeepUntilRepaint);
  busy_ = false;
  counters_.advance();
  if (project_.ShadowDepth == kPreviewShadowDepth) project_.ShadowDepth = kStoredShadowDepth;
}
