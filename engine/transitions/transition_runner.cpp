#include "engine/transitions/transition_runner.h"

#include <array>

#include "engine/transitions/blended_effects.h"
#include "engine/transitions/patterned_wipes.h"
#include "engine/transitions/polar_wipes.h"
#include "engine/transitions/random_wipes.h"
#include "engine/transitions/slides.h"
#include "engine/transitions/strip_wipes.h"
#include "engine/transitions/transition_table.h"

bool hasTransitionRoutine(std::size_t index) {
  // Every row of the table has its routine.
  return index < kTransitionEffectCount;
}

namespace {

// Counts of cells and steps that four rows fix whatever the surface's size: the sparkle wipe's
// front walks a shuffled range of 200 cells, so its divisor must match that range (a divisor of
// the width would leave every column past the 200th unrevealed on a wider surface), and the
// sideways slides, the swap and the zoom take the same number of steps on a screen as on the
// preview, moving further at each step instead of taking longer.
constexpr int kSparkleCells = 200;
constexpr int kAcrossSteps = 200;
constexpr int kUpDownSteps = 150;
constexpr int kZoomThroughDivisions = 200;

// What a row's routine is called with: the context, the variant, the destination (the shown
// surface) and the new picture, and the destination's size rounded as the preview's geometry
// rounds it.
struct RoutineCall {
  EffectContext& context;
  int variant;
  Surface& dst;
  const Surface& src;
  FrameClock& clock;
  int W;
  int H;

