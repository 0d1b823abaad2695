/*
 * Implements the last step's progress display and the wizard's step logic over
 * project_.CurrentStep, which runs from 1 to 4. next checks the step being left and refuses with
 * an information message, back steps down without checks, and commandBar derives the buttons from
 * the step alone. Leaving step 4 through back resets the progress display.
 */
#include "editor/logic/wizard.h"

#include <algorithm>
#include <cmath>

#include "formats/decimal_text.h"

void ProgressDisplay::show(double percent) {
  set(percent);
  clock_.FrameDelay(20);
}

void ProgressDisplay::set(double percent) {
  percent_ = std::clamp(percent, 0.0, 100.0);
  // The rounding is to nearest with ties to even under the default rounding mode: 12.5 shows "12%"
  // and 13.5 shows "14%".
  label_ = decimalText(static_cast<std::int64_t>(std::nearbyint(percent))) + "%";
}

void ProgressDisplay::reset() {
  percent_ = 0;
  label_ = "Progress";
}

Wizard::Wizard(EditorProject& project, const OptionValues& options, Prompts& prompts,
               ProgressDisplay& progress)
    : project_(project), controls_(options), prompts_(prompts), progress_(progress) {}

// Step 1 hides Back and Create. Step 4 shows Back and Create but hides About, Next and the
// preview. Every other step shows Back and Next.
CommandBarState Wizard::commandBar() const {
  switch (project_.CurrentStep) {
    case 1:
      return {false, true, true, false, true, true};
    case 4:
      return {true, false, false, true, true, false};
    default:
      return {true, false, true, false, true, true};
  }
}

void Wizard::inform(const std::string& text) {
  prompts_.message({text, "Information", MessageIcon::Information, MessageButtons::Ok});
}

bool Wizard::next() {
  const int step = project_.CurrentStep;
  // At the last step Next refuses without a message.
  if (step >= 4) return false;
  if (step == 1) {
    if (project_.ImageCount() < 2) {
      inform("Please add more images. Program requires at least two images in the screen saver.");
      return false;
    }
    if (project_.Background == BackgroundKind::Picture && project_.BackgroundPicture.empty()) {
      inform(
          "Please select a background picture first since you select to use an image as screen "
          "saver background.");
      return false;
    }
    // This runs only after both checks pass.
    project_.CommitImageSettings();
  }
  if (step == 3) {
    // The checks run in order and stop at the first failure, so only one message appears. Step 2
    // has no checks.
    if (std::none_of(controls_.transitionChecks.begin(), controls_.transitionChecks.end(),
                     [](bool checked) { return checked; })) {
      inform("Please select at least one kind of transition effects !");
      return false;
    }
    if (controls_.intervalSeconds.empty()) {
      inform("Please input images display interval time !");
      return false;
    }
    if (controls_.periodPercent.empty()) {
      inform("Please input transition periods !");
      return false;
    }
  }
  project_.CurrentStep = step + 1;
  return true;
}

void Wizard::back() {
  const int step = project_.CurrentStep;
  if (step <= 1) return;
  if (step == 4) progress_.reset();
  project_.CurrentStep = step - 1;
}
