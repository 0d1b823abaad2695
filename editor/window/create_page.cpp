#include "editor/window/create_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

#include "editor/logic/create_ways.h"
#include "editor/window/widget_values.h"
#include "editor/window/picture_box.h"
#include "editor/logic/skin_layout.h"

CreatePage::CreatePage(QWidget* parent, DevoviVuvivProject& project)
    : QWidget(parent), project_(project) {
  (new QLabel(QStringLiteral("Screen Saver Title"), this))->setGeometry(10, 10, 200, 18);
  TxtSSName_ = new QLineEdit(this);
  TxtSSName_->setObjectName(QStringLiteral("TxtSSName"));
  TxtSSName_->setGeometry(10, 30, 300, 22);
  auto check = [&](const char* text, const char* name, int y) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(10, y, 480, 20);
    connect(box, &QCheckBox::clicked, this, [this] { project_.markModified(); });
    return box;
  };
  ChkStretch_ =
      check("Enlarge image to fit screen if resolution is bigger than the size of the image",
            "ChkStretch", 64);
  ChkSetup_ = check("Install it as current Windows screen saver (Don't package image or music)",
                    "ChkSetup", 90);
  ChkExe_ =
      check("Create single EXE or SCR file which can be installed to other PC", "ChkExe", 116);
  ChkExe_->setChecked(true);
  ChkExport_ = check("No image or music export of the created screen saver", "ChkExport", 142);
  ChkExport_->hide();
  connect(ChkSetup_, &QCheckBox::clicked, this,
          [this](bool on) { ChkExe_->setChecked(chkSetupClick(project_, on).singleFile); });
  connect(ChkExe_, &QCheckBox::clicked, this,
          [this](bool on) { ChkSetup_->setChecked(chkExeClick(project_, on).install); });
  (new QLabel(QStringLiteral("Create the Screen Saver"), this))
      ->setGeometry(twipsToPixels(1785), 230, 300, 20);
  const SkinRect bar = skin_layout::kProgressBar;
  ImgProgressGrey_ =
      new PictureBox(QStringLiteral("ImgProgressGrey"), this, PictureBox::Fit::Stretch);
  ImgProgressGrey_->setGeometry(bar.x, bar.y, bar.width, bar.height);
  ImgProgressColor_ =
      new PictureBox(QStringLiteral("ImgProgressColor"), this, PictureBox::Fit::Stretch);
  ImgProgressColor_->setGeometry(bar.x, bar.y, 0, bar.height);
  LblProgressBar_ = new QLabel(QStringLiteral("Progress"), this);
  LblProgressBar_->setObjectName(QStringLiteral("LblProgressBar"));
  LblProgressBar_->setGeometry(twipsToPixels(1785), twipsToPixels(3945) + twipsToPixels(270) + 2,
                               twipsToPixels(4530), 18);
  LblProgressBar_->setAlignment(Qt::AlignCenter);
}

void CreatePage::collect(OptionControls& c) const {
  c.TxtSSName = toStdString(TxtSSName_->text());
  c.ChkStretch = ChkStretch_->isChecked();
  c.ChkSetup = ChkSetup_->isChecked();
  c.ChkExe = ChkExe_->isChecked();
  c.ChkExport = ChkExport_->isChecked();
}

void CreatePage::showValues(const OptionControls& c) {
  ChkStretch_->setChecked(c.ChkStretch);
  ChkSetup_->setChecked(c.ChkSetup);
  ChkExe_->setChecked(c.ChkExe);
  ChkExport_->setChecked(c.ChkExport);
}

void CreatePage::showProgress(const ProgressDisplay& progress) {
  ImgProgressColor_->resize(
      static_cast<int>(std::lround(ImgProgressGrey_->width() * progress.fraction())),
      ImgProgressGrey_->height());
  LblProgressBar_->setText(toQString(progress.label()));
}

void CreatePage::focusTitle() {
  TxtSSName_->setFocus();
}
