/*
 * Builds the editor's main frameless window and connects its widgets to logic objects that hold
 * the rules: Wizard, MediaList, the preview helpers, and WindowShell for skinning and buttons. The
 * window also serves as those objects' view through the MediaListView and ShellHost callbacks.
 * Picture-button clicks arrive through the shell at runCommand, which dispatches each command.
 * collectControls and showControls move state between the widgets and OptionValues; the result is
 * kept in controls_, which the wizard and the commands read. The constructor only builds widgets;
 * start() must run afterwards to load settings and the skin, fill the lists and show the window.
 * The syncingList_ flag silences list-selection callbacks while the window itself rewrites
 * widgets.
 */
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
#include "editor/logic/control_scale.h"
#include "editor/logic/editor_session.h"
#include "editor/logic/project_commands.h"
#include "editor/logic/skin_layout.h"
#include "editor/logic/text_effect_options.h"
#include "editor/window/media_list_box.h"
#include "editor/window/picture_box.h"
#include "editor/window/picture_button.h"
#include "editor/window/preview_widget.h"
#include "editor/window/widget_values.h"
#include "engine/mask_shapes.h"
#include "formats/record_file.h"
#include "platform/media/qt_media_control.h"
#include "platform/raster/picture_file.h"

namespace {

// Each map value becomes a grey pixel with equal red, green and blue.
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
  // Rejecting an edit as Invalid leaves the box holding its previous text. setMaxLength counts
  // UTF-16 units, so it cannot bound bytes: a two-byte character such as é counts twice here.
  Utf8LengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
  State validate(QString& input, int& /*position*/) const override {
    return input.toUtf8().size() <= maxBytes_ ? Acceptable : Invalid;
  }

 private:
  int maxBytes_;
};

}  // namespace

