#include "editor/window/editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

#include <algorithm>

#include "builder/build_context.h"
#include "builder/build_screen_saver.h"
#include "editor/logic/background_panel.h"
#include "editor/logic/caption_panel.h"
#include "editor/logic/editor_session.h"
#include "editor/window/media_list_box.h"
#include "formats/record_file.h"
#include "editor/window/widget_values.h"
#include "editor/logic/text_effect_options.h"
#include "engine/mask_shapes.h"
#include "editor/window/preview_widget.h"
#include "editor/logic/project_commands.h"
#include "editor/logic/control_scale.h"
#include "editor/window/picture_box.h"
#include "editor/window/picture_button.h"
#include "editor/logic/skin_layout.h"
#include "platform/media/qt_media_control.h"
#include "platform/raster/picture_file.h"

namespace {

QPixmap opacityPixmap(const OpacityMap& map) {
  QImage image(map.width, map.height, QImage::Format_RGB32);
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      const int v = map.at(x, y);
      image.setPixel(x, y, qRgb(v, v, v));
    }
  }
  return QPixmap::fromImage(image);
}

// Accepts a text only while its UTF-8 form fits `maxBytes`: what a text record can keep.
class Utf8LengthValidator : public QValidator {
 public:
  Utf8LengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
  State validate(QString& input, int& /*position*/) const override {
    return input.toUtf8().size() <= maxBytes_ ? Acceptable : Invalid;
  }

 private:
  int maxBytes_;
};

}  // namespace

