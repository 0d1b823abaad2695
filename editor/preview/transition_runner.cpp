/*
 * Dispatches a transition-table row to its wipe routine with arguments taken from the preview
 * surfaces, and finishes a transition by copying the new picture over the destination.
 * hasTransitionRoutine lists the same rows that runRoutine dispatches, so a caller can test a row
 * before running it. Rows outside that list run nothing and report false.
 */
#include "editor/preview/transition_runner.h"

#include "editor/preview/polar_wipes.h"
#include "editor/preview/strip_wipes.h"
#include "editor/preview/transition_table.h"

bool hasTransitionRoutine(std::size_t index) {
  switch (index) {
    case 2:   // Cross Wipe
    case 3:   // Side Wipe
    case 4:   // Both Sides Wipe
    case 5:   // Box Wipe
    case 7:   // Blinds Wipe
    case 8:   // Mesh Wipe
    case 9:   // Line Push Wipe
    case 10:  // Circle Wipe
    case 11:  // Arc Wipe
    case 12:  // Arc Wipe 2
    case 13:  // Clock Wipe
    case 14:  // Scan Wipe
    case 15:  // Laser Wipe
      return true;
    default:
      return false;
  }
}

namespace {

bool runRoutine(std::size_t index, int variant, EffectContext& context) {
  PreviewSurfaces& s = context.surfaces;
  Surface& dst = s.PicDst;
  const Surface& src = s.PicSource;
  FrameClock& clock = context.clock;
  // The routines below get W or H depending on the row and the variant.
  const int W = roundEven(dst.width());
  const int H = roundEven(dst.height());
  switch (index) {
    case 2:
      CrossWipe(dst, src, clock, variant);
      return true;
    case 3:
      SideWipe(dst, src, clock, W, variant);
      return true;
    case 4:
      // Variant 0 passes the width as the extent; the other variants pass the height.
      BothSidesWipe(dst, src, clock, variant == 0 ? W : H, variant);
      return true;
    case 5:
      BoxWipe(dst, src, clock, variant);
      return true;
    case 7:
      BlindsWipe(dst, src, clock, 8, variant);
      return true;
    case 8:
      // Variant 0 passes height then width; the other variants pass width then height.
      if (variant == 0) {
        MeshWipe(dst, src, clock, H, W, variant);
      } else {
        MeshWipe(dst, src, clock, W, H, variant);
      }
      return true;
    case 9:
      // Variants 0 and 2 pass the width twice; the other variants pass width then height.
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
      // A width of 200 passes 50; a width of 202 gives 50.5, which rounds to 50 under ties to
      // even.
      ClockWipe(dst, src, clock, context.random, roundEven(W / 4.0));
      return true;
    case 14:
      ScanWipe(dst, src, clock, variant);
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
  // The slides that leave the scratch surface in view clear it afterwards.
  if (ran && (index == 23 || index == 24 || index == 25)) context.surfaces.PicTmp.clear();
  return ran;
}

void FinishTransition(Surface& destination, const Surface& source, SurfaceStack& container,
                      FrameClock& clock) {
  // Drawing is switched back to persistent before the copy, so the copied picture is the one kept.
  destination.setPersistent(true);
  clock.letPendingEventsRun();
  // Copies the whole source from 0,0, replacing whatever the routine left drawn in the
  // destination.
  copyRect(destination.canvas(), 0, 0, destination.width(), destination.height(), source.canvas(),
           0, 0);
  clock.letPendingEventsRun();
  destination.repaint();
  // Raised last, so the destination ends on top of its siblings in the container.
  container.bringToFront(destination);
}