  EffectSurfaces& surfaces() const { return context.surfaces; }
  UniformRandom& random() const { return context.random; }
};

// The four-way rows' variants: 0 and 2 move across the picture, 1 and 3 up or down it.
bool movesAcross(int variant) {
  return variant == 0 || variant == 2;
}
// Named variants of the rows whose variants differ in more than a direction.
constexpr int kDissolveInPairs = 0;    // two pixels a step; the other variant one at a time
constexpr int kMeshHeightFirst = 0;    // the mesh's lines run along the height first
constexpr int kZoomFromCentre = 0;     // Zoom 2 grows the new picture from the centre
constexpr int kZoomThroughStrips = 1;  // Zoom 2 zooms through strips of the new picture

// What follows a routine: the slides that leave the scratch surface in view clear it.
enum class AfterRoutine { Nothing, ClearScratch };

struct TransitionRow {
  void (*routine)(const RoutineCall&);
  AfterRoutine after = AfterRoutine::Nothing;
};

// One row for each entry of kTransitionEffects, in the same order: the routine with the
// arguments its row gives it at every size.
constexpr std::array<TransitionRow, kTransitionEffectCount> kTransitionRows = {{
    // Dissolve Wipe: two pixels a step over a quarter of the width, or one over all of it.
    {[](const RoutineCall& c) {
      if (c.variant == kDissolveInPairs) {
        DissolveWipe(c.dst, c.src, c.clock, c.random(), 2, roundEven(c.W / 4.0));
      } else {
        DissolveWipe(c.dst, c.src, c.clock, c.random(), 1, c.W);
      }
    }},
    // Random Line Wipe
    {[](const RoutineCall& c) {
      RandomLineWipe(c.dst, c.src, c.clock, c.random(), c.W, c.variant);
    }},
    // Cross Wipe
    {[](const RoutineCall& c) { CrossWipe(c.dst, c.src, c.clock, c.variant); }},
    // Side Wipe
    {[](const RoutineCall& c) { SideWipe(c.dst, c.src, c.clock, c.W, c.variant); }},
    // Both Sides Wipe: over the width in the first variant, the height in the second.
    {[](const RoutineCall& c) {
      BothSidesWipe(c.dst, c.src, c.clock, movesAcross(c.variant) ? c.W : c.H, c.variant);
    }},
    // Box Wipe
    {[](const RoutineCall& c) { BoxWipe(c.dst, c.src, c.clock, c.variant); }},
    // Bevel Wipe: over half the width.
    {[](const RoutineCall& c) {
      BevelWipe(c.dst, c.src, c.clock, roundEven(c.W / 2.0), c.variant);
    }},
    // Blinds Wipe: eight blinds.
    {[](const RoutineCall& c) { BlindsWipe(c.dst, c.src, c.clock, 8, c.variant); }},
    // Mesh Wipe: along the height first, or along the width first.
    {[](const RoutineCall& c) {
      if (c.variant == kMeshHeightFirst) {
        MeshWipe(c.dst, c.src, c.clock, c.H, c.W, c.variant);
      } else {
        MeshWipe(c.dst, c.src, c.clock, c.W, c.H, c.variant);
      }
    }},
    // Line Push Wipe: pushes across the width or up and down the height.
    {[](const RoutineCall& c) {
      LinePushWipe(c.dst, c.src, c.surfaces().scratchSurface, c.clock, c.W,
                   movesAcross(c.variant) ? c.W : c.H, c.variant);
    }},
    // Circle Wipe
    {[](const RoutineCall& c) { CircleWipe(c.dst, c.src, c.clock, c.variant); }},
    // Arc Wipe
    {[](const RoutineCall& c) { ArcWipe(c.dst, c.src, c.clock, c.variant); }},
    // Arc Wipe 2
    {[](const RoutineCall& c) { ArcWipe2(c.dst, c.src, c.clock, c.variant); }},
    // Clock Wipe: a hand a quarter of the width long.
    {[](const RoutineCall& c) {
      ClockWipe(c.dst, c.src, c.clock, c.random(), roundEven(c.W / 4.0));
    }},
    // Scan Wipe
    {[](const RoutineCall& c) { ScanWipe(c.dst, c.src, c.clock, c.variant); }},
    // Laser Wipe
    {[](const RoutineCall& c) { LaserWipe(c.dst, c.src, c.clock); }},
    // Roll Wipe: rolls across the width or up and down the height.
    {[](const RoutineCall& c) {
      RollWipe(c.dst, c.src, c.clock, movesAcross(c.variant) ? c.W : c.H, c.variant);
    }},
    // Diamond Wipe: over half the width.
    {[](const RoutineCall& c) {
      DiamondWipe(c.dst, c.src, c.clock, roundEven(c.W / 2.0), c.variant);
    }},
    // Sweeping Blinds Wipe 1
    {[](const RoutineCall& c) { SweepingBlindsWipe1(c.dst, c.src, c.clock, c.variant); }},
    // Sweeping Blinds Wipe 2
    {[](const RoutineCall& c) { SweepingBlindsWipe2(c.dst, c.src, c.clock, c.variant); }},
    // Sparkle Wipe: a front over a fixed number of cells.
    {[](const RoutineCall& c) {
      SparkleWipe(c.dst, c.src, c.clock, c.random(), kSparkleCells, c.variant);
    }},
    // Random Band Wipe: bands two pixels apart.
    {[](const RoutineCall& c) { RandomBandWipe(c.dst, c.src, c.clock, c.random(), 2, c.variant); }},
    // Check Box Wipe: cells a twentieth of the width.
    {[](const RoutineCall& c) {
      CheckBoxWipe(c.dst, c.src, c.clock, roundEven(c.W / 20.0), c.variant);
    }},
    // Side Slide: a fixed number of steps across or up and down.
    {[](const RoutineCall& c) {
       EffectSurfaces& s = c.surfaces();
       SideSlide(c.dst, c.src, s.scratchSurface, s.container, c.clock,
                 movesAcross(c.variant) ? kAcrossSteps : kUpDownSteps, c.variant);
     },
     AfterRoutine::ClearScratch},
    // Diagonal Slide: fifty steps.
    {[](const RoutineCall& c) {
       EffectSurfaces& s = c.surfaces();
       DiagonalSlide(c.dst, c.src, s.scratchSurface, s.container, c.clock, 50, c.variant);
     },
     AfterRoutine::ClearScratch},
    // Swap: a fixed number of steps across or up and down.
    {[](const RoutineCall& c) {
       EffectSurfaces& s = c.surfaces();
       SwapPictures(c.dst, c.src, s.scratchSurface, s.container, c.clock,
                    movesAcross(c.variant) ? kAcrossSteps : kUpDownSteps, c.variant);
     },
     AfterRoutine::ClearScratch},
    // Push-Pull Slide: over the width or the height.
    {[](const RoutineCall& c) {
      EffectSurfaces& s = c.surfaces();
      PushPullSlide(c.dst, s.incomingSurface, s.scratchSurface, s.container, c.clock,
                    movesAcross(c.variant) ? c.W : c.H, c.variant);
    }},
    // Fade in
    {[](const RoutineCall& c) { FadeIn(c.dst, c.src, c.clock); }},
    // Side Wipe Soft: a soft edge half the height wide.
    {[](const RoutineCall& c) {
      SideWipeSoft(c.dst, c.src, c.clock, roundEven(c.H / 2.0), c.variant);
    }},
    // Zoom 1
    {[](const RoutineCall& c) {
      Zoom1(c.dst, c.src, c.surfaces().scratchSurface, c.clock, c.variant);
    }},
    // Zoom 2: from the centre, or through a fixed number of strips.
    {[](const RoutineCall& c) {
      if (c.variant == kZoomFromCentre) {
        Zoom2Center(c.dst, c.src, c.surfaces().scratchSurface, c.clock);
      } else if (c.variant == kZoomThroughStrips) {
        Zoom2Through(c.dst, c.src, c.clock, kZoomThroughDivisions);
      }
    }},
    // Unrip Page
    {[](const RoutineCall& c) {
      EffectSurfaces& s = c.surfaces();
      UnripPage(c.dst, c.src, s.scratchSurface, s.compositionSurface, c.clock,
                c.context.windowColour, c.variant);
    }},
}};

}  // namespace