// The logic objects are created before the pages because the pages' callbacks use fontEffects_ and
// transitions_. shell_ must exist before any button is made, because makeButton registers each
// button with shell_->buttons().
EditorWindow::EditorWindow(EditorServices services, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      prompts_(services_.prompts),
      effects_{surfaces_, services_.clock, services_.random},
      composer_(project_, surfaces_, services_.clock),
      progress_(services_.clock),
      store_(KeyValueStore::of(services_.paths)),
      integration_(services_.paths, store_, ScreenSaverIntegration::detectXScreensaver()) {
  setObjectName(QStringLiteral("EditorWindow"));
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
  fontEffects_ = std::make_unique<TextEffectPreview>(project_, effects_);

  // When the services supply no document opener, the window's own desktop opener is used.
  shell_ = std::make_unique<WindowShell>(
      *this, settings_, static_cast<ShellHost&>(*this),
      ShellServices{prompts_, services_.clock, services_.paths,
                    services_.opener != nullptr ? *services_.opener : desktopOpener_,
                    kProductVersion},
      [this](int index) { runCommand(index); });
  // Lets the pages create picture buttons that are sized from the skin layout and registered like
  // the window's own buttons.
  const ButtonMaker buttonMaker = [this](PictureButtonId id, const char* label, QWidget* page,
                                         int x,
                                         int y) { return makeButton(id, label, page, x, y); };
  // Page i is shown when CurrentStep is i + 1. Page 0 is a plain widget that buildMediaPage fills
  // later.
  stepPages_[0] = new QWidget(this);
  textEffectsPage_ = new TextEffectsPage(this, project_, prompts_, services_.clock, buttonMaker,
                                         [this](std::size_t index) {
                                           fontEffects_->click(index);
                                           refreshPreview();
                                         });
  stepPages_[1] = textEffectsPage_;
  transitionsPage_ = new TransitionsPage(this, project_, buttonMaker, [this](std::size_t row) {
    transitions_->click(row);
    refreshPreview();
  });
  stepPages_[2] = transitionsPage_;
  createPage_ = new CreatePage(this, project_);
  stepPages_[3] = createPage_;
  // All four pages share one rectangle; showStep keeps exactly one of them visible.
  for (int i = 0; i < 4; ++i) {
    stepPages_[i]->setObjectName(QStringLiteral("stepPage%1").arg(i));
    stepPages_[i]->setGeometry(11, 50, 494, 305);
  }
  buildMediaPage(stepPages_[0]);
  // The build's hidden button, which runs nothing, sits on the last page.
  auto* hidden = new PictureButton(indexOf(PictureButtonId::Unused), QString(), createPage_);
  hidden->hide();
  shell_->buttons().add(hidden);
  pictureButtons_[static_cast<std::size_t>(indexOf(PictureButtonId::Unused))] = hidden;
  buildPreviewArea();
  buildCommandBar();

  // The design values of the option controls: the model's defaults.
  OptionValues design;
  EditorProject defaults;
  defaults.ApplyOptions(design);
  design.phraseText = kDefaultPhraseText;
  showControls(design);

  // This 200 ms caption tick is started only at the end of start() and stopped when the window
  // closes.
  Timer1_ = new QTimer(this);
  Timer1_->setInterval(200);
  connect(Timer1_, &QTimer::timeout, this, [this] { captionTimerTick(); });

  // These are the widgets the shell skins. Every page, panel and preview widget is also listed as
  // a menu area.
  SkinnedControls skinned{previewFrame_,
                          createPage_->progressGrey(),
                          createPage_->progressColour(),
                          createPage_->progressLabel(),
                          textEffectsPage_->phraseBox(),
                          {}};
  for (QWidget* page : stepPages_) skinned.menuAreas.push_back(page);
  for (QWidget* panel : panelFrames_) skinned.menuAreas.push_back(panel);
  skinned.menuAreas.push_back(mediaLabel_);
  skinned.menuAreas.push_back(previewFrame_);
  skinned.menuAreas.push_back(previewWidget_);
  shell_->bind(skinned);
  showStep();
}

EditorWindow::~EditorWindow() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

PictureButton* EditorWindow::makeButton(PictureButtonId id, const char* label, QWidget* parent,
                                        int x, int y) {
  // The button's index is its id's index. The same id made twice overwrites the slot in
  // pictureButtons_.
  auto* button = new PictureButton(indexOf(id), QString::fromUtf8(label), parent);
  const skin_layout::ButtonSize size = skin_layout::buttonSize(id);
  button->setGeometry(x, y, size.width, size.height);
  shell_->buttons().add(button);
  pictureButtons_[static_cast<std::size_t>(indexOf(id))] = button;
  return button;
}

PictureButton* EditorWindow::button(PictureButtonId id) const {
  // Returns null for an id whose button was never made.
  return pictureButtons_[static_cast<std::size_t>(indexOf(id))];
}

void EditorWindow::buildPreviewArea() {
  previewFrame_ = new PictureBox(QStringLiteral("previewFrame"), this);
  const SkinRect frame = skin_layout::kPreviewFrame;
  previewFrame_->setGeometry(frame.x, frame.y, frame.width, frame.height);
  // The preview widget is a child of the frame, inset so that it sits inside the frame's border.
  previewWidget_ = new PreviewWidget(surfaces_, previewFrame_);
  previewWidget_->move(skin_layout::kPreviewInsetX, skin_layout::kPreviewInsetY);
}

void EditorWindow::buildCommandBar() {
  const int y = 368;
  // Back shares its spot with About, and Next shares its spot with Create. showStep sets which
  // button of each pair is visible.
  makeButton(PictureButtonId::Back, "Back", this, 283, y);
  makeButton(PictureButtonId::About, "About", this, 283, y);
  makeButton(PictureButtonId::Next, "Next", this, 351, y);
  makeButton(PictureButtonId::Create, "Create", this, 351, y);
  makeButton(PictureButtonId::Exit, "Exit", this, 419, y);
}

void EditorWindow::buildMediaPage(QWidget* page) {
  mediaLabel_ = new QLabel(QString::fromUtf8(kMediaLabelDefault), page);
  mediaLabel_->setObjectName(QStringLiteral("mediaLabel"));
  mediaLabel_->setGeometry(4, 2, 228, 18);
  auto* list = new MediaListBox(page);
  mediaListBox_ = list;
  mediaListBox_->setObjectName(QStringLiteral("mediaList"));
  mediaListBox_->setGeometry(4, 22, 228, 130);
  mediaListBox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // quiet reports syncingList_, so the list box stays silent while the window fills or reselects
  // it.
  list->settled = [this] { mediaSelectionChanged(); };
  list->quiet = [this] { return syncingList_; };

  const char* row1[] = {"Image", "Music", "Delete", "Clear"};
  // Button ids are taken as consecutive offsets from Image, placed 57 pixels apart. For example, i
  // = 2 gives Delete at x = 118.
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

  pictureInfoLabel_ = new QLabel(QString::fromUtf8(kPictureInfoDefault), page);
  pictureInfoLabel_->setObjectName(QStringLiteral("pictureInfo"));
  pictureInfoLabel_->setGeometry(241, 212, 240, 16);
  pictureInfoLabel_->setAlignment(Qt::AlignCenter);

  // The three panels overlap in one spot, and all start hidden. Their indexes 0, 1 and 2 are
  // background, caption and mask, which matches the offset from Background in runCommand.
  for (int i = 0; i < 3; ++i) {
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("panel%1").arg(i));
    panel->setGeometry(238, 230, 254, 75);
    panel->hide();
    panelFrames_[static_cast<std::size_t>(i)] = panel;
  }
  buildBackgroundPanel(panelFrames_[0]);
  buildCaptionPanel(panelFrames_[1]);
  buildMaskPanel(panelFrames_[2]);
}

