/*
 * Tests how a Surface routes drawing between its persistent image and its screen, and how a
 * SurfaceStack composes surfaces. While the surface is persistent, canvas drawing reaches both at
 * once; otherwise it reaches only the screen, until repaint copies the persistent image back. When
 * persistence returns, ScreenUpdate::KeepUntilRepaint decides whether the screen keeps what was
 * drawn on it. The stack paints its visible children in the order they were added, later ones on
 * top, clipped to its size over its back colour.
 */
#include "platform/raster/surface.h"

#include <gtest/gtest.h>

#include "platform/raster/surface_stack.h"

namespace {

const Pixel kRed = pixelOf(0x0000FF);
const Pixel kGreen = pixelOf(0x00FF00);

TEST(SurfaceTest, NonPersistentDrawingLeavesThePersistentImageUntilARepaint) {
  Surface dst("shownSurface", 4, 3, kBlack);
  dst.canvas().fill(kRed);  // persistent: the screen shows it at once
  EXPECT_EQ(dst.screen().pixel(0, 0), kRed);

  // The picture stays on the screen, and canvas drawing from now on goes to the screen only.
  dst.setPersistent(false);
  EXPECT_EQ(dst.screen().pixel(0, 0), kRed);  // the picture stays on the screen
  dst.canvas().setPixel(1, 1, kGreen);
  EXPECT_EQ(dst.screen().pixel(1, 1), kGreen);
  EXPECT_EQ(dst.persistentImage().pixel(1, 1), kRed);
  // repaint restores the screen from the persistent image, discarding the green.
  dst.repaint();
  EXPECT_EQ(dst.screen().pixel(1, 1), kRed);

  dst.canvas().setPixel(2, 2, kGreen);
  // The green pixel reached only the screen; turning persistence back on with the default update
  // redraws the screen from the persistent image, so the pixel is lost.
  dst.setPersistent(true);
  EXPECT_EQ(dst.screen().pixel(2, 2), kRed);
}

TEST(SurfaceTest, AScreenKeptWhenPersistentDrawingReturnsStaysUntilARepaint) {
  Surface dst("shownSurface", 4, 3, kBlack);
  dst.canvas().fill(kRed);
  dst.setPersistent(false);
  dst.canvas().setPixel(1, 1, kGreen);  // drawn to the screen only
  dst.setPersistent(true, ScreenUpdate::KeepUntilRepaint);
  EXPECT_EQ(dst.screen().pixel(1, 1), kGreen) << "the screen keeps what was drawn on it";
  EXPECT_EQ(dst.persistentImage().pixel(1, 1), kRed);
  dst.canvas().setPixel(2, 2, kGreen);  // persistent again: unseen until a repaint
  EXPECT_EQ(dst.screen().pixel(2, 2), kRed);

  dst.setPersistent(false);  // a kept screen stays when drawing goes to the screen again
  EXPECT_EQ(dst.screen().pixel(1, 1), kGreen);
  dst.setPersistent(true, ScreenUpdate::KeepUntilRepaint);
  // The screen returns to the persistent image: the screen-only green at (1, 1) goes, and the
  // green drawn persistently at (2, 2) appears.
  dst.repaint();
  EXPECT_EQ(dst.screen().pixel(1, 1), kRed);
  EXPECT_EQ(dst.screen().pixel(2, 2), kGreen);
}

TEST(SurfaceTest, SettingTheBackColourClearsAndResizeFillsWithIt) {
  Surface p4("compositionSurface", 2, 2);
  p4.setBackColour(kWhite);
  EXPECT_EQ(p4.screen().pixel(1, 1), pixelOf(kWhite));
  // The new column is filled with the back colour set above.
  p4.resize(3, 2);
  EXPECT_EQ(p4.width(), 3);
  EXPECT_EQ(p4.screen().pixel(2, 0), pixelOf(kWhite));
}

TEST(SurfaceStackTest, ComposesVisibleChildrenInStackingOrderAtTheirPositions) {
  SurfaceStack container(6, 4, kBlack);
  Surface below("incomingSurface", 6, 4, 0x0000FF);
  Surface above("shownSurface", 3, 2, 0x00FF00);
  Surface hidden("scratchSurface", 6, 4, kWhite);
  container.add(below);
  container.add(above);
  container.add(hidden);
  hidden.setVisible(false);
  // At (4, 3) only a 2 x 1 part of the 3 x 2 surface lies inside the 6 x 4 stack, at (4..5, 3).
  above.moveTo(4, 3);  // partly outside: clipped

  PixelImage shown = container.compose();
  EXPECT_EQ(shown.pixel(0, 0), kRed);
  EXPECT_EQ(shown.pixel(4, 3), kGreen);
  EXPECT_EQ(shown.pixel(5, 3), kGreen);
  EXPECT_EQ(shown.pixel(3, 3), kRed);

  container.bringToFront(below);
  EXPECT_TRUE(container.isOnTop(below));
  EXPECT_EQ(container.compose().pixel(4, 3), kRed);

  below.moveTo(0, 10);  // moved out of view: the container's back colour shows
  EXPECT_EQ(container.compose().pixel(0, 0), pixelOf(kBlack));
  EXPECT_EQ(container.compose().pixel(4, 3), kGreen);
}

}  // namespace
