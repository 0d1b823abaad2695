/*
 * Builds the installer dialog and its progress bar, and drives one installation from them. Each of
 * the three text buttons does one of two things, chosen by the caption that showPage1, showPage2
 * and install set. Page 1 takes the target path, checks it with checkTargetPath on Next and stores
 * it in the shared state; on page 2, Begin passes the launcher choices to Install, with a
 * DialogObserver that feeds the bar and the percentage label. The dialog and the backdrop share
 * SetupState: InstallDone decides whether a close must be confirmed, and browsing and unloading
 * keep the backdrop's timer from raising the dialog over a prompt.
 */
#include "setup/installer_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "common/product.h"
#include "common/text_button.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"
#include "platform/system/system_paths.h"
#include "setup/installer.h"
#include "setup/product_picture.h"

namespace {

const QColor kBack(0, 192, 192);        // &H00C0C000
const QColor kYellow(255, 255, 0);      // &H0000FFFF
const QColor kButtonText(0, 0, 192);    // &H00C00000
const QColor kProgressBlue(0, 0, 255);  // &H00FF0000

constexpr int kWidth = 440;
constexpr int kHeight = 132;
const QRect kPathPlace(20, 48, 336, 24);

QString qt(const std::string& text) {
  return QString::fromStdString(text);
}

QFont tahoma(double points, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Reports the installation's progress on the dialog and keeps the windows alive meanwhile.
class DialogObserver : public InstallObserver {
 public:
  // Holds a reference to the dialog's abandon_ flag, so Install sees a close made during the
  // installation at its next check.
  DialogObserver(FrameClock& clock, ProgressBox& bar, QLabel& percent, const bool& abandon)
      : clock_(clock), bar_(bar), percent_(percent), abandon_(abandon) {}
  void setProgress(float percent) override {
    bar_.setPercent(percent);
    // A NaN percent shows as 0%, and the label drops the fraction, so 99.9 shows as 99%.
    const float shown = std::isnan(percent) ? 0.0F : percent;
    percent_.setText(QString::number(static_cast<int>(shown)) + QStringLiteral("%"));
    // Running events after each step keeps the windows painted and lets a close reach closeEvent
    // while Install is running.
    clock_.letPendingEventsRun();
  }
  // Report lines are dropped; the dialog shows only the percentage.
  void report(const std::string&) override {}
  void letEventsRun() override { clock_.letPendingEventsRun(); }
  bool abandoned() const override { return abandon_; }

 private:
  FrameClock& clock_;
  ProgressBox& bar_;
  QLabel& percent_;
  const bool& abandon_;
};

}  // namespace

// The default target is a folder named after the product under the home folder, already ending in
// '/'.
std::string defaultTargetFolder(const SystemPaths& paths) {
  return paths.homeFolder() + kProductName + "/";
}

// True only for Yes; any other answer keeps the installation going.
bool confirmAbort(Prompts& prompts) {
  return prompts.message({"Are you sure you want to abort the installation?", kSetupTitle,
                          MessageIcon::Information, MessageButtons::YesNo}) == Answer::Yes;
}

// ---------------------------------------------------------------------------------------------
// The progress bar

ProgressBox::ProgressBox(QWidget* parent) : QWidget(parent) {
  // Strong focus lets showPage2 move the focus off the hidden path box onto the bar.
  setFocusPolicy(Qt::StrongFocus);
}

// The path replaces the bar until the next setPercent or fill.
void ProgressBox::showPath(const QString& path) {
  path_ = path;
  showingPath_ = true;
  full_ = false;
  update();
}

void ProgressBox::setPercent(float percent) {
  // 150 becomes 100 and -5 becomes 0.
  percent_ = std::isnan(percent) ? 0.0F : std::clamp(percent, 0.0F, 100.0F);
  showingPath_ = false;
  update();
}

void ProgressBox::fill() {
  percent_ = 100;
  showingPath_ = false;
  full_ = true;
  update();
}

// With a 336-pixel bar the inner width is 334, so 50% fills 167 pixels; a full bar covers the
// whole width, border included.
int ProgressBox::filledWidth() const {
  if (showingPath_) return 0;
  if (full_) return width();
  // The progress unit is a hundredth of the inner width.
  return static_cast<int>(std::lround(percent_ * (width() - 2) / 100.0F));
}

void ProgressBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A full bar is blue from edge to edge; otherwise it is white, with the path text or the blue
  // part inside the 1-pixel border.
  painter.fillRect(rect(), full_ ? kProgressBlue : Qt::white);
  if (showingPath_) {
    painter.setPen(Qt::black);
    painter.setFont(font());
    painter.drawText(QRect(1, 0, width() - 1, std::min(20, height())),
                     Qt::AlignLeft | Qt::AlignVCenter, path_);
  } else if (!full_) {
    painter.fillRect(QRect(1, 1, filledWidth(), height() - 2), kProgressBlue);
  }
  // The grey border is drawn last, over the fill.
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------------------------
// The dialog

InstallerDialog::InstallerDialog(SetupServices& services, SetupState& state, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      services_(services),
      state_(state) {
  setObjectName(QStringLiteral("InstallerDialog"));
  setWindowTitle(qt(std::string(kProductName) + " install program"));
  setFixedSize(kWidth, kHeight);
  setWindowIcon(QIcon(productPicture()));
  setFont(tahoma(9, false));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBack);
  setPalette(palette);

  QPalette yellow = palette;
  yellow.setColor(QPalette::WindowText, kYellow);
  targetPathLabel_ = new QLabel(QStringLiteral("Target Path:"), this);
  targetPathLabel_->setFont(tahoma(9, true));
  targetPathLabel_->setPalette(yellow);
  targetPathLabel_->setGeometry(20, 24, 200, 20);
  targetPathBox_ = new QLineEdit(qt(defaultTargetFolder(services_.paths)), this);
  targetPathBox_->setObjectName(QStringLiteral("targetPathBox"));
  // The path box and the progress bar share one place; each page shows only one of them.
  targetPathBox_->setGeometry(kPathPlace);

  desktopLinkBox_ = new QCheckBox(QStringLiteral("Create shortcut to desktop"), this);
  menuLinkBox_ = new QCheckBox(QStringLiteral("Create shortcut to start menu"), this);
  int top = 4;
  // The two check boxes sit at the top, 21 pixels apart, and start checked, as InstallChoices
  // does.
  for (QCheckBox* box : {desktopLinkBox_, menuLinkBox_}) {
    box->setFont(tahoma(9, true));
    box->setPalette(yellow);
    box->setChecked(true);
    box->setGeometry(18, top, 300, 20);
    top += 21;
  }
  progressBox_ = new ProgressBox(this);
  progressBox_->setObjectName(QStringLiteral("progressBox"));
  progressBox_->setGeometry(kPathPlace);
  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusLabel_->setFont(tahoma(9, true));
  statusLabel_->setPalette(yellow);
  // The percentage label sits 8 pixels right of the bar, at the same height.
  statusLabel_->setGeometry(kPathPlace.right() + 8, kPathPlace.top(), 70, kPathPlace.height());

  const QFont buttonFont = tahoma(10.5, true);
  // The click handlers below compare these captions exactly, spaces included, so the captions here
  // and those set in showPage1, showPage2 and install must keep matching them.
  const char* captions[] = {"Browse", " Next ", " Exit "};
  const int lefts[] = {24, 262, 352};
  for (int i = 0; i < 3; ++i) {
    auto* button = new TextButton(QString::fromLatin1(captions[i]), buttonFont, kButtonText, this);
    button->setObjectName(QStringLiteral("captionButton%1").arg(i));
    button->placeLabelAt(QPoint(lefts[i], 92));
    captionButtons_[static_cast<std::size_t>(i)] = button;
  }
  // Browse on page 1, Back on page 2.
  connect(captionButtons_[0], &TextButton::clicked, this, [this] {
    if (captionButtons_[0]->text() == QStringLiteral("Browse")) {
      browse();
    } else {
      showPage1();
    }
  });
  // Next on page 1, Begin on page 2.
  connect(captionButtons_[1], &TextButton::clicked, this, [this] {
    if (captionButtons_[1]->text() == QStringLiteral(" Next ")) {
      next();
    } else {
      install();
    }
  });
  // Finish after a successful installation; otherwise Exit, which goes through closeEvent and its
  // confirmation.
  connect(captionButtons_[2], &TextButton::clicked, this, [this] {
    if (captionButtons_[2]->text() == QStringLiteral("Finish")) {
      finish();
    } else {
      close();
    }
  });

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centred across the screen, its top at 65% of the screen height, below the presentation.
    move(area.left() + (area.width() - kWidth) / 2,
         area.top() + static_cast<int>(area.height() * 0.65));
  }
  showPage1();
}

