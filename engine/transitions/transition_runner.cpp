#include "engine/transitions/transition_runner.h"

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

bool runRoutine(std::size_t index, int variant, EffectContext& context) {
  PreviewSurfaces& s = context.surfaces;
  Surface& dst = s.PicDst;
  const Surface& src = s.PicSource;
  FrameClock& clock = context.clock;
  const int W = roundEven(dst.width());
  const int H = roundEven(dst.height());
  switch (index) {
    case 0:
      if (variant == 0) {
        DissolveWipe(dst, src, clock, context.random, 2, roundEven(W / 4.0));
      } else {
        DissolveWipe(dst, src, clock, context.random, 1, W);
      }
      return true;
    case 1:
      RandomLineWipe(dst, src, clock, context.random, W, variant);
      return true;
    case 2:
      CrossWipe(dst, src, clock, variant);
      return true;
    case 3:
      SideWipe(dst, src, clock, W, variant);
      return true;
    case 4:
      BothSidesWipe(dst, src, clock, variant == 0 ? W : H, variant);
      return true;
    case 5:
      BoxWipe(dst, src, clock, variant);
      return true;
    case 6:
      BevelWipe(dst, src, clock, roundEven(W / 2.0), variant);
      return true;
    case 7:
      BlindsWipe(dst, src, clock, 8, variant);
      return true;
    case 8:
      if (variant == 0) {
        MeshWipe(dst, src, clock, H, W, variant);
      } else {
        MeshWipe(dst, src, clock, W, H, variant);
      }
      return true;
    case 9:
      LinePushWipe(dst, src, s.PicTmp, clock, W, variant == 0 || variant == 2 ? W : H, variant);
      return true;
    case 10:
      CircleWipe(dst, src, clock, variant);
      return true;
    case 11:
      ArcWipe(dst, src, clock, variant);
      return true;
    case 12:
      ArcWipe2(dst, src, clock, variant);
      return true;
    case 13:
      ClockWipe(dst, src, clock, context.random, roundEven(W / 4.0));
      return true;
    case 14:
      ScanWipe(dst, src, clock, variant);
      return true;
    case 17:
      DiamondWipe(dst, src, clock, roundEven(W / 2.0), variant);
      return true;
    case 18:
      SweepingBlindsWipe1(dst, src, clock, variant);
      return true;
    case 19:
      SweepingBlindsWipe2(dst, src, clock, variant);
      return true;
    case 20:
      SparkleWipe(dst, src, clock, context.random, kSparkleCells, variant);
      return true;
    case 21:
      RandomBandWipe(dst, src, clock, context.random, 2, variant);
      return true;
    case 22:
      CheckBoxWipe(dst, src, clock, roundEven(W / 20.0), variant);
      return true;
    case 16:
      RollWipe(dst, src, clock, variant == 0 || variant == 2 ? W : H, variant);
      return true;
    case 23:
      SideSlide(dst, src, s.PicTmp, s.PicContainer, clock,
                variant == 0 || variant == 2 ? kAcrossSteps : kUpDownSteps, variant);
      return true;
    case 24:
      DiagonalSlide(dst, src, s.PicTmp, s.PicContainer, clock, 50, variant);
      return true;
    case 25:
      SwapPictures(dst, src, s.PicTmp, s.PicContainer, clock,
                   variant == 0 || variant == 2 ? kAcrossSteps : kUpDownSteps, variant);
      return true;
    case 26:
      PushPullSlide(dst, s.PicSource, s.PicTmp, s.PicContainer, clock,
                    variant == 0 || variant == 2 ? W : H, variant);
      return true;
    case 27:
      FadeIn(dst, src, clock);
      return true;
    case 28:
      SideWipeSoft(dst, src, clock, roundEven(H / 2.0), variant);
      return true;
    case 29:
      Zoom1(dst, src, s.PicTmp, clock, variant);
      return true;
    case 30:
      if (variant == 0) {
        Zoom2Center(dst, src, s.PicTmp, clock);
      } else if (variant == 1) {
        Zoom2Through(dst, src, clock, kZoomThroughDivisions);
      }
      return true;
    case 31:
      UnripPage(dst, src, s.PicTmp, s.P4, clock, context.windowColour, variant);
      return true;
    case 15:
      LaserWipe(dst, src, clock);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool runTransitionRoutine(std::size_t index, int variant, EffectContext& context) {
  const bool ran = runRoutine(index, variant, context);
  // The slides that leave the scratch surface in view clear it afterwards. It is cleared once
  // the destination, showing the new picture, covers it: cleared on top, it would show as an
  // empty preview to any repaint before the finishing step.
  if (ran && (index == 23 || index == 24 || index == 25)) {
    PreviewSurfaces& s = context.surfaces;
    copyRect(s.PicDst.canvas(), 0, 0, s.PicDst.width(), s.PicDst.height(), s.PicSource.canvas(), 0,
             0);
    s.PicContainer.bringToFront(s.PicDst);
    s.PicTmp.clear();
  }
  return ran;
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
                    const std::function<void(const PreviewSurfaces&)>& afterRoutine) {
  PreviewSurfaces& surfaces = context.surfaces;
  guardedStep([&] {
    surfaces.PicDst.setPersistent(false);
    context.clock.letPendingEventsRun();
  });
  guardedStep([&] { runTransitionRoutine(index, variant, context); });
  if (afterRoutine) afterRoutine(surfaces);
  guardedStep([&] {
    FinishTransition(surfaces.PicDst, surfaces.PicSource, surfaces.PicContainer, context.clock);
  });
}