void EditorWindow::buildBackgroundPanel(QWidget* panel) {
  (new QLabel(QStringLiteral("Background :"), panel))->setGeometry(2, 2, 90, 16);
  backgroundSwatch_ = new QLabel(panel);
  backgroundSwatch_->setObjectName(QStringLiteral("backgroundSwatch"));
  backgroundSwatch_->setToolTip(QStringLiteral("click to set color or select image"));
  backgroundSwatch_->setGeometry(2, 22, 30, 20);
  backgroundSwatch_->setFrameStyle(QFrame::Box);
  // Labels emit no clicks, so clicks on the swatches are caught in eventFilter on mouse release.
  backgroundSwatch_->installEventFilter(this);
  gradientFromSwatch_ = new QLabel(panel);
  gradientFromSwatch_->setObjectName(QStringLiteral("gradientFromSwatch"));
  gradientFromSwatch_->setToolTip(QStringLiteral("click to set color"));
  gradientFromSwatch_->setGeometry(38, 22, 30, 20);
  gradientFromSwatch_->setFrameStyle(QFrame::Box);
  gradientFromSwatch_->installEventFilter(this);
  // The gradient's start swatch is shown only while the gradient kind is chosen; see
  // showBackgroundKind.
  gradientFromSwatch_->hide();
  solidColourButton_ = new QRadioButton(QStringLiteral("Solid Color"), panel);
  solidColourButton_->setObjectName(QStringLiteral("solidColourButton"));
  solidColourButton_->setGeometry(100, 2, 150, 20);
  solidColourButton_->setChecked(true);
  gradientButton_ = new QRadioButton(QStringLiteral("Gradient Color"), panel);
  gradientButton_->setObjectName(QStringLiteral("gradientButton"));
  gradientButton_->setGeometry(100, 24, 150, 20);
  pictureBackgroundButton_ = new QRadioButton(QStringLiteral("Picture"), panel);
  pictureBackgroundButton_->setObjectName(QStringLiteral("pictureBackgroundButton"));
  pictureBackgroundButton_->setGeometry(100, 46, 150, 20);
  connect(solidColourButton_, &QRadioButton::clicked, this,
          [this] { backgroundKindChosen(BackgroundKind::SolidColour); });
  connect(gradientButton_, &QRadioButton::clicked, this,
          [this] { backgroundKindChosen(BackgroundKind::Gradient); });
  connect(pictureBackgroundButton_, &QRadioButton::clicked, this,
          [this] { backgroundKindChosen(BackgroundKind::Picture); });
}

