/*
 * Drives a TextButton with real mouse events on a shown window and checks its three looks: Plain
 * at rest, Sunken while pressed, and Raised while the pointer is over it. The clicked signal fires
 * only for a release on the button. The tests also check that the button resizes to its caption
 * while its label stays at the point given to placeLabelAt, inside the frame margin.
 */
#include "common/text_button.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

TEST(TextButtonTest, PressSinksReleaseRaisesAndClicks) {
  QWidget window;
  window.resize(200, 100);
  TextButton button(QStringLiteral(" Next "), QFont(), QColor(0, 0, 192), &window);
  button.placeLabelAt(QPoint(40, 30));
  window.show();
  // Mouse events are sent only after the window is exposed, so that they reach a mapped widget.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QSignalSpy clicked(&button, &TextButton::clicked);

  EXPECT_EQ(button.look(), TextButton::Look::Plain);
  QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
  EXPECT_EQ(button.look(), TextButton::Look::Sunken);
  EXPECT_EQ(clicked.count(), 0);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, button.rect().center());
  EXPECT_EQ(button.look(), TextButton::Look::Raised);
  EXPECT_EQ(clicked.count(), 1);

  // Released away from the button: no click.
  QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
  // A release outside the button emits no click and drops back to Plain, because the pointer is no
  // longer over it.
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-20, -20));
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(button.look(), TextButton::Look::Plain);
}

TEST(TextButtonTest, SizesToItsCaptionAndPlacesItsLabel) {
  QWidget window;
  TextButton button(QStringLiteral("Browse"), QFont(), QColor(0, 0, 192), &window);
  button.placeLabelAt(QPoint(24, 92));
  // The button's origin plus the label's offset inside it must land on the requested point.
  EXPECT_EQ(button.geometry().topLeft() + button.labelRect().topLeft(), QPoint(24, 92));
  const int narrow = button.width();
  button.setText(QStringLiteral(" Back  and more "));
  EXPECT_GT(button.width(), narrow);
  // After a longer caption the button grows, but the label keeps its place in the window.
  EXPECT_EQ(button.geometry().topLeft() + button.labelRect().topLeft(), QPoint(24, 92));
  // The frame lies outside the label on every side.
  EXPECT_GE(button.labelRect().left(), kTextButtonMargin);
  EXPECT_LE(button.labelRect().right(), button.width() - kTextButtonMargin - 1);
}

TEST(TextButtonTest, HoverRaisesTheFrameAndLeavingHidesIt) {
  QWidget window;
  window.resize(200, 100);
  TextButton button(QStringLiteral("Uninstall"), QFont(), QColor(0, 0, 255), &window);
  button.placeLabelAt(QPoint(40, 30));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The pointer first rests on the window, so the next move is an entry into the button.
  QTest::mouseMove(&window, QPoint(5, 5));
  QTest::mouseMove(&button, button.rect().center());
  EXPECT_EQ(button.look(), TextButton::Look::Raised);
  // Over the window itself: the frame goes again.
  QTest::mouseMove(&window, QPoint(5, 5));
  EXPECT_EQ(button.look(), TextButton::Look::Plain);
}

}  // namespace
