/*
 * Tests TimeBox, which turns typed text into a position on a bar that runs the other way. The
 * cases fit bar = max + 1 - n: on the interval box (max 99), "3" gives 97, and on the period box
 * (max 299), "100" gives 200. textFor turns a bar position back into that text.
 */
#include "editor/logic/time_box.h"

#include <gtest/gtest.h>

namespace {

// Empty text makes the box wait. Zero, a number above max, one too large for 32 bits, a negative
// number or any non-digit clears the box. Leading zeros are accepted, so "07" moves the bar like
// "7", to 93.
TEST(TimeBoxTest, ATypedNumberFromOneToMaxMovesTheBarTheOtherWay) {
  struct Case {
    const TimeBox& box;
    const char* text;
    TimeBox::Edit edit;
    int barValue;
  };
  const Case cases[] = {
      {kIntervalTimeBox, "", TimeBox::Edit::Wait, 0},
      {kIntervalTimeBox, "1", TimeBox::Edit::MoveBar, 99},
      {kIntervalTimeBox, "3", TimeBox::Edit::MoveBar, 97},
      {kIntervalTimeBox, "07", TimeBox::Edit::MoveBar, 93},
      {kIntervalTimeBox, "99", TimeBox::Edit::MoveBar, 1},
      {kIntervalTimeBox, "0", TimeBox::Edit::ClearBox, 0},
      {kIntervalTimeBox, "100", TimeBox::Edit::ClearBox, 0},
      {kIntervalTimeBox, "99999999999", TimeBox::Edit::ClearBox, 0},  // beyond 32 bits
      {kIntervalTimeBox, "-5", TimeBox::Edit::ClearBox, 0},
      {kIntervalTimeBox, "1a", TimeBox::Edit::ClearBox, 0},
      {kPeriodTimeBox, "100", TimeBox::Edit::MoveBar, 200},
      {kPeriodTimeBox, "299", TimeBox::Edit::MoveBar, 1},
      {kPeriodTimeBox, "300", TimeBox::Edit::ClearBox, 0},
  };
  for (const Case& c : cases) {
    const TimeBox::Typed typed = c.box.typed(c.text);
    EXPECT_EQ(typed.edit, c.edit) << c.box.max() << " \"" << c.text << "\"";
    if (c.edit == TimeBox::Edit::MoveBar) {
      EXPECT_EQ(typed.barValue, c.barValue) << c.box.max() << " \"" << c.text << "\"";
    }
  }
}

// Every bar position from 1 to max is turned into text and typed back. Each one must move the bar
// again, to the same position it came from.
TEST(TimeBoxTest, TheBarsValueShowsAsTheNumberItStandsFor) {
  EXPECT_EQ(kIntervalTimeBox.textFor(97), "3");
  EXPECT_EQ(kIntervalTimeBox.textFor(1), "99");
  EXPECT_EQ(kIntervalTimeBox.textFor(99), "1");
  EXPECT_EQ(kPeriodTimeBox.textFor(200), "100");
  EXPECT_EQ(kPeriodTimeBox.textFor(299), "1");
  for (const TimeBox* box : {&kIntervalTimeBox, &kPeriodTimeBox}) {
    for (int bar = 1; bar <= box->max(); ++bar) {
      const TimeBox::Typed back = box->typed(box->textFor(bar));
      ASSERT_EQ(back.edit, TimeBox::Edit::MoveBar) << bar;
      EXPECT_EQ(back.barValue, bar) << "the text read back moves the bar where it was";
    }
  }
}

}  // namespace