FrmMain::FrmMain(EditorServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      prompts_(services_.prompts),
      effects_{surfaces_, services_.clock, services_.random},
      composer_(project_, surfaces_, services_.clock),
      progress_(services_.clock),
      store_(KeyValueStore::of(services_.paths)),
      integration_(services_.paths, store_, ScreenSaverIntegration::detectXScreensaver()) {
  setObjectName(QStringLiteral("FrmMain"));
  setWindowTitle(QString::fromUtf8(kWindowCaption));
  setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
  setFixedSize(520, 440);
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  setAutoFillBackground(true);
  QPalette back = palette();
  back.setColor(QPalette::Window, toQColor(kWindowColour));
  setPalette(back);

  wizard_ = std::make_unique<Wizard>(project_, controls_, prompts_, progress_);
  mediaList_ = std::make_unique<MediaList>(project_, prompts_, composer_, surfaces_, maskPanel_,
                                           services_.clock, static_cast<MediaListView&>(*this));
  transitions_ = std::make_unique<TransitionPreview>(project_, composer_, effects_);
  fontEffects_ = std::make_unique<FontEffectPreview>(project_, effects_);

  shell_ = std::make_unique<WindowShell>(
      *this, settings_, static_cast<ShellHost&>(*this),
      ShellServices{prompts_, services_.clock, services_.paths,
                    services_.opener != nullptr ? *services_.opener : desktopOpener_,
                    kProductVersion},
      [this](int index) { runCommand(index); });
  const ButtonMaker buttonMaker = [this](PictureButtonId id, const char* label, QWidget* page,
                                         int x,
                                         int y) { return makeButton(id, label, page, x, y); };
  Frame1_[0] = new QWidget(this);
  textEffectsPage_ = new TextEffectsPage(this, project_, prompts_, services_.clock, buttonMaker,
                                         [this](std::size_t index) {
                                           fontEffects_->click(index);
                                           refreshPreview();
                                         });
  Frame1_[1] = textEffectsPage_;
  transitionsPage_ = new TransitionsPage(this, project_, buttonMaker, [this](std::size_t row) {
    transitions_->click(row);
    refreshPreview();
  });
  Frame1_[2] = transitionsPage_;
  createPage_ = new CreatePage(this, project_);
  Frame1_[3] = createPage_;
  for (int i = 0; i < 4; ++i) {
    Frame1_[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    Frame1_[i]->setGeometry(twipsToPixels(165), twipsToPixels(750), twipsToPixels(7410),
                            twipsToPixels(4575));
  }
  buildMediaPage(Frame1_[0]);
  // The build's hidden button, which runs nothing, sits on the last page.
  auto* hidden = new PictureButton(indexOf(PictureButtonId::Unused), QString(), createPage_);
  hidden->hide();
  shell_->buttons().add(hidden);
  Picbtn_[static_cast<std::size_t>(indexOf(PictureButtonId::Unused))] = hidden;
  buildPreviewArea();
  buildCommandBar();

  // The design values of the option controls: the model's defaults.
  OptionControls design;
  DevoviVuvivProject defaults;
  defaults.ApplyOptions(design);
  design.TxtPhrase = kDefaultPhraseText;
  showControls(design);

  Timer1_ = new QTimer(this);
  Timer1_->setInterval(200);
  connect(Timer1_, &QTimer::timeout, this, [this] { captionTimerTick(); });

  SkinnedControls skinned{P2_,
                          createPage_->progressGrey(),
                          createPage_->progressColour(),
                          createPage_->progressLabel(),
                          textEffectsPage_->phraseBox(),
                          {}};
  for (QWidget* page : Frame1_) skinned.menuAreas.push_back(page);
  for (QWidget* panel : FraContainer_) skinned.menuAreas.push_back(panel);
  skinned.menuAreas.push_back(mediaLabel_);
  skinned.menuAreas.push_back(P2_);
  skinned.menuAreas.push_back(PicContainer_);
  shell_->bind(skinned);
  showStep();
}

FrmMain::~FrmMain() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

PictureButton* FrmMain::makeButton(PictureButtonId id, const char* label, QWidget* parent, int x,
                                   int y) {
  auto* button = new PictureButton(indexOf(id), QString::fromUtf8(label), parent);
  const skin_layout::ButtonSize size = skin_layout::buttonSize(id);
  button->setGeometry(x, y, size.width, size.height);
  shell_->buttons().add(button);
  Picbtn_[static_cast<std::size_t>(indexOf(id))] = button;
  return button;
}

PictureButton* FrmMain::button(PictureButtonId id) const {
  return Picbtn_[static_cast<std::size_t>(indexOf(id))];
}

void FrmMain::buildPreviewArea() {
  P2_ = new PictureBox(QStringLiteral("P2"), this);
  const SkinRect frame = skin_layout::kPreviewFrame;
  P2_->setGeometry(frame.x, frame.y, frame.width, frame.height);
  PicContainer_ = new PreviewWidget(surfaces_, P2_);
  PicContainer_->move(skin_layout::kPreviewInsetX, skin_layout::kPreviewInsetY);
}

void FrmMain::buildCommandBar() {
  const int y = twipsToPixels(5520);
  makeButton(PictureButtonId::Back, "Back", this, twipsToPixels(4245), y);
  makeButton(PictureButtonId::About, "About", this, twipsToPixels(4245), y);
  makeButton(PictureButtonId::Next, "Next", this, twipsToPixels(5265), y);
  makeButton(PictureButtonId::Create, "Create", this, twipsToPixels(5265), y);
  makeButton(PictureButtonId::Exit, "Exit", this, twipsToPixels(6285), y);
}

void FrmMain::buildMediaPage(QWidget* page) {
  mediaLabel_ = new QLabel(QString::fromUtf8(kMediaLabelDefault), page);
  mediaLabel_->setObjectName(QStringLiteral("Label1_0"));
  mediaLabel_->setGeometry(4, 2, 228, 18);
  auto* list = new MediaListBox(page);
  ImgList_ = list;
  ImgList_->setObjectName(QStringLiteral("ImgList"));
  ImgList_->setGeometry(4, 22, 228, 130);
  ImgList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->settled = [this] { mediaSelectionChanged(); };
  list->quiet = [this] { return syncingList_; };

  const char* row1[] = {"Image", "Music", "Delete", "Clear"};
  for (int i = 0; i < 4; ++i) {
    makeButton(static_cast<PictureButtonId>(indexOf(PictureButtonId::Image) + i), row1[i], page,
               4 + 57 * i, 158);
  }
  const char* row2[] = {"Background", "Caption", "Mask"};
  for (int i = 0; i < 3; ++i) {
    makeButton(static_cast<PictureButtonId>(indexOf(PictureButtonId::Background) + i), row2[i],
               page, 4 + 76 * i, 186);
  }
  makeButton(PictureButtonId::OpenProject, "Open Project", page, 4, 214);
  makeButton(PictureButtonId::SaveProject, "Save Project", page, 120, 214);

  LblImgSize_ = new QLabel(QString::fromUtf8(kPictureInfoDefault), page);
  LblImgSize_->setObjectName(QStringLiteral("LblImgSize"));
  LblImgSize_->setGeometry(241, 212, 240, 16);
  LblImgSize_->setAlignment(Qt::AlignCenter);

  for (int i = 0; i < 3; ++i) {
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("FraContainer%1").arg(i));
    panel->setGeometry(238, 230, 254, 75);
    panel->hide();
    FraContainer_[static_cast<std::size_t>(i)] = panel;
  }
  buildBackgroundPanel(FraContainer_[0]);
  buildCaptionPanel(FraContainer_[1]);
  buildMaskPanel(FraContainer_[2]);
}

void FrmMain::buildBackgroundPanel(QWidget* panel) {
  (new QLabel(QStringLiteral("Background :"), panel))->setGeometry(2, 2, 90, 16);
  PicBackGround_ = new QLabel(panel);
  PicBackGround_->setObjectName(QStringLiteral("PicBackGround"));
  PicBackGround_->setToolTip(QStringLiteral("click to set color or select image"));
  PicBackGround_->setGeometry(2, 22, 30, 20);
  PicBackGround_->setFrameStyle(QFrame::Box);
  PicBackGround_->installEventFilter(this);
  LblFromColor_ = new QLabel(panel);
  LblFromColor_->setObjectName(QStringLiteral("LblFromColor"));
  LblFromColor_->setToolTip(QStringLiteral("click to set color"));
  LblFromColor_->setGeometry(38, 22, 30, 20);
  LblFromColor_->setFrameStyle(QFrame::Box);
  LblFromColor_->installEventFilter(this);
  LblFromColor_->hide();
  OptBackColor_ = new QRadioButton(QStringLiteral("Solid Color"), panel);
  OptBackColor_->setObjectName(QStringLiteral("OptBackColor"));
  OptBackColor_->setGeometry(100, 2, 150, 20);
  OptBackColor_->setChecked(true);
  OptGraColor_ = new QRadioButton(QStringLiteral("Gradient Color"), panel);
  OptGraColor_->setObjectName(QStringLiteral("OptGraColor"));
  OptGraColor_->setGeometry(100, 24, 150, 20);
  OptBackPic_ = new QRadioButton(QStringLiteral("Picture"), panel);
  OptBackPic_->setObjectName(QStringLiteral("OptBackPic"));
  OptBackPic_->setGeometry(100, 46, 150, 20);
  connect(OptBackColor_, &QRadioButton::clicked, this,
          [this] { backgroundKindChosen(BackgroundKind::SolidColour); });
  connect(OptGraColor_, &QRadioButton::clicked, this,
          [this] { backgroundKindChosen(BackgroundKind::Gradient); });
  connect(OptBackPic_, &QRadioButton::clicked, this,
          [this] { backgroundKindChosen(BackgroundKind::Picture); });
}

void FrmMain::buildCaptionPanel(QWidget* panel) {
  (new QLabel(QStringLiteral("Screen Saver Caption : (Static)"), panel))
      ->setGeometry(2, 0, 250, 16);
  TxtTitle_ = new QLineEdit(panel);
  TxtTitle_->setObjectName(QStringLiteral("TxtTitle"));
  TxtTitle_->setGeometry(2, 17, 248, 20);
  // A caption is saved in a text record: at most 126 bytes of UTF-8, not 126 characters.
  TxtTitle_->setMaxLength(kMaxRecordTextBytes);
  TxtTitle_->setValidator(new Utf8LengthValidator(kMaxRecordTextBytes, TxtTitle_));
  connect(TxtTitle_, &QLineEdit::textChanged, this, [this] { captionEdited(); });
  TxtTitle_->installEventFilter(this);
  (new QLabel(QStringLiteral("Caption Location :"), panel))->setGeometry(2, 39, 100, 16);
  ComboPos_ = new QComboBox(panel);
  ComboPos_->setObjectName(QStringLiteral("ComboPos"));
  ComboPos_->setGeometry(104, 38, 146, 20);
  connect(ComboPos_, &QComboBox::activated, this, [this](int position) {
    if (comboPosClick(project_, position)) redrawPreview();
  });
  ChkCaption_ = new QCheckBox(QStringLiteral("Apply Caption to All Images"), panel);
  ChkCaption_->setObjectName(QStringLiteral("ChkCaption"));
  ChkCaption_->setGeometry(2, 58, 248, 17);
  ChkCaption_->setChecked(true);
  connect(ChkCaption_, &QCheckBox::clicked, this,
          [this](bool on) { chkCaptionClick(project_, on); });
}

void FrmMain::buildMaskPanel(QWidget* panel) {
  for (int n = 0; n < 8; ++n) {
    auto* tile = new QLabel(panel);
    tile->setObjectName(QStringLiteral("PicMask%1").arg(n));
    tile->setGeometry(4 + (n % 4) * 42, 4 + (n / 4) * 36, 40, 30);
    tile->installEventFilter(this);
    PicMask_[static_cast<std::size_t>(n)] = tile;
  }
  for (int i = 0; i < 4; ++i) {
    auto* line = new QFrame(panel);
    line->setObjectName(QStringLiteral("Line5_%1").arg(i));
    line->setStyleSheet(QStringLiteral("background: yellow"));
    Line5_[static_cast<std::size_t>(i)] = line;
  }
  // Three short lines beside the tiles: the panel ends at the window's edge.
  ChkMask_ = new QCheckBox(QStringLiteral("Apply Mask\nto All\nImages"), panel);
  ChkMask_->setObjectName(QStringLiteral("ChkMask"));
  ChkMask_->setGeometry(172, 4, 82, 66);
  ChkMask_->setChecked(true);
  connect(ChkMask_, &QCheckBox::clicked, this,
          [this](bool on) { MaskPanel::applyToAllClick(project_, on); });
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

bool FrmMain::start() {
  project_ = DevoviVuvivProject();
  project_.Loading = false;
  project_.CurrentStep = 1;
  settings_ = ProgramSettings();
  services_.clock.letPendingEventsRun();

  for (const char* name : kCaptionPositionNames) ComboPos_->addItem(QString::fromUtf8(name));

  const StartUpSettings read = readStartUpSettings(services_.paths.programFolder(), project_,
                                                   settings_, prompts_, services_.clock);
  if (!read.goOn) return false;
  if (read.found) {
    OptionControls shown = collectControls();
    project_.ApplyOptions(shown);
    showControls(shown);
  }
  services_.clock.letPendingEventsRun();
  shell_->LoadSkin(settings_.SkinFile);

  progress_.reset();
  showProgress();
  const OpacityMap strip = maskStrip();
  QPixmap white(40, 30);
  white.fill(Qt::white);
  PicMask_[0]->setPixmap(white);
  for (int b = 1; b <= kMaskShapeCount; ++b) {
    PicMask_[static_cast<std::size_t>(b)]->setPixmap(opacityPixmap(maskThumbnail(strip, b)));
  }
  services_.clock.letPendingEventsRun();
  shell_->ShowToolTips();

  transitionsPage_->fillList(read.read ? project_.SelectedTransitions : std::vector<bool>());
  textEffectsPage_->fillList(read.read ? project_.SelectedFontEffects : std::vector<bool>());

  surfaces_.PicTmp.moveTo(0, kScratchParkedTop);
  if (const auto scale = controlScaleFor(logicalDpiX(), logicalDpiY())) {
    shell_->ScaleControls(*scale);
  }
  shell_->buttons().layOutBorders();
  services_.clock.letPendingEventsRun();
  show();
  services_.clock.letPendingEventsRun();
  shell_->readColorOverride();
  selectMaskTile(0);
  showStep();
  project_.Modified = false;
  Timer1_->start();
  return true;
}

void FrmMain::closeEvent(QCloseEvent* event) {
  switch (askBeforeClosing(project_, prompts_)) {
    case ClosingChoice::Stay:
      event->ignore();
      return;
    case ClosingChoice::SaveFirst:
      event->ignore();
      saveProject();
      return;
    case ClosingChoice::Close:
      break;
  }
  controls_ = collectControls();
  writeSettingsAtClose(services_.paths.programFolder(), project_, settings_, controls_, prompts_);
  Timer1_->stop();
  event->accept();
}

// ---------------------------------------------------------------------------------------------
// Picture buttons

void FrmMain::runCommand(int index) {
  switch (static_cast<PictureButtonId>(index)) {
    case PictureButtonId::Back:
      back();
      break;
    case PictureButtonId::Next:
      next();
      break;
    case PictureButtonId::Exit:
      close();
      break;
    case PictureButtonId::About:
      about();
      break;
    case PictureButtonId::Create:
      create();
      break;
    case PictureButtonId::Image:
      mediaList_->AddImageFiles(toStdString(QDir::currentPath()));
      break;
    case PictureButtonId::Music:
      addMusic();
      break;
    case PictureButtonId::Delete:
      mediaList_->DeleteSelectedMedia();
      break;
    case PictureButtonId::Clear:
      clearMedia();
      break;
    case PictureButtonId::Background:
    case PictureButtonId::Caption:
    case PictureButtonId::Mask:
      showPanel(index - indexOf(PictureButtonId::Background));
      break;
    case PictureButtonId::SelectAllFontEffects:
    case PictureButtonId::NoSelectFontEffects:
      textEffectsPage_->selectAll(index == indexOf(PictureButtonId::SelectAllFontEffects));
      break;
    case PictureButtonId::FontSetting:
      fontSetting();
      break;
    case PictureButtonId::SelectAllTransitions:
    case PictureButtonId::NoSelectTransitions:
      transitionsPage_->selectAll(index == indexOf(PictureButtonId::SelectAllTransitions));
      break;
    case PictureButtonId::OpenProject:
      openProject();
      break;
    case PictureButtonId::SaveProject:
      saveProject();
      break;
    case PictureButtonId::Unused:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Commands

void FrmMain::showStep() {
  const int page = project_.CurrentStep - 1;
  for (int i = 0; i < 4; ++i) Frame1_[static_cast<std::size_t>(i)]->setVisible(i == page);
  const CommandBarState bar = wizard_->commandBar();
  button(PictureButtonId::Back)->setVisible(bar.back);
  button(PictureButtonId::About)->setVisible(bar.about);
  button(PictureButtonId::Next)->setVisible(bar.next);
  button(PictureButtonId::Create)->setVisible(bar.create);
  button(PictureButtonId::Exit)->setVisible(bar.exit);
  P2_->setVisible(bar.preview);
  P2_->raise();
  for (PictureButtonId id : {PictureButtonId::Back, PictureButtonId::Next, PictureButtonId::Exit,
                             PictureButtonId::About, PictureButtonId::Create}) {
    button(id)->raise();
  }
  showProgress();
}

void FrmMain::next() {
  controls_ = collectControls();
  if (wizard_->next()) showStep();
}

void FrmMain::back() {
  wizard_->back();
  showStep();
}

void FrmMain::clearMedia() {
  if (!project_.ClearMedia()) return;
  surfaces_.PicDst.clear();
  hidePanels();
  mediaList_->cleared();
  refreshPreview();
}

void FrmMain::showPanel(int panel) {
  if (!mediaList_->imageFocused()) return;
  for (int i = 0; i < 3; ++i) FraContainer_[static_cast<std::size_t>(i)]->setVisible(i == panel);
}

void FrmMain::fontSetting() {
  fontSettingClick(project_, surfaces_, prompts_, services_.clock);
  activateWindow();
}

void FrmMain::about() {
  shell_->about();
}

void FrmMain::addMusic() {
  const MediaControlFactory newControl =
      services_.media ? services_.media
                      : MediaControlFactory([] { return std::make_unique<QtMediaControl>(); });
  mediaList_->AddMusicFiles(toStdString(QDir::currentPath()), newControl);
  activateWindow();
}

void FrmMain::saveProject() {
  controls_ = collectControls();
  ProjectContext context{project_,        controls_, prompts_, services_.paths,
                         services_.clock, *this,     files_};
  SaveProject(context);
}

void FrmMain::openProject() {
  controls_ = collectControls();
  ProjectContext context{project_,        controls_, prompts_, services_.paths,
                         services_.clock, *this,     files_};
  if (OpenProject(context) == CommandResult::Done) mediaList_->projectOpened();
  showMediaList();
  refreshPreview();
}

void FrmMain::create() {
  controls_ = collectControls();
  BuildContext context{project_,
                       controls_,
                       prompts_,
                       services_.paths,
                       services_.clock,
                       *this,
                       *this,
                       files_,
                       store_,
                       integration_,
                       programTemplatePath(services_.paths),
                       services_.paths.programFolder()};
  CreateDevoviVuviv(context);
  showProgress();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void FrmMain::redrawPreview() {
  mediaList_->SelectMediaEntry();
  refreshPreview();
}

void FrmMain::refreshPreview() {
  if (PicContainer_ != nullptr) PicContainer_->update();
}

void FrmMain::mediaSelectionChanged() {
  if (syncingList_) return;
  std::vector<bool> selected(static_cast<std::size_t>(ImgList_->count()), false);
  for (int i = 0; i < ImgList_->count(); ++i)
    selected[static_cast<std::size_t>(i)] = ImgList_->item(i)->isSelected();
  mediaList_->setSelection(std::move(selected), ImgList_->currentRow());
  mediaList_->SelectMediaEntry();
  showMediaList();
  refreshPreview();
}

void FrmMain::selectMaskTile(int n) {
  const bool recomposed = mediaList_->selectMask(n);
  placeMaskFrame(n);
  if (recomposed) refreshPreview();
}

void FrmMain::placeMaskFrame(int n) {
  for (int i = 0; i < 8; ++i) {
    PicMask_[static_cast<std::size_t>(i)]->setFrameStyle(i == n ? QFrame::Box : QFrame::NoFrame);
  }
  const QRect tile = PicMask_[static_cast<std::size_t>(n)]->geometry();
  const auto lines =
      MaskPanel::frameLines(tile.x() * 15, tile.y() * 15, tile.width() * 15, tile.height() * 15);
  for (int i = 0; i < 4; ++i) {
    const FrameLine& l = lines[static_cast<std::size_t>(i)];
    const int x1 = twipsToPixels(std::min(l.x1, l.x2));
    const int y1 = twipsToPixels(std::min(l.y1, l.y2));
    const int w = std::max(twipsToPixels(std::abs(l.x2 - l.x1)), 2);
    const int h = std::max(twipsToPixels(std::abs(l.y2 - l.y1)), 2);
    Line5_[static_cast<std::size_t>(i)]->setGeometry(x1, y1, w, h);
  }
}

void FrmMain::backgroundKindChosen(BackgroundKind kind) {
  backgroundKindClick(project_, kind);
  showBackgroundKind();
  redrawPreview();
}

void FrmMain::showBackgroundKind() {
  const BackgroundKind kind = project_.Background;
  LblFromColor_->setVisible(kind == BackgroundKind::Gradient);
  showBackgroundThumbnail(kind == BackgroundKind::Picture ? project_.BackgroundPicture
                                                          : std::string());
}

void FrmMain::backgroundSwatchClicked() {
  switch (picBackGroundClick(project_, prompts_, toStdString(QDir::currentPath()))) {
    case BackgroundSwatchChange::NewPicture:
      showBackgroundKind();
      redrawPreview();
      break;
    case BackgroundSwatchChange::NewColour:
      showSwatchColour(PicBackGround_, project_.BackgroundColor);
      redrawPreview();
      break;
    case BackgroundSwatchChange::None:
      break;
  }
  activateWindow();
}

void FrmMain::gradientSwatchClicked() {
  if (lblFromColorClick(project_, prompts_)) {
    showSwatchColour(LblFromColor_, project_.GradientFromColor);
    redrawPreview();
  }
  activateWindow();
}

void FrmMain::captionEdited() {
  if (txtTitleChange(project_, toStdString(TxtTitle_->text()), composer_.LastDrawnCaption())) {
    redrawPreview();
  }
}

void FrmMain::captionTimerTick() {
  if (captionRefresh_.tick(project_, composer_.LastDrawnCaption())) redrawPreview();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtTitle_) {
    if (event->type() == QEvent::FocusIn) project_.CaptionHasFocus = true;
    if (event->type() == QEvent::FocusOut) project_.CaptionHasFocus = false;
    return false;
  }
  if (event->type() != QEvent::MouseButtonRelease) return false;
  for (int n = 0; n < 8; ++n) {
    if (watched == PicMask_[static_cast<std::size_t>(n)]) {
      selectMaskTile(n);
      return true;
    }
  }
  if (watched == PicBackGround_) {
    backgroundSwatchClicked();
    return true;
  }
  if (watched == LblFromColor_) {
    gradientSwatchClicked();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Moving values between widgets and logic

OptionControls FrmMain::collectControls() const {
  OptionControls c;
  c.selectedBackground = project_.Background;
  c.PicBackGroundColour = project_.BackgroundColor;
  c.PicBackGroundThumbnail =
      project_.Background == BackgroundKind::Picture ? project_.BackgroundPicture : std::string();
  c.LblFromColorColour = project_.GradientFromColor;
  c.LblFromColorVisible = LblFromColor_->isVisible();
  c.ChkCaption = ChkCaption_->isChecked();
  c.ChkMask = ChkMask_->isChecked();
  textEffectsPage_->collect(c);
  transitionsPage_->collect(c);
  createPage_->collect(c);
  return c;
}

void FrmMain::showControls(const OptionControls& c) {
  syncingList_ = true;
  OptBackColor_->setChecked(c.selectedBackground == BackgroundKind::SolidColour);
  OptGraColor_->setChecked(c.selectedBackground == BackgroundKind::Gradient);
  OptBackPic_->setChecked(c.selectedBackground == BackgroundKind::Picture);
  showSwatchColour(PicBackGround_, c.PicBackGroundColour);
  showBackgroundThumbnail(c.PicBackGroundThumbnail);
  showSwatchColour(LblFromColor_, c.LblFromColorColour);
  LblFromColor_->setVisible(c.LblFromColorVisible);
  ChkCaption_->setChecked(c.ChkCaption);
  ChkMask_->setChecked(c.ChkMask);
  textEffectsPage_->showValues(c);
  transitionsPage_->showValues(c);
  createPage_->showValues(c);
  syncingList_ = false;
}

void FrmMain::showBackgroundThumbnail(const std::string& picture) {
  PicBackGround_->setPixmap(QPixmap());
  if (picture.empty()) return;
  if (const auto thumbnail = decodePicture(picture, 30, 20)) {
    PicBackGround_->setPixmap(
        QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(thumbnail->data()), 30, 20, 30 * 4,
                                  QImage::Format_RGB32)
                               .copy()));
  }
}

void FrmMain::showMediaList() {
  syncingList_ = true;
  const auto& items = project_.MediaItems();
  if (ImgList_->count() != static_cast<int>(items.size())) {
    ImgList_->clear();
    for (const std::string& item : items) ImgList_->addItem(toQString(item));
  } else {
    for (int i = 0; i < ImgList_->count(); ++i)
      ImgList_->item(i)->setText(toQString(items[static_cast<std::size_t>(i)]));
  }
  const auto& selected = mediaList_->selection();
  for (int i = 0; i < ImgList_->count(); ++i) {
    ImgList_->item(i)->setSelected(static_cast<std::size_t>(i) < selected.size() &&
                                   selected[static_cast<std::size_t>(i)]);
  }
  if (mediaList_->focused() >= 0) {
    ImgList_->setCurrentRow(mediaList_->focused(), QItemSelectionModel::NoUpdate);
  }
  mediaLabel_->setText(toQString(mediaList_->mediaLabel()));
  LblImgSize_->setText(toQString(mediaList_->pictureInfo()));
  syncingList_ = false;
}

void FrmMain::showProgress() {
  if (createPage_ != nullptr) createPage_->showProgress(progress_);
}

std::string FrmMain::periodText() const {
  return transitionsPage_ != nullptr ? transitionsPage_->periodText() : std::string();
}

// MediaListView

void FrmMain::mediaListChanged() {
  showMediaList();
  refreshPreview();
}

void FrmMain::hidePanels() {
  for (QWidget* panel : FraContainer_) panel->hide();
}

void FrmMain::entriesSelected(const std::vector<std::size_t>& positions) {
  std::vector<bool> selected(project_.MediaItems().size(), false);
  for (std::size_t position : positions) {
    if (position < selected.size()) selected[position] = true;
  }
  mediaList_->setSelection(std::move(selected),
                           positions.empty() ? -1 : static_cast<int>(positions.back()));
  showMediaList();
}

void FrmMain::entrySelected(std::size_t position) {
  mediaList_->selectOnly(static_cast<int>(position));
  showMediaList();
  refreshPreview();
}

void FrmMain::setMediaLabel(const std::string& text) {
  mediaLabel_->setText(toQString(text));
}

void FrmMain::setPictureInfo(const std::string& text) {
  LblImgSize_->setText(toQString(text));
}

void FrmMain::clearPreview() {
  surfaces_.PicDst.clear();
  refreshPreview();
}

void FrmMain::optionsApplied() {
  showControls(controls_);
}

void FrmMain::focusMainWindow() {
  activateWindow();
}

void FrmMain::focusTitleBox() {
  createPage_->focusTitle();
}

void FrmMain::showProgress(int percent) {
  progress_.set(percent);
  showProgress();
  refreshPreview();
}

void FrmMain::showImageSettings(const ImageSettings& settings) {
  project_.UpdatingCaptionControls = true;
  TxtTitle_->setText(toQString(settings.caption));
  ComboPos_->setCurrentIndex(std::clamp<int>(settings.position, 0, 6));
  project_.UpdatingCaptionControls = false;
  placeMaskFrame(maskPanel_.selected());
}

// ShellHost

void FrmMain::openProjectCommand() {
  openProject();
}

void FrmMain::saveProjectCommand() {
  saveProject();
}

void FrmMain::skinChanged() {
  redrawPreview();
}
