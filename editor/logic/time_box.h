#pragma once

// TimeBox: the rules of a number box paired with an up-down bar on the transitions page (the
// image interval in seconds, the transition period in percent). The bar's value runs the other
// way from the number, bar = max + 1 - number, so the top of the bar is the largest number.
// It decides what a typed text and a moved bar mean; the window moves the values.

#include <string>
#include <string_view>

class TimeBox {
 public:
  // What a text typed into the box asks for.
  enum class Edit {
    Wait,      // the box is empty: nothing happens until more is typed
    ClearBox,  // not a number from 1 to max: the box is emptied, the bar stays
    MoveBar,   // a number from 1 to max: the bar moves to barValue and the project is modified
  };
  struct Typed {
    Edit edit = Edit::Wait;
    int barValue = 0;
  };

  explicit constexpr TimeBox(int max) : max_(max) {}

  int max() const { return max_; }
  Typed typed(std::string_view text) const;
  // The box's text when the bar shows `barValue`.
  std::string textFor(int barValue) const;

 private:
  int max_;
};

// The image interval, 1 to 99 seconds, and the transition period, 1 to 299 percent.
inline constexpr TimeBox kIntervalTimeBox{99};
inline constexpr TimeBox kPeriodTimeBox{299};
