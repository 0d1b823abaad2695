#pragma once

// TransitionsPage: the third wizard page — the transition list with its two selection buttons,
// the interval and period boxes with their up-down bars, and the display order. It binds those
// widgets to the project model and the option values; the boxes follow the rules of TimeBox
// and a click on a transition is handed to the window's preview.

#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>

#include "editor/logic/editor_project.h"
#include "editor/logic/time_box.h"
#include "editor/window/wizard_page.h"
#include "model/option_values.h"

class EffectCheckList;
class QLineEdit;
class QRadioButton;
class QScrollBar;

class TransitionsPage : public QWidget {
 public:
  TransitionsPage(QWidget* parent, EditorProject& project, const ButtonMaker& makeButton,
                  std::function<void(std::size_t row)> transitionClicked);

  // Lists every transition, checked unless `checked` covers it and says not.
  void fillList(const std::vector<bool>& checked);
  // The two selection buttons: every transition checked, or none.
  void selectAll(bool checked);

  void collect(OptionValues& options) const;
  void showValues(const OptionValues& options);
  // The text of the period box, which the frame clock reads on every wait.
  std::string periodText() const;

 private:
  void timeEdited(QLineEdit* box, QScrollBar* bar, const TimeBox& rules);

  EditorProject& project_;
  // Set while the page itself moves a bar, so the move does not count as an edit.
  bool showing_ = false;
  EffectCheckList* transitionList_ = nullptr;
  QLineEdit* intervalBox_ = nullptr;
  QScrollBar* intervalBar_ = nullptr;
  QLineEdit* periodBox_ = nullptr;
  QScrollBar* periodBar_ = nullptr;
  QRadioButton* sequenceButton_ = nullptr;
  QRadioButton* randomButton_ = nullptr;
};
