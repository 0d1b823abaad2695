#pragma once

// CreatePage: the last wizard page — the screen saver's title, the four output boxes and the
// progress bar of the build. It binds those widgets to the project model and the option values;
// the two ways of creating follow their rules in create_ways.h. The build itself is run by the
// window.

#include <QWidget>

#include "editor/logic/editor_project.h"
#include "editor/logic/wizard.h"
#include "model/option_values.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class PictureBox;

class CreatePage : public QWidget {
 public:
  CreatePage(QWidget* parent, EditorProject& project);

  void collect(OptionValues& options) const;
  void showValues(const OptionValues& options);
  void showProgress(const ProgressDisplay& progress);
  void focusTitle();

  PictureBox* progressGrey() const { return progressGrey_; }
  PictureBox* progressColour() const { return progressColour_; }
  QLabel* progressLabel() const { return progressLabel_; }

 private:
  EditorProject& project_;
  QLineEdit* titleBox_ = nullptr;
  QCheckBox* stretchBox_ = nullptr;
  QCheckBox* installModeBox_ = nullptr;
  QCheckBox* singleFileBox_ = nullptr;
  QCheckBox* allowExportBox_ = nullptr;
  PictureBox* progressGrey_ = nullptr;
  PictureBox* progressColour_ = nullptr;
  QLabel* progressLabel_ = nullptr;
};
