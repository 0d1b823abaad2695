/*
 * Builds the transitions wizard page and keeps the project's modified mark in step with user
 * edits. Each time row pairs a digit-only box with a vertical bar: typing goes through
 * TimeBox::typed, which chooses to wait, clear the box or move the bar, and any bar move rewrites
 * the box with the rule's text. showing_ guards bar moves the page makes itself, so only user
 * changes mark the project modified. collect and showValues move the widget state to and from
 * OptionValues.
 */
#include "editor/window/transitions_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include "editor/window/effect_check_list.h"
#include "editor/window/widget_values.h"
#include "engine/transitions/transition_table.h"

TransitionsPage::TransitionsPage(QWidget* parent, EditorProject& project,
                                 const ButtonMaker& makeButton,
                                 std::function<void(std::size_t row)> transitionClicked)
    : QWidget(parent), project_(project) {
  (new QLabel(QStringLiteral("Image Transition Effects :"), this))->setGeometry(4, 2, 228, 18);
  transitionList_ = new EffectCheckList(this);
  transitionList_->setObjectName(QStringLiteral("transitionList"));
  transitionList_->setGeometry(4, 22, 228, 180);
  connect(transitionList_, &QListWidget::itemClicked, this,
          [this, clicked = std::move(transitionClicked)](QListWidgetItem* item) {
            // fillList adds rows in the order of kTransitionEffects, so the row passed on is also
            // the transition's index into that table.
            clicked(static_cast<std::size_t>(transitionList_->row(item)));
          });
  makeButton(PictureButtonId::SelectAllTransitions, "Select All", this, 4, 206);
  makeButton(PictureButtonId::NoSelectTransitions, "No Select", this, 120, 206);

  // The lambdas made here keep a reference to the TimeBox passed in, so each rule object has to
  // live as long as the page.
  auto timeRow = [&](const char* label, int y, QLineEdit*& box, QScrollBar*& bar,
                     const TimeBox& rules, const char* unit, const char* boxName,
                     const char* barName) {
    (new QLabel(QString::fromUtf8(label), this))->setGeometry(245, y, 150, 20);
    box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(boxName));
    box->setGeometry(396, y, 40, 20);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
    bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(QString::fromUtf8(barName));
    bar->setGeometry(437, y, 14, 20);
    // The bar runs from 1 up to the rule's maximum.
    bar->setRange(1, rules.max());
    (new QLabel(QString::fromUtf8(unit), this))->setGeometry(455, y, 30, 20);
    // The lambdas take the new widget pointers by value, each fixed to this row's own box and bar.
    QLineEdit* edit = box;
    QScrollBar* scroll = bar;
    connect(box, &QLineEdit::textEdited, this,
            [this, edit, scroll, &rules] { timeEdited(edit, scroll, rules); });
    // Every bar move, by the user or by code, rewrites the box text; only moves made while
    // showing_ is clear mark the project modified.
    connect(bar, &QScrollBar::valueChanged, this, [this, edit, &rules](int value) {
      edit->setText(toQString(rules.textFor(value)));
      if (!showing_) project_.markModified();
    });
  };
  timeRow("Image Interval Time :", 214, intervalBox_, intervalBar_, kIntervalTimeBox, "Sec",
          "intervalBox", "intervalBar");
  timeRow("Image Transition Periods :", 238, periodBox_, periodBar_, kPeriodTimeBox, "%",
          "periodBox", "periodBar");
  // A page click on the period bar moves it by 50.
  periodBar_->setPageStep(50);
  (new QLabel(QStringLiteral("Image Display Order :"), this))->setGeometry(245, 262, 150, 20);
  sequenceButton_ = new QRadioButton(QStringLiteral("Sequence"), this);
  sequenceButton_->setObjectName(QStringLiteral("sequenceButton"));
  sequenceButton_->setGeometry(245, 282, 100, 20);
  randomButton_ = new QRadioButton(QStringLiteral("Random"), this);
  randomButton_->setObjectName(QStringLiteral("randomButton"));
  randomButton_->setGeometry(350, 282, 100, 20);
  // Random is the order shown until showValues sets the stored one.
  randomButton_->setChecked(true);
  // clicked fires only on user clicks, so the setChecked calls in showValues do not mark the
  // project modified.
  connect(sequenceButton_, &QRadioButton::clicked, this, [this] { project_.markModified(); });
  connect(randomButton_, &QRadioButton::clicked, this, [this] { project_.markModified(); });
}

void TransitionsPage::fillList(const std::vector<bool>& checked) {
  std::vector<std::string_view> names;
  for (const TransitionEffect& effect : kTransitionEffects) names.push_back(effect.listText);
  project_.BulkSelecting = true;
  transitionList_->fill(names, checked);
  project_.BulkSelecting = false;
}

void TransitionsPage::selectAll(bool checked) {
  project_.BulkSelecting = true;
  transitionList_->setAll(checked);
  project_.BulkSelecting = false;
  // Unlike fillList, a select-all is the user's edit, so the project is marked modified once after
  // the bulk change.
  project_.markModified();
}

void TransitionsPage::timeEdited(QLineEdit* box, QScrollBar* bar, const TimeBox& rules) {
  // Wait leaves the typed text as it is, ClearBox empties the box, and MoveBar sets the bar, whose
  // valueChanged handler then rewrites the box with rules.textFor.
  const TimeBox::Typed typed = rules.typed(toStdString(box->text()));
  switch (typed.edit) {
    case TimeBox::Edit::Wait:
      return;
    case TimeBox::Edit::ClearBox:
      box->clear();
      return;
    case TimeBox::Edit::MoveBar:
      // showing_ keeps the bar's handler from marking the project, so this edit is marked exactly
      // once, just below.
      showing_ = true;
      bar->setValue(typed.barValue);
      showing_ = false;
      project_.markModified();
      return;
  }
}

void TransitionsPage::collect(OptionValues& c) const {
  c.transitionChecks = transitionList_->checks();
  c.intervalSeconds = toStdString(intervalBox_->text());
  c.intervalScroll = intervalBar_->value();
  c.periodPercent = toStdString(periodBox_->text());
  c.periodScroll = periodBar_->value();
  c.sequenceOrder = sequenceButton_->isChecked();
  c.randomOrder = randomButton_->isChecked();
}

void TransitionsPage::showValues(const OptionValues& c) {
  showing_ = true;
  // Each bar is set before its box: the bar's valueChanged rewrites the box, so setting the box
  // second leaves the stored text in place.
  intervalBar_->setValue(c.intervalScroll);
  intervalBox_->setText(toQString(c.intervalSeconds));
  periodBar_->setValue(c.periodScroll);
  periodBox_->setText(toQString(c.periodPercent));
  sequenceButton_->setChecked(c.sequenceOrder);
  randomButton_->setChecked(c.randomOrder);
  project_.BulkSelecting = true;
  transitionList_->setChecks(c.transitionChecks);
  project_.BulkSelecting = false;
  showing_ = false;
}

std::string TransitionsPage::periodText() const {
  return toStdString(periodBox_->text());
}