void EditorWindow::buildCaptionPanel(QWidget* panel) {
  (new QLabel(QStringLiteral("Screen Saver Caption : (Static)"), panel))
      ->setGeometry(2, 0, 250, 16);
  captionBox_ = new QLineEdit(panel);
  captionBox_->setObjectName(QStringLiteral("captionBox"));
  captionBox_->setGeometry(2, 17, 248, 20);
  // A caption is saved in a text record: at most 126 bytes of UTF-8, not 126 characters.
  captionBox_->setMaxLength(kMaxRecordTextBytes);
  // The character limit is a first bound; the validator then enforces the UTF-8 byte limit.
  captionBox_->setValidator(new Utf8LengthValidator(kMaxRecordTextBytes, captionBox_));
  // textChanged also fires on setText, which is why showImageSettings raises
  // project_.UpdatingCaptionControls while it writes the box.
  connect(captionBox_, &QLineEdit::textChanged, this, [this] { captionEdited(); });
  captionBox_->installEventFilter(this);
  (new QLabel(QStringLiteral("Caption Location :"), panel))->setGeometry(2, 39, 100, 16);
  captionPositionList_ = new QComboBox(panel);
  captionPositionList_->setObjectName(QStringLiteral("captionPositionList"));
  captionPositionList_->setGeometry(104, 38, 146, 20);
  // activated fires only on user choice, so setCurrentIndex in showImageSettings does not reach
  // here.
  connect(captionPositionList_, &QComboBox::activated, this, [this](int position) {
    if (chooseCaptionPosition(project_, position)) redrawPreview();
  });
  captionToAllBox_ = new QCheckBox(QStringLiteral("Apply Caption to All Images"), panel);
  captionToAllBox_->setObjectName(QStringLiteral("captionToAllBox"));
  captionToAllBox_->setGeometry(2, 58, 248, 17);
  captionToAllBox_->setChecked(true);
  connect(captionToAllBox_, &QCheckBox::clicked, this,
          [this](bool on) { setApplyCaptionToAll(project_, on); });
}