bool runTransitionRoutine(std::size_t index, int variant, EffectContext& context) {
  if (index >= kTransitionRows.size()) return false;
  EffectSurfaces& s = context.surfaces;
  Surface& dst = s.shownSurface;
  const TransitionRow& row = kTransitionRows[index];
  row.routine({context, variant, dst, s.incomingSurface, context.clock, roundEven(dst.width()),
               roundEven(dst.height())});
  // The slides that leave the scratch surface in view clear it afterwards. It is cleared once
  // the destination, showing the new picture, covers it: cleared on top, it would show as an
  // empty preview to any repaint before the finishing step.
  if (row.after == AfterRoutine::ClearScratch) {
    copyRect(dst.canvas(), 0, 0, dst.width(), dst.height(), s.incomingSurface.canvas(), 0, 0);
    s.container.bringToFront(dst);
    s.scratchSurface.clear();
  }
  return true;
}

void FinishTransition(Surface& destination, const Surface& source, SurfaceStack& container,
                      FrameClock& clock) {
  // The screen keeps what the effect drew until the repaint below: showing the persistent
  // image now would flash the old picture to any repaint before the copy.
  destination.setPersistent(true, ScreenUpdate::KeepUntilRepaint);
  clock.letPendingEventsRun();
  copyRect(destination.canvas(), 0, 0, destination.width(), destination.height(), source.canvas(),
           0, 0);
  clock.letPendingEventsRun();
  destination.repaint();
  container.bringToFront(destination);
}

void playTransition(EffectContext& context, std::size_t index, int variant,
                    const std::function<void(const EffectSurfaces&)>& afterRoutine) {
  EffectSurfaces& surfaces = context.surfaces;
  guardedStep([&] {
    surfaces.shownSurface.setPersistent(false);
    context.clock.letPendingEventsRun();
  });
  guardedStep([&] { runTransitionRoutine(index, variant, context); });
  if (afterRoutine) afterRoutine(surfaces);
  guardedStep([&] {
    FinishTransition(surfaces.shownSurface, surfaces.incomingSurface, surfaces.container,
                     context.clock);
  });
}