void InstallerDialog::showPage1() {
  page_ = 1;
  desktopLinkBox_->hide();
  menuLinkBox_->hide();
  progressBox_->hide();
  statusLabel_->hide();
  targetPathLabel_->show();
  targetPathBox_->show();
  captionButtons_[0]->setText(QStringLiteral("Browse"));
  captionButtons_[1]->setText(QStringLiteral(" Next "));
}

void InstallerDialog::showPage2(const std::string& path) {
  page_ = 2;
  desktopLinkBox_->show();
  menuLinkBox_->show();
  progressBox_->show();
  statusLabel_->show();
  targetPathLabel_->hide();
  targetPathBox_->hide();
  captionButtons_[0]->setText(QStringLiteral(" Back "));
  captionButtons_[1]->setText(QStringLiteral(" Begin "));
  progressBox_->setFocus();
  services_.clock.letPendingEventsRun();
  // The bar shows the accepted path until the installation reports progress.
  progressBox_->showPath(qt(path));
}

void InstallerDialog::browse() {
  // browsing keeps the backdrop's timer from raising the dialog over the folder prompt.
  state_.browsing = true;
  const std::optional<std::string> chosen = services_.prompts.browseFolder(
      {"Please select a target path for " + std::string(kProductName) + " to install",
       state_.SourceDir});
  // A cancelled or empty choice leaves the typed path as it was.
  if (!chosen || chosen->empty()) {
    state_.browsing = false;
    return;
  }
  std::string path = *chosen;
  if (path.back() != '/') path += '/';
  // Choosing /opt puts /opt/ followed by the product name and '/' in the box.
  targetPathBox_->setText(qt(path + kProductName + "/"));
  state_.browsing = false;
}

