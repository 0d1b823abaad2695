#pragma once

// EditorWindow: the editor's window — the media page with its three panels, the other three wizard
// pages (their own classes), the preview and the command bar of picture buttons. It binds
// widgets to the Qt-free logic (project model, wizard, media list, composition, transitions,
// the panels' handlers, the start-up and closing session) and adds no logic of its own beyond
// moving values between widgets and that logic. Dialogs go through Prompts, waits through the
// FrameClock, locations through SystemPaths.

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "builder/build_view.h"
#include "common/product_info.h"
#include "editor/logic/caption_panel.h"
#include "editor/logic/editor_project.h"
#include "editor/logic/mask_panel.h"
#include "editor/logic/media_list.h"
#include "editor/logic/preview_composer.h"
#include "editor/logic/project_view.h"
#include "editor/logic/text_effect_preview.h"
#include "editor/logic/transition_preview.h"
#include "editor/logic/wizard.h"
#include "editor/window/create_page.h"
#include "editor/window/desktop_document_opener.h"
#include "editor/window/text_effects_page.h"
#include "editor/window/transitions_page.h"
#include "editor/window/window_shell.h"
#include "engine/effect_context.h"
#include "engine/effect_surfaces.h"
#include "formats/progress_sink.h"
#include "formats/settings_file.h"
#include "model/option_values.h"
#include "platform/clock/frame_clock.h"
#include "platform/media/media_control.h"
#include "platform/prompts/prompts.h"
#include "platform/prompts/remembering_prompts.h"
#include "platform/random/uniform_random.h"
#include "platform/system/key_value_store.h"
#include "platform/system/local_file_system.h"
#include "platform/system/screen_saver_integration.h"
#include "platform/system/system_paths.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTimer;
class PictureBox;
class PictureButton;
class PreviewWidget;

// What the window is given by the program (or by a test).
struct EditorServices {
  Prompts& prompts;
  FrameClock& clock;
  UniformRandom& random;
  SystemPaths paths;
  // Where the help file is handed to the desktop; the desktop's own opener when not given.
  DocumentOpener* opener = nullptr;
  // Makes the playback objects the Music command checks songs with; empty: Qt Multimedia's.
  MediaControlFactory media = {};
};

inline constexpr const char* kWindowCaption = kProductName;

class EditorWindow : public QWidget,
                     private MediaListView,
                     private ProjectView,
                     private BuildView,
                     private ProgressSink,
                     private ShellHost {
  Q_OBJECT

 public:
  explicit EditorWindow(EditorServices services, QWidget* parent = nullptr);
  ~EditorWindow() override;

  // The start-up sequence. Returns false when the user chose, at the start-up error box, to
  // end the program.
  bool start();

  // The text of the transition-period box, read by the frame clock on every wait.
  std::string periodText() const;

  EditorProject& project() { return project_; }
  const EffectSurfaces& surfaces() const { return surfaces_; }
  const ProgressDisplay& progress() const { return progress_; }
  // Repaints the preview now; the frame clock calls it before letting events run.
  void refreshPreview();
  // The window's chrome: skin, title bar, picture buttons, options menu, tips.
  WindowShell& shell() { return *shell_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- Building the window ----
  void buildPreviewArea();
  void buildCommandBar();
  void buildMediaPage(QWidget* page);
  void buildBackgroundPanel(QWidget* panel);
  void buildCaptionPanel(QWidget* panel);
  void buildMaskPanel(QWidget* panel);
  PictureButton* makeButton(PictureButtonId id, const char* label, QWidget* parent, int x, int y);
  PictureButton* button(PictureButtonId id) const;

  // ---- Picture buttons ----
  void runCommand(int index);

  // ---- Commands and handlers ----
  void showStep();
  void next();
  void back();
  void clearMedia();
  void showPanel(int panel);
  void fontSetting();
  void about();
  void saveProject();
  void openProject();
  void create();
  void addMusic();
  void mediaSelectionChanged();
  void selectMaskTile(int n);
  void placeMaskFrame(int n);
  void backgroundKindChosen(BackgroundKind kind);
  // The gradient swatch and the background thumbnail as the project's background kind wants.
  void showBackgroundKind();
  void backgroundSwatchClicked();
  void gradientSwatchClicked();
  void captionEdited();
  void captionTimerTick();
  void redrawPreview();

  // ---- Moving values between widgets and logic ----
  OptionValues collectControls() const;
  void showControls(const OptionValues& options);
  void showMediaList();
  void showProgress();
  // The 30 x 20 thumbnail of `picture` in the background swatch; none when it is empty.
  void showBackgroundThumbnail(const std::string& picture);

  // MediaListView, ProjectView, BuildView, ProgressSink
  void mediaListChanged() override;
  void hidePanels() override;
  void showImageSettings(const ImageSettings& settings) override;
  void entriesSelected(const std::vector<std::size_t>& positions) override;
  void entrySelected(std::size_t position) override;
  void setMediaLabel(const std::string& text) override;
  void setPictureInfo(const std::string& text) override;
  void clearPreview() override;
  void optionsApplied() override;
  void focusMainWindow() override;
  void focusTitleBox() override;
  void holdFinishedProgress() override;
  void showProgress(int percent) override;
  // ShellHost
  void openProjectCommand() override;
  void saveProjectCommand() override;
  void skinChanged() override;

  EditorServices services_;
  // Every question goes through here, so each kind of file dialog starts where the user last
  // chose a file of that kind.
  RememberingPrompts prompts_;
  EditorProject project_;
  ProgramSettings settings_;
  // The option controls' values as the logic last read them (refreshed before every use).
  OptionValues controls_;
  EffectSurfaces surfaces_;
  EffectContext effects_;
  PreviewComposer composer_;
  MaskPanel maskPanel_;
  ProgressDisplay progress_;
  std::unique_ptr<Wizard> wizard_;
  std::unique_ptr<MediaList> mediaList_;
  std::unique_ptr<TransitionPreview> transitions_;
  std::unique_ptr<TextEffectPreview> fontEffects_;
  LocalFileSystem files_;
  KeyValueStore store_;
  ScreenSaverIntegration integration_;

  DesktopDocumentOpener desktopOpener_;
  std::unique_ptr<WindowShell> shell_;

  bool syncingList_ = false;
  CaptionRefresh captionRefresh_;

  // Widgets, named as the product names them.
  PictureBox* previewFrame_ = nullptr;
  PreviewWidget* previewWidget_ = nullptr;
  std::array<QWidget*, 4> stepPages_{};
  std::array<PictureButton*, 20> pictureButtons_{};
  QLabel* mediaLabel_ = nullptr;
  QListWidget* mediaListBox_ = nullptr;
  QLabel* pictureInfoLabel_ = nullptr;
  std::array<QWidget*, 3> panelFrames_{};
  QRadioButton* solidColourButton_ = nullptr;
  QRadioButton* gradientButton_ = nullptr;
  QRadioButton* pictureBackgroundButton_ = nullptr;
  QLabel* backgroundSwatch_ = nullptr;
  QLabel* gradientFromSwatch_ = nullptr;
  QLineEdit* captionBox_ = nullptr;
  QComboBox* captionPositionList_ = nullptr;
  QCheckBox* captionToAllBox_ = nullptr;
  std::array<QLabel*, 8> maskTiles_{};
  std::array<QFrame*, 4> maskFrameLines_{};
  QCheckBox* maskToAllBox_ = nullptr;
  TextEffectsPage* textEffectsPage_ = nullptr;
  TransitionsPage* transitionsPage_ = nullptr;
  CreatePage* createPage_ = nullptr;
  QTimer* Timer1_ = nullptr;
};