void EditorWindow::buildMaskPanel(QWidget* panel) {
  for (int n = 0; n < 8; ++n) {
    auto* tile = new QLabel(panel);
    tile->setObjectName(QStringLiteral("maskTile%1").arg(n));
    // Four tiles per row, 42 pixels apart across and 36 pixels down. For example, n = 5 lands at
    // (46, 40).
    tile->setGeometry(4 + (n % 4) * 42, 4 + (n / 4) * 36, 40, 30);
    tile->installEventFilter(this);
    maskTiles_[static_cast<std::size_t>(n)] = tile;
  }
  for (int i = 0; i < 4; ++i) {
    auto* line = new QFrame(panel);
    line->setObjectName(QStringLiteral("maskFrameLine%1").arg(i));
    line->setStyleSheet(QStringLiteral("background: yellow"));
    // These four strips form the highlight drawn around the selected tile; placeMaskFrame
    // positions them.
    maskFrameLines_[static_cast<std::size_t>(i)] = line;
  }
  // Three short lines beside the tiles: the panel ends at the window's edge.
  maskToAllBox_ = new QCheckBox(QStringLiteral("Apply Mask\nto All\nImages"), panel);
  maskToAllBox_->setObjectName(QStringLiteral("maskToAllBox"));
  maskToAllBox_->setGeometry(172, 4, 82, 66);
  maskToAllBox_->setChecked(true);
  connect(maskToAllBox_, &QCheckBox::clicked, this,
          [this](bool on) { MaskPanel::setApplyMaskToAll(project_, on); });
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

bool EditorWindow::start() {
  // The project and settings are reset so that a start always begins at step 1 with no loaded
  // media.
  project_ = EditorProject();
  project_.Loading = false;
  project_.CurrentStep = 1;
  settings_ = ProgramSettings();
  services_.clock.letPendingEventsRun();

  for (const char* name : kCaptionPositionNames)
    captionPositionList_->addItem(QString::fromUtf8(name));

  const StartUpSettings read = readStartUpSettings(services_.paths.programFolder(), project_,
                                                   settings_, prompts_, services_.clock);
  // When the startup read says not to go on, the window is never shown.
  if (!read.goOn) return false;
  if (read.found) {
    // The current widget values go through the project's ApplyOptions and are shown again, so the
    // widgets reflect what was read.
    OptionValues shown = collectControls();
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
  // Tile 0 is plain white. Tiles 1 to kMaskShapeCount show thumbnails of the mask shapes cut from
  // one strip.
  maskTiles_[0]->setPixmap(white);
  for (int b = 1; b <= kMaskShapeCount; ++b) {
    maskTiles_[static_cast<std::size_t>(b)]->setPixmap(opacityPixmap(maskThumbnail(strip, b)));
  }
  services_.clock.letPendingEventsRun();
  shell_->ShowToolTips();

  // Saved selections are used only when the settings were actually read; otherwise each list gets
  // an empty selection.
  transitionsPage_->fillList(read.read ? project_.SelectedTransitions : std::vector<bool>());
  textEffectsPage_->fillList(read.read ? project_.SelectedTextEffects : std::vector<bool>());

  surfaces_.scratchSurface.moveTo(0, kScratchParkedTop);
  // Controls are rescaled only when the screen's DPI calls for a scale.
  if (const auto scale = controlScaleFor(logicalDpiX(), logicalDpiY())) {
    shell_->ScaleControls(*scale);
  }
  shell_->buttons().layOutBorders();
  services_.clock.letPendingEventsRun();
  show();
  services_.clock.letPendingEventsRun();
  shell_->readColorOverride();
  // The first tile is selected and the step is shown after show(), so the frame lines and pages
  // are placed on the visible window.
  selectMaskTile(0);
  showStep();
  // Cleared last, because the setup steps above can mark the project modified.
  project_.Modified = false;
  Timer1_->start();
  return true;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  // Choosing SaveFirst saves but still refuses the close, so the user has to close again.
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
  // Widget values are gathered into controls_ before the settings are written, so the written
  // settings match what is on screen.
  controls_ = collectControls();
  writeSettingsAtClose(services_.paths.programFolder(), project_, settings_, controls_, prompts_);
  Timer1_->stop();
  event->accept();
}

// ---------------------------------------------------------------------------------------------
// Picture buttons

void EditorWindow::runCommand(int index) {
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
      // Background, Caption and Mask map to panels 0, 1 and 2 by their offset from Background.
      showPanel(index - indexOf(PictureButtonId::Background));
      break;
    case PictureButtonId::SelectAllTextEffects:
    case PictureButtonId::NoSelectTextEffects:
      // Select-all and select-none share one handler; the id chooses whether the flag is true or
      // false.
      textEffectsPage_->selectAll(index == indexOf(PictureButtonId::SelectAllTextEffects));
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

void EditorWindow::showStep() {
  // CurrentStep counts from 1, so step 1 shows page 0.
  const int page = project_.CurrentStep - 1;
  for (int i = 0; i < 4; ++i) stepPages_[static_cast<std::size_t>(i)]->setVisible(i == page);
  const CommandBarState bar = wizard_->commandBar();
  button(PictureButtonId::Back)->setVisible(bar.back);
  button(PictureButtonId::About)->setVisible(bar.about);
  button(PictureButtonId::Next)->setVisible(bar.next);
  button(PictureButtonId::Create)->setVisible(bar.create);
  button(PictureButtonId::Exit)->setVisible(bar.exit);
  // The preview frame and then the command buttons are raised above the step pages, so they stay
  // on top where they overlap.
  previewFrame_->setVisible(bar.preview);
  previewFrame_->raise();
  for (PictureButtonId id : {PictureButtonId::Back, PictureButtonId::Next, PictureButtonId::Exit,
                             PictureButtonId::About, PictureButtonId::Create}) {
    button(id)->raise();
  }
  showProgress();
}

void EditorWindow::next() {
  // The wizard was built with a reference to controls_, so the controls are refreshed before it
  // checks whether the next step is allowed.
  controls_ = collectControls();
  // The page changes only when the wizard accepts the move.
  if (wizard_->next()) showStep();
}

void EditorWindow::back() {
  wizard_->back();
  showStep();
}

void EditorWindow::clearMedia() {
  // When the project declines to clear, nothing else changes.
  if (!project_.ClearMedia()) return;
  surfaces_.shownSurface.clear();
  hidePanels();
  mediaList_->cleared();
  refreshPreview();
}

void EditorWindow::showPanel(int panel) {
  // Panels open only while an image is the focused media entry.
  if (!mediaList_->imageFocused()) return;
  for (int i = 0; i < 3; ++i) panelFrames_[static_cast<std::size_t>(i)]->setVisible(i == panel);
}

void EditorWindow::fontSetting() {
  chooseFont(project_, surfaces_, prompts_, services_.clock);
  // The window is reactivated after the dialog so it regains focus.
  activateWindow();
}

void EditorWindow::about() {
  shell_->about();
}

void EditorWindow::addMusic() {
  // When the services supply no media factory, a QtMediaControl is made for each music file.
  const MediaControlFactory newControl =
      services_.media ? services_.media
                      : MediaControlFactory([] { return std::make_unique<QtMediaControl>(); });
  mediaList_->AddMusicFiles(toStdString(QDir::currentPath()), newControl);
  activateWindow();
}

void EditorWindow::saveProject() {
  // Controls are collected first, so the saved project includes the current widget values.
  controls_ = collectControls();
  ProjectContext context{project_,        controls_, prompts_, services_.paths,
                         services_.clock, *this,     files_};
  SaveProject(context);
}

void EditorWindow::openProject() {
  controls_ = collectControls();
  ProjectContext context{project_,        controls_, prompts_, services_.paths,
                         services_.clock, *this,     files_};
  // The media list is told about the opened project only on success; the list and preview are
  // redrawn either way.
  if (OpenProject(context) == CommandResult::Done) mediaList_->projectOpened();
  showMediaList();
  refreshPreview();
}

void EditorWindow::create() {
  controls_ = collectControls();
  // The build reads the project, the collected controls, files, the store and the screen-saver
  // integration. The window serves both as the build's view and as its progress target.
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
  buildScreenSaver(context);
  showProgress();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void EditorWindow::redrawPreview() {
  // The current media entry is selected again so the composer redraws it, and then the preview is
  // repainted. refreshPreview only repaints.
  mediaList_->SelectMediaEntry();
  refreshPreview();
}

void EditorWindow::refreshPreview() {
  // The null check covers calls made before buildPreviewArea has run.
  if (previewWidget_ != nullptr) previewWidget_->update();
}

void EditorWindow::mediaSelectionChanged() {
  // Changes that the window makes itself while syncing are ignored.
  if (syncingList_) return;
  // One flag per row. A currentRow of -1 means no row has focus.
  std::vector<bool> selected(static_cast<std::size_t>(mediaListBox_->count()), false);
  for (int i = 0; i < mediaListBox_->count(); ++i)
    selected[static_cast<std::size_t>(i)] = mediaListBox_->item(i)->isSelected();
  mediaList_->setSelection(std::move(selected), mediaListBox_->currentRow());
  mediaList_->SelectMediaEntry();
  showMediaList();
  refreshPreview();
}

void EditorWindow::selectMaskTile(int n) {
  // The preview is repainted only when the media list reports that choosing this mask changed the
  // composed picture.
  const bool recomposed = mediaList_->selectMask(n);
  placeMaskFrame(n);
  if (recomposed) refreshPreview();
}

void EditorWindow::placeMaskFrame(int n) {
  for (int i = 0; i < 8; ++i) {
    maskTiles_[static_cast<std::size_t>(i)]->setFrameStyle(i == n ? QFrame::Box : QFrame::NoFrame);
  }
  const QRect tile = maskTiles_[static_cast<std::size_t>(n)]->geometry();
  // Tile pixels are scaled by 15 into the units frameLines works in, and each line is converted
  // back with twipsToPixels. For example, tile 5 at (46, 40, 40, 30) becomes (690, 600, 600, 450).
  const auto lines =
      MaskPanel::frameLines(tile.x() * 15, tile.y() * 15, tile.width() * 15, tile.height() * 15);
  for (int i = 0; i < 4; ++i) {
    const FrameLine& l = lines[static_cast<std::size_t>(i)];
    // Using min and abs places each line correctly whichever of its ends comes first.
    const int x1 = twipsToPixels(std::min(l.x1, l.x2));
    const int y1 = twipsToPixels(std::min(l.y1, l.y2));
    // Lines are at least 2 pixels thick, so a zero-length side still shows.
    const int w = std::max(twipsToPixels(std::abs(l.x2 - l.x1)), 2);
    const int h = std::max(twipsToPixels(std::abs(l.y2 - l.y1)), 2);
    maskFrameLines_[static_cast<std::size_t>(i)]->setGeometry(x1, y1, w, h);
  }
}

void EditorWindow::backgroundKindChosen(BackgroundKind kind) {
  chooseBackgroundKind(project_, kind);
  showBackgroundKind();
  redrawPreview();
}

void EditorWindow::showBackgroundKind() {
  const BackgroundKind kind = project_.Background;
  gradientFromSwatch_->setVisible(kind == BackgroundKind::Gradient);
  // A thumbnail is shown only for the picture kind; an empty path clears the swatch.
  showBackgroundThumbnail(kind == BackgroundKind::Picture ? project_.BackgroundPicture
                                                          : std::string());
}

void EditorWindow::backgroundSwatchClicked() {
  // The window is reactivated after any dialog; it redraws only when a new picture or colour was
  // chosen.
  switch (chooseBackgroundSwatch(project_, prompts_, toStdString(QDir::currentPath()))) {
    case BackgroundSwatchChoice::NewPicture:
      showBackgroundKind();
      redrawPreview();
      break;
    case BackgroundSwatchChoice::NewColour:
      showSwatchColour(backgroundSwatch_, project_.BackgroundColor);
      redrawPreview();
      break;
    case BackgroundSwatchChoice::None:
      break;
  }
  activateWindow();
}

void EditorWindow::gradientSwatchClicked() {
  if (chooseGradientFromColour(project_, prompts_)) {
    showSwatchColour(gradientFromSwatch_, project_.GradientFromColor);
    redrawPreview();
  }
  activateWindow();
}

void EditorWindow::captionEdited() {
  if (editCaption(project_, toStdString(captionBox_->text()), composer_.LastDrawnCaption())) {
    redrawPreview();
  }
}

void EditorWindow::captionTimerTick() {
  if (captionRefresh_.tick(project_, composer_.LastDrawnCaption())) redrawPreview();
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // Focus changes only set the project's flag, and returning false lets the box handle focus
  // normally.
  if (watched == captionBox_) {
    if (event->type() == QEvent::FocusIn) project_.CaptionHasFocus = true;
    if (event->type() == QEvent::FocusOut) project_.CaptionHasFocus = false;
    return false;
  }
  // Clicks are handled on release, and the release is consumed on the tiles and swatches.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  for (int n = 0; n < 8; ++n) {
    if (watched == maskTiles_[static_cast<std::size_t>(n)]) {
      selectMaskTile(n);
      return true;
    }
  }
  if (watched == backgroundSwatch_) {
    backgroundSwatchClicked();
    return true;
  }
  if (watched == gradientFromSwatch_) {
    gradientSwatchClicked();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Moving values between widgets and logic

OptionValues EditorWindow::collectControls() const {
  OptionValues c;
  // The background values come from the project rather than the widgets. Only whether the gradient
  // swatch is visible is read from a widget.
  c.backgroundKind = project_.Background;
  c.backgroundColour = project_.BackgroundColor;
  c.backgroundThumbnail =
      project_.Background == BackgroundKind::Picture ? project_.BackgroundPicture : std::string();
  c.gradientFromColour = project_.GradientFromColor;
  c.gradientFromShown = gradientFromSwatch_->isVisible();
  c.applyCaptionToAll = captionToAllBox_->isChecked();
  c.applyMaskToAll = maskToAllBox_->isChecked();
  textEffectsPage_->collect(c);
  transitionsPage_->collect(c);
  createPage_->collect(c);
  return c;
}

void EditorWindow::showControls(const OptionValues& c) {
  // syncingList_ stays raised while widgets change, so list callbacks stay quiet.
  syncingList_ = true;
  // Each radio button is set from the kind, so exactly one of them ends up checked.
  solidColourButton_->setChecked(c.backgroundKind == BackgroundKind::SolidColour);
  gradientButton_->setChecked(c.backgroundKind == BackgroundKind::Gradient);
  pictureBackgroundButton_->setChecked(c.backgroundKind == BackgroundKind::Picture);
  showSwatchColour(backgroundSwatch_, c.backgroundColour);
  showBackgroundThumbnail(c.backgroundThumbnail);
  showSwatchColour(gradientFromSwatch_, c.gradientFromColour);
  gradientFromSwatch_->setVisible(c.gradientFromShown);
  captionToAllBox_->setChecked(c.applyCaptionToAll);
  maskToAllBox_->setChecked(c.applyMaskToAll);
  textEffectsPage_->showValues(c);
  transitionsPage_->showValues(c);
  createPage_->showValues(c);
  syncingList_ = false;
}

void EditorWindow::showBackgroundThumbnail(const std::string& picture) {
  // The swatch is cleared first, so an empty path or a picture that fails to decode leaves it
  // blank.
  backgroundSwatch_->setPixmap(QPixmap());
  if (picture.empty()) return;
  if (const auto thumbnail = decodePicture(picture, 30, 20)) {
    backgroundSwatch_->setPixmap(
        QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(thumbnail->data()), 30, 20, 30 * 4,
                                  QImage::Format_RGB32)
                               .copy()));
  }
}

void EditorWindow::showMediaList() {
  syncingList_ = true;
  const auto& items = project_.MediaItems();
  // The list is rebuilt only when the count differs; otherwise rows are renamed in place.
  if (mediaListBox_->count() != static_cast<int>(items.size())) {
    mediaListBox_->clear();
    for (const std::string& item : items) mediaListBox_->addItem(toQString(item));
  } else {
    for (int i = 0; i < mediaListBox_->count(); ++i)
      mediaListBox_->item(i)->setText(toQString(items[static_cast<std::size_t>(i)]));
  }
  const auto& selected = mediaList_->selection();
  for (int i = 0; i < mediaListBox_->count(); ++i) {
    // Rows beyond the selection vector are left unselected.
    mediaListBox_->item(i)->setSelected(static_cast<std::size_t>(i) < selected.size() &&
                                        selected[static_cast<std::size_t>(i)]);
  }
  if (mediaList_->focused() >= 0) {
    // NoUpdate moves the focused row without changing the selection that was just set.
    mediaListBox_->setCurrentRow(mediaList_->focused(), QItemSelectionModel::NoUpdate);
  }
  mediaLabel_->setText(toQString(mediaList_->mediaLabel()));
  pictureInfoLabel_->setText(toQString(mediaList_->pictureInfo()));
  syncingList_ = false;
}

void EditorWindow::showProgress() {
  // The null check covers calls made before the create page exists.
  if (createPage_ != nullptr) createPage_->showProgress(progress_);
}

std::string EditorWindow::periodText() const {
  return transitionsPage_ != nullptr ? transitionsPage_->periodText() : std::string();
}

// MediaListView

void EditorWindow::mediaListChanged() {
  showMediaList();
  refreshPreview();
}

void EditorWindow::hidePanels() {
  for (QWidget* panel : panelFrames_) panel->hide();
}

void EditorWindow::entriesSelected(const std::vector<std::size_t>& positions) {
  std::vector<bool> selected(project_.MediaItems().size(), false);
  // Positions past the end of the media list are ignored. The last position becomes the focused
  // entry, or -1 when there are none.
  for (std::size_t position : positions) {
    if (position < selected.size()) selected[position] = true;
  }
  mediaList_->setSelection(std::move(selected),
                           positions.empty() ? -1 : static_cast<int>(positions.back()));
  showMediaList();
}

void EditorWindow::entrySelected(std::size_t position) {
  mediaList_->selectOnly(static_cast<int>(position));
  showMediaList();
  refreshPreview();
}

void EditorWindow::setMediaLabel(const std::string& text) {
  mediaLabel_->setText(toQString(text));
}

void EditorWindow::setPictureInfo(const std::string& text) {
  pictureInfoLabel_->setText(toQString(text));
}

void EditorWindow::clearPreview() {
  surfaces_.shownSurface.clear();
  refreshPreview();
}

void EditorWindow::optionsApplied() {
  showControls(controls_);
}

void EditorWindow::focusMainWindow() {
  activateWindow();
}

void EditorWindow::focusTitleBox() {
  createPage_->focusTitle();
}

void EditorWindow::holdFinishedProgress() {
  services_.clock.FrameDelay(50000);
}

void EditorWindow::showProgress(int percent) {
  // Stores the percentage, then repaints both the bar and the preview.
  progress_.set(percent);
  showProgress();
  refreshPreview();
}

void EditorWindow::showImageSettings(const ImageSettings& settings) {
  project_.UpdatingCaptionControls = true;
  captionBox_->setText(toQString(settings.caption));
  // Stored positions outside 0 to 6 select the nearest end of the list.
  captionPositionList_->setCurrentIndex(std::clamp<int>(settings.position, 0, 6));
  project_.UpdatingCaptionControls = false;
  // The mask frame follows the mask that the panel holds for the newly shown image.
  placeMaskFrame(maskPanel_.selected());
}

// ShellHost

void EditorWindow::openProjectCommand() {
  openProject();
}

void EditorWindow::saveProjectCommand() {
  saveProject();
}

void EditorWindow::skinChanged() {
  redrawPreview();
}
