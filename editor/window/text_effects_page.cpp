/*
 * Builds the text-effect wizard page from fixed-position widgets and moves option values between
 * those widgets and the project. Edits flow out through the logic handlers editPhrases,
 * toggleShadow, editDisplayEvery and chooseShadowColour, each handed a fresh OptionValues gathered
 * by values(). showValues pushes stored values back in with showing_ set, so the phrase box's
 * change signal does not count as an edit. The Display Every box and the shadow swatch get their
 * key and click handling through eventFilter, which the constructor installs on them. List refills
 * and bulk checks run with the project's BulkSelecting flag raised around them.
 */
#include "editor/window/text_effects_page.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "editor/logic/text_effect_options.h"
#include "editor/window/effect_check_list.h"
#include "editor/window/widget_values.h"
#include "engine/text_effects/text_effect_table.h"

TextEffectsPage::TextEffectsPage(QWidget* parent, EditorProject& project, Prompts& prompts,
                                 FrameClock& clock, const ButtonMaker& makeButton,
                                 std::function<void(std::size_t index)> effectClicked)
    : QWidget(parent), project_(project), prompts_(prompts), clock_(clock) {
  (new QLabel(QStringLiteral("Font Effects"), this))->setGeometry(4, 2, 228, 18);
  textEffectList_ = new EffectCheckList(this);
  textEffectList_->setObjectName(QStringLiteral("textEffectList"));
  textEffectList_->setGeometry(4, 22, 228, 110);
  // fillList adds rows in the order of kTextEffects, so the clicked row number is also that
  // effect's index into the table.
  connect(textEffectList_, &QListWidget::itemClicked, this,
          [this, clicked = std::move(effectClicked)](QListWidgetItem* item) {
            clicked(static_cast<std::size_t>(textEffectList_->row(item)));
          });
  makeButton(PictureButtonId::SelectAllTextEffects, "Select All", this, 4, 136);
  makeButton(PictureButtonId::NoSelectTextEffects, "No Select", this, 120, 136);
  (new QLabel(QStringLiteral("Type Word Phrase to Display : (dynamic)"), this))
      ->setGeometry(4, 164, 240, 16);
  phraseBox_ = new QPlainTextEdit(this);
  phraseBox_->setObjectName(QStringLiteral("phraseBox"));
  phraseBox_->setGeometry(4, 182, 228, 60);
  // setPlainText in showValues fires textChanged as well; the showing_ check keeps that
  // programmatic change from reaching editPhrases.
  connect(phraseBox_, &QPlainTextEdit::textChanged, this, [this] {
    if (showing_) return;
    editPhrases(project_, values());
  });
  (new QLabel(QStringLiteral("Use \"Enter\" Key to Separate the Phrases"), this))
      ->setGeometry(4, 244, 240, 16);
  (new QLabel(QStringLiteral("Display Every"), this))->setGeometry(4, 266, 80, 20);
  displayEveryBox_ = new QLineEdit(QStringLiteral("7"), this);
  displayEveryBox_->setObjectName(QStringLiteral("displayEveryBox"));
  displayEveryBox_->setGeometry(86, 266, 40, 20);
  // The validator admits only digits or an empty box; any further rule for the number is applied
  // on key release through the event filter.
  displayEveryBox_->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9]*"), displayEveryBox_));
  displayEveryBox_->installEventFilter(this);
  (new QLabel(QStringLiteral("Images"), this))->setGeometry(130, 266, 60, 20);
  shadowBox_ = new QCheckBox(QStringLiteral("Use Font Shadow"), this);
  shadowBox_->setObjectName(QStringLiteral("shadowBox"));
  shadowBox_->setGeometry(245, 220, 140, 20);
  shadowBox_->setChecked(true);
  // clicked fires only on a user click, not on setChecked, so showValues changing the box never
  // reaches toggleShadow; the swatch is shown only while the shadow is on.
  connect(shadowBox_, &QCheckBox::clicked, this, [this](bool on) {
    toggleShadow(project_, values());
    shadowColourSwatch_->setVisible(on);
  });
  shadowColourSwatch_ = new QLabel(this);
  shadowColourSwatch_->setObjectName(QStringLiteral("shadowColourSwatch"));
  shadowColourSwatch_->setToolTip(QStringLiteral("click to set color"));
  shadowColourSwatch_->setGeometry(390, 220, 30, 20);
  shadowColourSwatch_->setFrameStyle(QFrame::Box);
  shadowColourSwatch_->installEventFilter(this);
  showSwatchColour(shadowColourSwatch_, kBlack);
  makeButton(PictureButtonId::FontSetting, "Font Setting", this, 245, 250);
}

