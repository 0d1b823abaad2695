/*
 * Builds the wizard's last page at fixed pixel positions: the title box, four option check boxes,
 * and a grey progress bar with a coloured bar laid over it. Any user click on a box marks the
 * project modified. The install-mode and single-file boxes keep each other consistent through
 * chooseInstallMode and chooseSingleFile. collect and showValues move these widget states to and
 * from OptionValues, and showProgress resizes the coloured bar.
 */
#include "editor/window/create_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

#include "editor/logic/create_ways.h"
#include "editor/logic/skin_layout.h"
#include "editor/window/picture_box.h"
#include "editor/window/widget_values.h"

CreatePage::CreatePage(QWidget* parent, EditorProject& project)
    : QWidget(parent), project_(project) {
  (new QLabel(QStringLiteral("Screen Saver Title"), this))->setGeometry(10, 10, 200, 18);
  titleBox_ = new QLineEdit(this);
  titleBox_->setObjectName(QStringLiteral("titleBox"));
  titleBox_->setGeometry(10, 30, 300, 22);
  // Every box made here marks the project modified on clicked. Qt emits that signal only for user
  // clicks, not for setChecked, so showValues can load values without marking a change.
  auto check = [&](const char* text, const char* name, int y) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(10, y, 480, 20);
    connect(box, &QCheckBox::clicked, this, [this] { project_.markModified(); });
    return box;
  };
  stretchBox_ =
      check("Enlarge image to fit screen if resolution is bigger than the size of the image",
            "stretchBox", 64);
  installModeBox_ =
      check("Install it as the current screen saver (pictures and music are not packed)",
            "installModeBox", 90);
  singleFileBox_ =
      check("Create a single screen-saver file that can be installed on other computers",
            "singleFileBox", 116);
  // Single-file output is checked by default.
  singleFileBox_->setChecked(true);
  allowExportBox_ =
      check("No image or music export of the created screen saver", "allowExportBox", 142);
  // The box is hidden, but collect and showValues still read and write it.
  allowExportBox_->hide();
  // The two boxes update each other through setChecked, which does not emit clicked, so the pair
  // cannot trigger each other in a loop.
  connect(installModeBox_, &QCheckBox::clicked, this, [this](bool on) {
    singleFileBox_->setChecked(chooseInstallMode(project_, on).singleFile);
  });
  connect(singleFileBox_, &QCheckBox::clicked, this,
          [this](bool on) { installModeBox_->setChecked(chooseSingleFile(project_, on).install); });
  (new QLabel(QStringLiteral("Create the Screen Saver"), this))->setGeometry(119, 230, 300, 20);
  const SkinRect bar = skin_layout::kProgressBar;
  progressGrey_ = new PictureBox(QStringLiteral("progressGrey"), this, PictureBox::Fit::Stretch);
  progressGrey_->setGeometry(bar.x, bar.y, bar.width, bar.height);
  progressColour_ =
      new PictureBox(QStringLiteral("progressColour"), this, PictureBox::Fit::Stretch);
  // The coloured bar starts 0 pixels wide over the full-width grey bar.
  progressColour_->setGeometry(bar.x, bar.y, 0, bar.height);
  progressLabel_ = new QLabel(QStringLiteral("Progress"), this);
  progressLabel_->setObjectName(QStringLiteral("progressLabel"));
  progressLabel_->setGeometry(119, 263 + 18 + 2, 302, 18);
  progressLabel_->setAlignment(Qt::AlignCenter);
}

// Only the title and the four boxes are written. All other fields of the OptionValues are left
// untouched.
void CreatePage::collect(OptionValues& c) const {
  c.title = toStdString(titleBox_->text());
  c.stretchImages = stretchBox_->isChecked();
  c.installMode = installModeBox_->isChecked();
  c.singleFile = singleFileBox_->isChecked();
  c.allowExport = allowExportBox_->isChecked();
}

// The title box is not restored here; it keeps whatever text it already has.
void CreatePage::showValues(const OptionValues& c) {
  stretchBox_->setChecked(c.stretchImages);
  installModeBox_->setChecked(c.installMode);
  singleFileBox_->setChecked(c.singleFile);
  allowExportBox_->setChecked(c.allowExport);
}

void CreatePage::showProgress(const ProgressDisplay& progress) {
  // Width is the grey bar's width times the fraction, rounded to the nearest pixel. For example, a
  // 300-pixel bar at fraction 0.25 gives 75.
  progressColour_->resize(
      static_cast<int>(std::lround(progressGrey_->width() * progress.fraction())),
      progressGrey_->height());
  progressLabel_->setText(toQString(progress.label()));
}

void CreatePage::focusTitle() {
  titleBox_->setFocus();
}