void InstallerDialog::next() {
  // The text gets its trailing '/' before the check, and is stored that way as the target.
  const std::string path = targetPathOf(targetPathBox_->text().toStdString());
  switch (checkTargetPath(path, state_.SourceDir)) {
    case TargetPathCheck::SameAsSource:
      services_.prompts.message(
          {kSameAsSourceMessage, "Information", MessageIcon::Information, MessageButtons::Ok});
      return;
    case TargetPathCheck::Wrong:
      services_.prompts.message(
          {kWrongPathMessage, "Error", MessageIcon::Information, MessageButtons::Ok});
      return;
    case TargetPathCheck::Accepted:
      break;
  }
  state_.TargetDir = path;
  showPage2(path);
}

void InstallerDialog::install() {
  // Guards against a second Begin while events run inside Install.
  if (installing_) return;
  // An existing installation is offered for replacement; otherwise any other files are named in
  // the question, joined by commas, such as "a.txt, notes".
  const std::string existing = existingInstallation(state_.TargetDir);
  if (!existing.empty()) {
    const Answer answer =
        services_.prompts.message({productTitle() + " is already installed in \"" + existing +
                                       "\".\nDo you want to replace it?",
                                   "Information", MessageIcon::Warning, MessageButtons::YesNo});
    if (answer != Answer::Yes) return;
  } else if (const std::vector<std::string> others = otherFilesIn(state_.TargetDir);
             !others.empty()) {
    std::string names;
    for (const std::string& name : others) names += (names.empty() ? "" : ", ") + name;
    const Answer answer = services_.prompts.message(
        {"The folder \"" + state_.TargetDir + "\" is not empty: it holds " + names +
             ".\nInstall into it anyway? None of these files will be replaced.",
         "Information", MessageIcon::Warning, MessageButtons::YesNo});
    if (answer != Answer::Yes) return;
  }
  installing_ = true;
  abandon_ = false;
  // The buttons stay hidden during the whole installation, so no click can change the page or
  // start another run; a close still arrives through closeEvent.
  captionButtons_[2]->hide();
  captionButtons_[0]->hide();
  captionButtons_[1]->hide();
  DialogObserver observer(services_.clock, *progressBox_, *statusLabel_, abandon_);
  const InstallOutcome outcome = Install(
      services_.paths,
      {state_.SourceDir, state_.TargetDir, desktopLinkBox_->isChecked(), menuLinkBox_->isChecked()},
      observer);
  installing_ = false;
  if (abandon_) return;  // the windows are on their way out
  // On failure the bar and the label are reset and all three buttons come back, so the user can go
  // Back or try Begin again.
  if (!outcome.status) {
    progressBox_->setPercent(0);
    statusLabel_->setText(QString());
    services_.prompts.message(
        {outcome.status.message(), "Error", MessageIcon::Information, MessageButtons::Ok});
    captionButtons_[0]->show();
    captionButtons_[1]->show();
    captionButtons_[2]->show();
    return;
  }
  progressBox_->fill();
  captionButtons_[2]->setText(QStringLiteral("Finish"));
  captionButtons_[2]->show();
  // InstallDone lets Finish and any close pass without the abort question, and stops the
  // backdrop's timer work.
  state_.InstallDone = true;
  statusLabel_->setText(QStringLiteral("Installation complete !"));
  statusLabel_->adjustSize();
  // The text is wider than the percentage place: it goes under the bar.
  statusLabel_->move(kPathPlace.left(), kPathPlace.bottom() + 4);
}

void InstallerDialog::finish() {
  state_.InstallDone = true;
  // With InstallDone set, the backdrop and then this dialog close without asking.
  if (QWidget* owner = parentWidget()) owner->close();
  close();
  if (services_.endProgram) services_.endProgram();
}

void InstallerDialog::closeEvent(QCloseEvent* event) {
  // unloading keeps the backdrop's timer from raising this dialog over the confirmation.
  state_.unloading = true;
  if (state_.InstallDone) {
    state_.unloading = false;
    event->accept();
    return;
  }
  const bool abort = confirmAbort(services_.prompts);
  state_.unloading = false;
  if (!abort) {
    event->ignore();
    return;
  }
  event->accept();
  state_.InstallDone = true;
  // DialogObserver reports this flag, so an Install running beneath this call stops and undoes its
  // work, and install() then returns without touching the windows.
  abandon_ = true;
  // The backdrop closes too; the InstallDone set above lets it close without asking again.
  if (QWidget* owner = parentWidget()) owner->close();
  if (services_.endProgram) services_.endProgram();
}
