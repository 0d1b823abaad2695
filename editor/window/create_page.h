#pragma once

// CreatePage: the last wizard page — the screen saver's title, the four output boxes and the
// progress bar of the build. It binds those widgets to the project model and the option values;
// the two ways of creating follow their rules in create_ways.h. The build itself is run by the
// window.

#include <QWidget>

#include "model/screen_saver_project.h"
#include "model/option_values.h"
#include "editor/logic/wizard.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class PictureBox;

class CreatePage : public QWidget {
 public:
  CreatePage(QWidget* parent, DevoviVuvivProject& project);

  void collect(OptionControls& controls) const;
  void showValues(const OptionControls& controls);
  void showProgress(const ProgressDisplay& progress);
  void focusTitle();

  PictureBox* progressGrey() const { return ImgProgressGrey_; }
  PictureBox* progressColour() const { return ImgProgressColor_; }
  QLabel* progressLabel() const { return LblProgressBar_; }

 private:
  DevoviVuvivProject& project_;
  QLineEdit* TxtSSName_ = nullptr;
  QCheckBox* ChkStretch_ = nullptr;
  QCheckBox* ChkSetup_ = nullptr;
  QCheckBox* ChkExe_ = nullptr;
  QCheckBox* ChkExport_ = nullptr;
  PictureBox* ImgProgressGrey_ = nullptr;
  PictureBox* ImgProgressColor_ = nullptr;
  QLabel* LblProgressBar_ = nullptr;
};
