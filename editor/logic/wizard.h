#pragma once

// Wizard: the four steps of the editor window — which page and which command-bar buttons are
// shown, the checks made by Next with their messages, Back, and the progress display of the
// last step. Plain logic over the project model and the option-control values; it asks the
// user only through Prompts and draws nothing.

#include <string>

#include "editor/logic/editor_project.h"
#include "model/option_values.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"

struct CommandBarState {
  bool back = false;
  bool about = true;
  bool next = true;
  bool create = false;
  bool exit = true;
  bool preview = true;  // the preview area P2
  bool operator==(const CommandBarState&) const = default;
};

// The progress bar of the last step: a fraction of the grey bar and a label.
class ProgressDisplay {
 public:
  explicit ProgressDisplay(FrameClock& clock) : clock_(clock) {}
  // Shows `percent` and lets it be seen: the label is the rounded percent and "%", then a short
  // wait lets the window draw it.
  void show(double percent);
  // The same without the wait, for a caller that waits itself.
  void set(double percent);
  // Back to the start: width 0 and the label "Progress".
  void reset();
  double fraction() const { return percent_ / 100.0; }
  const std::string& label() const { return label_; }

 private:
  FrameClock& clock_;
  double percent_ = 0;
  std::string label_ = "Progress";
};

class Wizard {
 public:
  Wizard(EditorProject& project, const OptionValues& options, Prompts& prompts,
         ProgressDisplay& progress);

  // The page shown (0..3) and the command bar of the current step.
  int page() const { return project_.CurrentStep - 1; }
  CommandBarState commandBar() const;

  // Next: checks the step and moves on. Returns false (staying) after a refusal.
  bool next();
  // Back: the previous step.
  void back();

 private:
  void inform(const std::string& text);

  EditorProject& project_;
  const OptionValues& controls_;
  Prompts& prompts_;
  ProgressDisplay& progress_;
};
