/*
 * Runs the skinned frame around the editor form: the title bar and its three buttons, the border
 * and logo pictures, the separator, the picture buttons' skin pictures, the balloon tips and the
 * options menu. The constructor builds these widgets, bind records the page controls and installs
 * this object as a right-click filter, and LoadSkin reads a skin, repaints every picture and
 * recolours every child widget. The three popup menus share one strip-colour source and one
 * command handler, DoMenuCommand, which routes a chosen item by menu name to project commands,
 * skin loading, help, the about box or tooltip settings.
 */
#include "editor/window/window_shell.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>

#include "editor/logic/skin_folder.h"
#include "editor/logic/skin_layout.h"
#include "editor/window/about_window.h"
#include "editor/window/balloon_tooltips.h"
#include "editor/window/picture_box.h"
#include "editor/window/picture_button.h"
#include "editor/window/skinned_popup_menu.h"
#include "editor/window/title_bar.h"
#include "formats/settings_file.h"
#include "platform/clock/frame_clock.h"
#include "platform/prompts/prompts.h"
#include "platform/system/document_opener.h"
#include "platform/system/fixed_names.h"

namespace {

QColor qtColour(Colour c) {
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

void place(QWidget* widget, const SkinRect& r) {
  widget->setGeometry(r.x, r.y, r.width, r.height);
}

// Sets each listed palette role on a copy of the widget's palette and applies it; fill only turns
// background filling on, never off, so a widget already filling keeps doing so.
void paint(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, Colour>> roles,
           bool fill) {
  QPalette palette = widget->palette();
  for (const auto& [role, colour] : roles) palette.setColor(role, qtColour(colour));
  widget->setPalette(palette);
  if (fill) widget->setAutoFillBackground(true);
}

// The balloon tips of the picture buttons, by index: title and text.
struct ButtonTip {
  PictureButtonId id;
  const char* title;
  const char* text;
};
// ShowToolTips registers a balloon for each entry on the button looked up by its id; title is the
// balloon's heading and text its body.
constexpr ButtonTip kButtonTips[] = {
    {PictureButtonId::Back, "Back", "return to the forword step"},
    {PictureButtonId::Next, "Next", "go to the next step"},
    {PictureButtonId::Exit, "Exit", "exit the program"},
    {PictureButtonId::About, "About", "show the version and the help of the program"},
    {PictureButtonId::Create, "Create", "create or install the screen saver"},
    {PictureButtonId::Image, "Image", "add image files to the screen saver"},
    {PictureButtonId::Music, "Music", "add background music to the screen saver"},
    {PictureButtonId::Delete, "Delete", "delete the current selected item"},
    {PictureButtonId::Clear, "Clear", "clear all files in this screen saver"},
    {PictureButtonId::Background, "Background",
     "select background color or use an image as background"},
    {PictureButtonId::Caption, "Caption", "add caption for the images"},
    {PictureButtonId::Mask, "Mask", "set mask of image display region"},
    {PictureButtonId::SelectAllTextEffects, "Select All", "select all font effects"},
    {PictureButtonId::NoSelectTextEffects, "No Select", "do not select any font effect"},
    {PictureButtonId::FontSetting, "Font Setting", "set font size, name, color"},
    {PictureButtonId::SelectAllTransitions, "Select All", "select all transition effects"},
    {PictureButtonId::NoSelectTransitions, "No Select", "do not select any transition effect"},
    {PictureButtonId::OpenProject, "Open Project", "open an existing screen saver project to edit"},
    {PictureButtonId::SaveProject, "Save Project",
     "save current screen saver setting as a project"},
};

}  // namespace

WindowShell::WindowShell(QWidget& form, ProgramSettings& settings, ShellHost& host,
                         ShellServices services, PictureButtonBar::Command command)
    : QObject(&form),
      form_(form),
      settings_(settings),
      host_(host),
      services_(std::move(services)),
      buttons_(skin_.colors(), services_.clock, std::move(command)) {
  // The caption is copied from the form's title at this moment; a later title change does not
  // reach the bar.
  title_ = new TitleBar(form.windowTitle(), &form);
  place(title_, skin_layout::kTitleBar);
  // Title buttons fetch their pictures through this lambda on every press and rest, so they always
  // use the skin loaded at that moment.
  const auto pictures = [this](const QString& name) { return picture(name); };
  for (int i = 0; i < 3; ++i) {
    // Indices 3, 4 and 5 make the options, minimize and exit buttons, stored in titleButtons_ in
    // that order, which the tooltips and connects below rely on.
    auto* button = new TitleButton(3 + i, pictures, title_);
    place(button, skin_layout::kTitleButtons[static_cast<std::size_t>(i)]);
    titleButtons_[static_cast<std::size_t>(i)] = button;
  }
  titleButtons_[1]->setToolTip(QStringLiteral("Minimize"));
  titleButtons_[2]->setToolTip(QStringLiteral("Exit"));
  connect(titleButtons_[0], &TitleButton::clicked, this, [this] { showOptionsMenu(); });
  connect(titleButtons_[1], &TitleButton::clicked, &form, &QWidget::showMinimized);
  connect(titleButtons_[2], &TitleButton::clicked, &form, &QWidget::close);

  const SkinRect borderPlaces[] = {skin_layout::kLeftBorder, skin_layout::kBottomBorder,
                                   skin_layout::kRightBorder};
  for (int i = 0; i < 3; ++i) {
    auto* border = new PictureBox(QStringLiteral("Img%1").arg(i), &form, PictureBox::Fit::Stretch);
    place(border, borderPlaces[i]);
    borders_[static_cast<std::size_t>(i)] = border;
  }
  logo_ = new PictureBox(QStringLiteral("logo"), &form);
  place(logo_, skin_layout::kLogo);
  separator_ = new QWidget(&form);
  separator_->setObjectName(QStringLiteral("separator"));
  place(separator_, skin_layout::kSeparator);

  // The strip colour is read through this lambda rather than copied, so each Init picks up the
  // background of the skin loaded then.
  const auto strip = [this] { return skin_.colors().background; };
  const auto handler = [this](const std::string& menu, const std::string& item) {
    DoMenuCommand(menu, item);
  };
  MyMenu_ = std::make_unique<SkinnedPopupMenu>(strip, handler);
  MenuSkin_ = std::make_unique<SkinnedPopupMenu>(strip, handler);
  MenuTips_ = std::make_unique<SkinnedPopupMenu>(strip, handler);
}

WindowShell::~WindowShell() {
  // Any menu still open is closed before the menus, whose handlers point back at this object, are
  // destroyed with it.
  SkinnedPopupMenu::KillAllMenus();
}

void WindowShell::bind(const SkinnedControls& controls) {
  controls_ = controls;
  // The filter on the form, the logo and each menu area turns a right-button release on them into
  // the options menu.
  form_.installEventFilter(this);
  logo_->installEventFilter(this);
  for (QWidget* area : controls_.menuAreas) area->installEventFilter(this);
}

QPixmap WindowShell::picture(const QString& name) const {
  return skin_.picture(name.toStdString());
}

// ---------------------------------------------------------------------------------------------
// The skin

void WindowShell::LoadSkin(const std::string& path) {
  skin_.read(path);
  services_.clock.letPendingEventsRun();
  for (int i = 0; i < kPictureButtonCount; ++i) {
    // The unused id has no skin picture; every other button that exists takes ImgBtn<i>.gif, e.g.
    // button 7 takes ImgBtn7.gif.
    if (i == indexOf(PictureButtonId::Unused)) continue;
    if (PictureButton* button = buttons_.button(i)) {
      button->setPicture(picture(QStringLiteral("ImgBtn%1.gif").arg(i)));
    }
  }
  for (int i = 0; i < 3; ++i) {
    borders_[static_cast<std::size_t>(i)]->setPicture(picture(QStringLiteral("Img%1.gif").arg(i)));
  }
  // Title buttons re-fetch their resting picture from the new skin.
  for (TitleButton* button : titleButtons_) button->showRestingPicture();
  title_->setPicture(picture(QStringLiteral("Title1.gif")));
  if (controls_.P2 != nullptr) controls_.P2->setPicture(picture(QStringLiteral("picback.gif")));
  if (controls_.progressColour != nullptr) {
    controls_.progressColour->setPicture(picture(QStringLiteral("PBColor.gif")));
    // The coloured progress bar starts at zero width, keeping its height.
    controls_.progressColour->resize(0, controls_.progressColour->height());
  }
  if (controls_.progressGrey != nullptr) {
    controls_.progressGrey->setPicture(picture(QStringLiteral("PBGrey.gif")));
  }
  if (controls_.progressLabel != nullptr)
    controls_.progressLabel->setText(QStringLiteral("Progress"));
  logo_->setPicture(picture(QStringLiteral("NimboSS.gif")));
  services_.clock.letPendingEventsRun();
  ApplySkinColors();
  services_.clock.letPendingEventsRun();
}

void WindowShell::ApplySkinColors() {
  const SkinColors& c = skin_.colors();
  // The form is filled with the skin background first, so children that do not fill show it.
  paint(&form_, {{QPalette::Window, c.background}}, true);
  // findChildren searches recursively, so every descendant of the form is visited, including the
  // controls inside pages and panels.
  for (QWidget* control : form_.findChildren<QWidget*>()) {
    const QString name = control->objectName();
    // The swatch and the mask tiles show their own colours; the frame lines take theirs on
    // every mouse event; Qt's own parts of a control (a list's viewport) follow the control.
    if (name == QLatin1String("backgroundSwatch") || name.startsWith(QLatin1String("maskTile")) ||
        name.startsWith(QLatin1String("ButtonLine")) || name.startsWith(QLatin1String("qt_"))) {
      continue;
    }
    if (qobject_cast<QLineEdit*>(control) != nullptr ||
        qobject_cast<QPlainTextEdit*>(control) != nullptr ||
        qobject_cast<QListWidget*>(control) != nullptr ||
        qobject_cast<QComboBox*>(control) != nullptr) {
      // Text, list and combo controls take the box colours; the Button roles get the same pair.
      paint(control,
            {{QPalette::Base, c.boxBackColour},
             {QPalette::Text, c.boxTextColour},
             {QPalette::Button, c.boxBackColour},
             {QPalette::ButtonText, c.boxTextColour}},
            false);
    } else if (qobject_cast<QCheckBox*>(control) != nullptr ||
               qobject_cast<QRadioButton*>(control) != nullptr) {
      // Buttons fill with the button colour by default; these stand on the window instead.
      control->setBackgroundRole(QPalette::Window);
      paint(control, {{QPalette::Window, c.background}, {QPalette::WindowText, c.textColour}},
            true);
    } else if (qobject_cast<QLabel*>(control) != nullptr) {
      // Labels change only their text colour and do not fill, so the background behind them shows
      // through.
      paint(control, {{QPalette::WindowText, c.textColour}}, false);
    } else if (qobject_cast<PictureButton*>(control) != nullptr ||
               qobject_cast<PictureBox*>(control) != nullptr ||
               control->metaObject() == &QWidget::staticMetaObject ||
               control->metaObject() == &QFrame::staticMetaObject) {
      // Picture boxes, frames and the plain containers (pages, panels) take the window colour.
      paint(control, {{QPalette::Window, c.background}, {QPalette::WindowText, c.textColour}},
            control->autoFillBackground() || control->parentWidget() == &form_ ||
                qobject_cast<PictureBox*>(control) != nullptr);
    }
    services_.clock.letPendingEventsRun();
  }
  // The loop gave the plain separator widget the background colour; this overrides it with the
  // separator colour.
  paint(separator_, {{QPalette::Window, c.separatorColour}}, true);
}

void WindowShell::readColorOverride() {
  // Colours are read from temp/Skin.ini under the program folder, on top of the colours the skin
  // holds.
  const std::string path = resolveFixedName(services_.paths.programFolder(), "temp/Skin.ini");
  skin_.readColors(path);
}

void WindowShell::ScaleControls(const ControlScale& scale) {
  // The point size is worked out once from the scale and given to every child.
  const int points = scaledFontPoints(scale);
  for (QWidget* control : form_.findChildren<QWidget*>()) {
    QFont font = control->font();
    font.setPointSize(points);
    control->setFont(font);
    services_.clock.letPendingEventsRun();
  }
}

// ---------------------------------------------------------------------------------------------
// Tooltips

void WindowShell::ShowToolTips() {
  // With tips off no balloon object is made, and TTip_ stays empty until a later call finds them
  // enabled.
  if (!settings_.TooltipsEnabled) return;
  TTip_ = std::make_unique<BalloonTooltips>();
  for (const ButtonTip& tip : kButtonTips) {
    TTip_->AddTool(buttons_.button(tip.id), QString::fromUtf8(tip.text),
                   QString::fromUtf8(tip.title));
  }
  // The options title button is not a picture button, so its balloon is added separately.
  TTip_->AddTool(titleButtons_[0], QStringLiteral("some options of the program"),
                 QStringLiteral("Option"));
  if (controls_.phraseText != nullptr) {
    TTip_->AddTool(controls_.phraseText,
                   QStringLiteral("use Enter Key to separate each phrase,\rsuggest character "
                                  "number of each phrase\rshould be under 40"),
                   QStringLiteral("Word Phrase to Display"));
  }
  // The same setting is passed as the first and third delay, with 0 between.
  TTip_->SetDelayTimes(settings_.TooltipDelay, 0, settings_.TooltipDelay);
}

void WindowShell::tooltipChoice(const std::string& item) {
  // Turning tips on from the off state only records the setting; no balloon object is made now,
  // hence the restart message.
  if (!settings_.TooltipsEnabled) {
    services_.prompts.message({"It will take effect after restarting the program", "Information",
                               MessageIcon::Information, MessageButtons::Ok});
  }
  int delay = 0;
  if (item == "Show After 0.5 Second") delay = 500;
  if (item == "Show After 2 Seconds") delay = 2000;
  if (item == "Show After 5 Seconds") delay = 5000;
  // Example: "Show After 2 Seconds" gives 2000; if tips are on and the balloon exists it switches
  // at once, and either way 2000 is stored.
  if (delay > 0) {
    if (settings_.TooltipsEnabled && TTip_) TTip_->SetDelayTimes(delay, 0, delay);
    settings_.TooltipsEnabled = true;
    settings_.TooltipDelay = delay;
    return;
  }
  // Turning tips off drops the balloon object at once; an unmatched item changes nothing.
  if (item == "Don't Show ToolTips") {
    if (settings_.TooltipsEnabled) TTip_.reset();
    settings_.TooltipsEnabled = false;
  }
}

// ---------------------------------------------------------------------------------------------
// The options menu and its commands

void WindowShell::showOptionsMenu() {
  showOptionsMenuAt(QCursor::pos());
}

// The submenus are rebuilt on every show, so the skin list reflects the Skin folder's contents at
// this moment.
void WindowShell::showOptionsMenuAt(QPoint pointer) {
  MenuSkin_->Init("MenuSkin");
  const std::string skinFolder = resolveFixedName(services_.paths.programFolder(), "Skin/");
  for (const std::string& name : skinMenuNames(skinFolder)) MenuSkin_->AddItem(0, name);
  MenuTips_->Init("MenuTips");
  for (const char* item : {"Show After 0.5 Second", "Show After 2 Seconds", "Show After 5 Seconds",
                           "Don't Show ToolTips"}) {
    MenuTips_->AddItem(0, item);
  }
  MyMenu_->Init("MyMenu");
  MyMenu_->AddItem(0, "Open Project");
  MyMenu_->AddItem(0, "Save Project");
  // The menu's right edge goes to the pointer: by the width of its first two items the first
  // time, by its whole width (which Init keeps) every later time.
  const int width = SkinnedPopupMenu::LastMenuWidth();
  // A separator item: empty text with bSeperator set.
  MyMenu_->AddItem(0, "", false, true);
  // Select Skin and Tooltips open MenuSkin_ and MenuTips_ beside them; their items reach
  // DoMenuCommand under those menus' names.
  MyMenu_->AddItem(0, "Select Skin", true, false, MenuSkin_.get());
  MyMenu_->AddItem(0, "", false, true);
  MyMenu_->AddItem(0, "Tooltips", true, false, MenuTips_.get());
  MyMenu_->AddItem(0, "", false, true);
  MyMenu_->AddItem(0, "Help File");
  MyMenu_->AddItem(0, "About");
  // Example: a pointer at (800, 300) with width 120 puts the menu's top left at (680, 300).
  MyMenu_->ShowMenu(pointer.x() - width, pointer.y());
}

void WindowShell::DoMenuCommand(const std::string& menu, const std::string& item) {
  // Items are matched by their exact text as added in showOptionsMenuAt, so a renamed item there
  // needs the same name here.
  if (menu == "MyMenu") {
    if (item == "Open Project") host_.openProjectCommand();
    if (item == "Save Project") host_.saveProjectCommand();
    if (item == "Help File") openHelp();
    if (item == "About") about();
    return;
  }
  if (menu == "MenuSkin") {
    // A skin item is the file's name without .skn, e.g. item "Dark" loads skin/Dark.skn under the
    // program folder.
    settings_.SkinFile = resolveFixedName(services_.paths.programFolder(), "skin/" + item + ".skn");
    LoadSkin(settings_.SkinFile);
    services_.clock.letPendingEventsRun();
    // The host is told only after the new skin's pictures and colours are applied.
    host_.skinChanged();
    return;
  }
  if (menu == "MenuTips") tooltipChoice(item);
}

void WindowShell::about() {
  AboutWindow window(
      skin_.colors(), form_.windowTitle(), QString::fromStdString(services_.productVersion),
      [this] { openHelp(); }, &form_);
  // exec runs the about box modally, blocking here until it closes; help can be opened from inside
  // it.
  window.exec();
}

void WindowShell::openHelp() {
  const std::string help = resolveFixedName(services_.paths.programFolder(), kHelpFileName);
  // open reports whether a program took the file; only when none did is the path shown to the
  // user.
  if (services_.opener.open(help)) return;
  // Without a program to open it (no browser, no desktop opener) the user still gets the file.
  services_.prompts.message({"No program was found to open the help file. It is here:\n" + help,
                             "Help File", MessageIcon::Information, MessageButtons::Ok});
}

bool WindowShell::eventFilter(QObject*, QEvent* event) {
  // Only a right-button release opens the menu; every other event passes through untouched.
  if (event->type() != QEvent::MouseButtonRelease) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) return false;
  showOptionsMenu();
  // The release is consumed, so the widget under the pointer does not also handle it.
  return true;
}
