#pragma once

// TextEffectsPage: the second wizard page — the text-effect list with its two selection
// buttons, the phrase box, "Display Every", the shadow box and its colour swatch, and the
// "Font Setting" button. It binds those widgets to the project model through the text-effect
// page's handlers; a click on an effect is handed to the window's preview, and the font
// setting is run by the window.

#include <QWidget>

#include <cstddef>
#include <functional>

#include "editor/logic/editor_project.h"
#include "editor/window/wizard_page.h"
#include "model/option_values.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"

class EffectCheckList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TextEffectsPage : public QWidget {
 public:
  TextEffectsPage(QWidget* parent, EditorProject& project, Prompts& prompts, FrameClock& clock,
                  const ButtonMaker& makeButton,
                  std::function<void(std::size_t index)> effectClicked);

  // Lists every text effect, checked unless `checked` covers it and says not.
  void fillList(const std::vector<bool>& checked);
  // The two selection buttons: every text effect checked, or none.
  void selectAll(bool checked);

  void collect(OptionValues& options) const;
  void showValues(const OptionValues& options);
  // The phrase box, whose colours the skin sets.
  QPlainTextEdit* phraseBox() const { return phraseBox_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OptionValues values() const;
  void displayEveryKeyReleased(const QKeyEvent& key);

  EditorProject& project_;
  Prompts& prompts_;
  FrameClock& clock_;
  // Set while the page shows values, so that showing them does not count as an edit.
  bool showing_ = false;
  EffectCheckList* textEffectList_ = nullptr;
  QPlainTextEdit* phraseBox_ = nullptr;
  QLineEdit* displayEveryBox_ = nullptr;
  QCheckBox* shadowBox_ = nullptr;
  QLabel* shadowColourSwatch_ = nullptr;
};