void TextEffectsPage::fillList(const std::vector<bool>& checked) {
  std::vector<std::string_view> names;
  for (const TextEffect& effect : kTextEffects) names.push_back(effect.listText);
  // BulkSelecting is raised only for the span of the refill, so every check change the fill causes
  // is made while it is set.
  project_.BulkSelecting = true;
  textEffectList_->fill(names, checked);
  project_.BulkSelecting = false;
}

void TextEffectsPage::selectAll(bool checked) {
  project_.BulkSelecting = true;
  textEffectList_->setAll(checked);
  project_.BulkSelecting = false;
  // Unlike fillList, a select-all is the user's edit, so after the bulk change the project is
  // marked modified once.
  project_.markModified();
}

OptionValues TextEffectsPage::values() const {
  OptionValues options;
  collect(options);
  return options;
}

// Phrases are kept with CRLF between them: the box's line ends are turned into \r\n here and back
// in showValues, e.g. "Hi\nBye" is stored as "Hi\r\nBye".
void TextEffectsPage::collect(OptionValues& c) const {
  c.textEffectChecks = textEffectList_->checks();
  c.phraseText =
      toStdString(phraseBox_->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
  c.displayEvery = toStdString(displayEveryBox_->text());
  c.useShadow = shadowBox_->isChecked();
  // The shadow colour lives in the project, not in a widget; the swatch only displays it.
  c.shadowColour = project_.ShadowColor;
}

void TextEffectsPage::showValues(const OptionValues& c) {
  showing_ = true;
  phraseBox_->setPlainText(
      toQString(c.phraseText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  displayEveryBox_->setText(toQString(c.displayEvery));
  // setChecked does not emit clicked, so the swatch's visibility is set here directly to match.
  shadowBox_->setChecked(c.useShadow);
  shadowColourSwatch_->setVisible(c.useShadow);
  showSwatchColour(shadowColourSwatch_, c.shadowColour);
  project_.BulkSelecting = true;
  textEffectList_->setChecks(c.textEffectChecks);
  project_.BulkSelecting = false;
  showing_ = false;
}

void TextEffectsPage::displayEveryKeyReleased(const QKeyEvent& key) {
  // The key's code as the box's rules know it: digits 48..57, keypad digits 96..105.
  int code = key.key() == Qt::Key_Backspace ? 8 : 0;
  if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) {
    // Example: keypad 5 gives 96 + 5 = 101 and the top-row 5 gives 48 + 5 = 53; any other key
    // stays 0, or 8 for Backspace.
    code = ((key.modifiers() & Qt::KeypadModifier) ? 96 : 48) + (key.key() - Qt::Key_0);
  }
  OptionValues options = values();
  editDisplayEvery(project_, options, code);
  // editDisplayEvery may rewrite options.displayEvery; the box is written only when that text
  // differs from what it already shows.
  if (displayEveryBox_->text() != toQString(options.displayEvery))
    displayEveryBox_->setText(toQString(options.displayEvery));
}

bool TextEffectsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == displayEveryBox_ && event->type() == QEvent::KeyRelease) {
    displayEveryKeyReleased(*static_cast<QKeyEvent*>(event));
    // Returning false lets the key release still reach the box itself.
    return false;
  }
  if (watched == shadowColourSwatch_ && event->type() == QEvent::MouseButtonRelease) {
    OptionValues options = values();
    // The box shows whatever colour chooseShadowColour left in options.shadowColour, changed or
    // not.
    chooseShadowColour(project_, options, prompts_, clock_);
    showSwatchColour(shadowColourSwatch_, options.shadowColour);
    // The release is consumed, so the label never handles it itself.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
