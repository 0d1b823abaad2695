#include "editor/window/text_effects_page.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "editor/window/effect_check_list.h"
#include "editor/window/widget_values.h"
#include "engine/text_effects/text_effect_table.h"
#include "editor/logic/text_effect_options.h"

TextEffectsPage::TextEffectsPage(QWidget* parent, DevoviVuvivProject& project, Prompts& prompts,
                                 FrameClock& clock, const ButtonMaker& makeButton,
                                 std::function<void(std::size_t index)> effectClicked)
    : QWidget(parent), project_(project), prompts_(prompts), clock_(clock) {
  (new QLabel(QStringLiteral("Font Effects"), this))->setGeometry(4, 2, 228, 18);
  FontList_ = new EffectCheckList(this);
  FontList_->setObjectName(QStringLiteral("FontList"));
  FontList_->setGeometry(4, 22, 228, 110);
  connect(FontList_, &QListWidget::itemClicked, this,
          [this, clicked = std::move(effectClicked)](QListWidgetItem* item) {
            clicked(static_cast<std::size_t>(FontList_->row(item)));
          });
  makeButton(PictureButtonId::SelectAllFontEffects, "Select All", this, 4, 136);
  makeButton(PictureButtonId::NoSelectFontEffects, "No Select", this, 120, 136);
  (new QLabel(QStringLiteral("Type Word Phrase to Display : (dynamic)"), this))
      ->setGeometry(4, 164, 240, 16);
  TxtPhrase_ = new QPlainTextEdit(this);
  TxtPhrase_->setObjectName(QStringLiteral("TxtPhrase"));
  TxtPhrase_->setGeometry(4, 182, 228, 60);
  connect(TxtPhrase_, &QPlainTextEdit::textChanged, this, [this] {
    if (showing_) return;
    txtPhraseChange(project_, values());
  });
  (new QLabel(QStringLiteral("Use \"Enter\" Key to Separate the Phrases"), this))
      ->setGeometry(4, 244, 240, 16);
  (new QLabel(QStringLiteral("Display Every"), this))->setGeometry(4, 266, 80, 20);
  TxtLoop_ = new QLineEdit(QStringLiteral("7"), this);
  TxtLoop_->setObjectName(QStringLiteral("TxtLoop"));
  TxtLoop_->setGeometry(86, 266, 40, 20);
  TxtLoop_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), TxtLoop_));
  TxtLoop_->installEventFilter(this);
  (new QLabel(QStringLiteral("Images"), this))->setGeometry(130, 266, 60, 20);
  ChkShadow_ = new QCheckBox(QStringLiteral("Use Font Shadow"), this);
  ChkShadow_->setObjectName(QStringLiteral("ChkShadow"));
  ChkShadow_->setGeometry(245, 220, 140, 20);
  ChkShadow_->setChecked(true);
  connect(ChkShadow_, &QCheckBox::clicked, this, [this](bool on) {
    chkShadowClick(project_, values());
    LblShadowColor_->setVisible(on);
  });
  LblShadowColor_ = new QLabel(this);
  LblShadowColor_->setObjectName(QStringLiteral("LblShadowColor"));
  LblShadowColor_->setToolTip(QStringLiteral("click to set color"));
  LblShadowColor_->setGeometry(390, 220, 30, 20);
  LblShadowColor_->setFrameStyle(QFrame::Box);
  LblShadowColor_->installEventFilter(this);
  showSwatchColour(LblShadowColor_, kBlack);
  makeButton(PictureButtonId::FontSetting, "Font Setting", this, 245, 250);
}

void TextEffectsPage::fillList(const std::vector<bool>& checked) {
  std::vector<std::string_view> names;
  for (const FontEffect& effect : kFontEffects) names.push_back(effect.listText);
  project_.BulkSelecting = true;
  FontList_->fill(names, checked);
  project_.BulkSelecting = false;
}

void TextEffectsPage::selectAll(bool checked) {
  project_.BulkSelecting = true;
  FontList_->setAll(checked);
  project_.BulkSelecting = false;
  project_.markModified();
}

OptionControls TextEffectsPage::values() const {
  OptionControls controls;
  collect(controls);
  return controls;
}

void TextEffectsPage::collect(OptionControls& c) const {
  c.FontList = FontList_->checks();
  c.TxtPhrase =
      toStdString(TxtPhrase_->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
  c.TxtLoop = toStdString(TxtLoop_->text());
  c.ChkShadow = ChkShadow_->isChecked();
  c.LblShadowColor = project_.ShadowColor;
}

void TextEffectsPage::showValues(const OptionControls& c) {
  showing_ = true;
  TxtPhrase_->setPlainText(
      toQString(c.TxtPhrase).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  TxtLoop_->setText(toQString(c.TxtLoop));
  ChkShadow_->setChecked(c.ChkShadow);
  LblShadowColor_->setVisible(c.ChkShadow);
  showSwatchColour(LblShadowColor_, c.LblShadowColor);
  project_.BulkSelecting = true;
  FontList_->setChecks(c.FontList);
  project_.BulkSelecting = false;
  showing_ = false;
}

void TextEffectsPage::displayEveryKeyReleased(const QKeyEvent& key) {
  // The key's code as the box's rules know it: digits 48..57, keypad digits 96..105.
  int code = key.key() == Qt::Key_Backspace ? 8 : 0;
  if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) {
    code = ((key.modifiers() & Qt::KeypadModifier) ? 96 : 48) + (key.key() - Qt::Key_0);
  }
  OptionControls controls = values();
  txtLoopKeyUp(project_, controls, code);
  if (TxtLoop_->text() != toQString(controls.TxtLoop))
    TxtLoop_->setText(toQString(controls.TxtLoop));
}

bool TextEffectsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtLoop_ && event->type() == QEvent::KeyRelease) {
    displayEveryKeyReleased(*static_cast<QKeyEvent*>(event));
    return false;
  }
  if (watched == LblShadowColor_ && event->type() == QEvent::MouseButtonRelease) {
    OptionControls controls = values();
    lblShadowColorClick(project_, controls, prompts_, clock_);
    showSwatchColour(LblShadowColor_, controls.LblShadowColor);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
