#pragma once

// ProjectView: what the project commands tell the editor window about the changes they make,
// so the window can show them. Every method does nothing by default: the command-line tool and
// tests run the commands without a window. The model already holds each change when the view
// hears of it; the view never changes the model back.

#include <cstddef>
#include <string>
#include <vector>

class ProjectView {
 public:
  virtual ~ProjectView();

  // The media list must show the model's MediaItems() again.
  virtual void mediaListChanged() {}
  // Exactly these list positions are selected now (none: nothing is).
  virtual void entriesSelected(const std::vector<std::size_t>& /*positions*/) {}
  // The entry at `position` is now the current and only selected entry; for an image its
  // settings are already the current editor values, and the preview should show it.
  virtual void entrySelected(std::size_t /*position*/) {}
  // The text of the label above the media list.
  virtual void setMediaLabel(const std::string& /*text*/) {}
  // The picture-information label under the preview.
  virtual void setPictureInfo(const std::string& /*text*/) {}
  virtual void clearPreview() {}
  // Hide the background, caption and mask panels.
  virtual void hidePanels() {}
  // ApplyOptions filled the option controls: show their values.
  virtual void optionsApplied() {}
  // Give the keyboard focus back to the main window.
  virtual void focusMainWindow() {}
};
