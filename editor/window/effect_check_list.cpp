/*
 * Moves check states between the list's items and plain vectors of bool, where entry i of a vector
 * stands for row i of the list. fill rebuilds the rows, checks reads every row, and setChecks and
 * setAll write states onto the rows already there.
 */
#include "editor/window/effect_check_list.h"

#include <algorithm>

void EffectCheckList::fill(const std::vector<std::string_view>& names,
                           const std::vector<bool>& checked) {
  clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto* item = new QListWidgetItem(
        QString::fromUtf8(names[i].data(), static_cast<qsizetype>(names[i].size())), this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A name past the end of `checked` starts checked: with four names and a three-entry vector,
    // the fourth row is ticked.
    item->setCheckState(i < checked.size() && !checked[i] ? Qt::Unchecked : Qt::Checked);
  }
}

std::vector<bool> EffectCheckList::checks() const {
  std::vector<bool> checked;
  for (int i = 0; i < count(); ++i) checked.push_back(item(i)->checkState() == Qt::Checked);
  return checked;
}

void EffectCheckList::setChecks(const std::vector<bool>& checks) {
  // Rows past the end of `checks` keep their state, and values past the last row are ignored.
  const int covered = std::min(count(), static_cast<int>(checks.size()));
  for (int i = 0; i < covered; ++i) {
    item(i)->setCheckState(checks[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
}

void EffectCheckList::setAll(bool checked) {
  for (int i = 0; i < count(); ++i) item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
