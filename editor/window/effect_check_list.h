#pragma once

// EffectCheckList: a list of effect names, each with a check box (the transition list and the
// text-effect list). It shows and reads the check states as plain values; what a click or a
// check means is decided by the page that owns it.

#include <QListWidget>

#include <string_view>
#include <vector>

class EffectCheckList : public QListWidget {
 public:
  using QListWidget::QListWidget;

  // Replaces the entries with `names`, each checked unless `checked` covers it and says not.
  void fill(const std::vector<std::string_view>& names, const std::vector<bool>& checked);
  std::vector<bool> checks() const;
  // Sets the check state of the entries that `checks` covers.
  void setChecks(const std::vector<bool>& checks);
  void setAll(bool checked);
};
