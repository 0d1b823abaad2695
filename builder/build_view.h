#pragma once

// BuildView: what the Create command tells the editor window beyond progress. Every method does
// nothing by default, for the command-line tool and tests.

class BuildView {
 public:
  virtual ~BuildView();
  // Put the keyboard focus into the screen-saver title box (after a refused title).
  virtual void focusTitleBox() {}
  // The build is whole: a window holds its full progress bar in view for a moment before the
  // report covers it. Nothing to hold without a window.
  virtual void holdFinishedProgress() {}
};
