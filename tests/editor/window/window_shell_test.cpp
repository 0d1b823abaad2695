// The editor window's shell, run offscreen with the skins the build draws: the window is
// dressed, the options menu is opened and used with the mouse and the keyboard, tips come and
// go, picture buttons and the title bar react to real mouse events.

#include "editor/window/window_shell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <functional>

#include "editor/window/about_window.h"
#include "editor/window/balloon_tooltips.h"
#include "editor/window/editor_window.h"
#include "editor/window/picture_box.h"
#include "editor/window/picture_button.h"
#include "editor/window/skinned_popup_menu.h"
#include "editor/window/title_bar.h"
#include "formats/skin_colors.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/system/document_opener.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Records every path it is asked to open and returns `opens`. Setting `opens` to false makes the
// help-file command take its "nothing opened it" path.
class RecordingOpener : public DocumentOpener {
 public:
  bool open(const std::string& path) override {
    opened.push_back(path);
    return opens;
  }
  std::vector<std::string> opened;
  bool opens = true;  // false: as a desktop without any opener
};

// A program folder holding the delivered skins.
SystemPaths programWithSkins(const TempRoot& root) {
  // Copies the .skn and .ini of three delivered skins into program/Skin. overwrite_existing keeps
  // copy_file from throwing if a target is already there.
  const std::string program = root.file("program/");
  fs::create_directories(program + "Skin");
  for (const char* skin : {"sapphire", "universe", "pink"}) {
    for (const char* extension : {".skn", ".ini"}) {
      fs::copy_file(std::string(NIMBOSS_SKIN_DIR) + "/" + skin + extension,
                    program + "Skin/" + skin + extension, fs::copy_options::overwrite_existing);
    }
  }
  return SystemPaths::fromEnvironment().withProgramFolder(program);
}

// Reads the delivered colours from the build's skin folder rather than the program folder. Tests
// therefore compare against the original files even after they write other skins next to the
// copies.
SkinColors colorsOf(const std::string& skin) {
  SkinColors colors;
  EXPECT_TRUE(readSkinColorsFile(std::string(NIMBOSS_SKIN_DIR) + "/" + skin + ".ini", colors));
  return colors;
}

QColor qtColour(Colour c) {
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Like the music test's Window, but it passes the recording opener so the Help File command
// reaches it.
struct Editor {
  explicit Editor(const TempRoot& root)
      : paths(programWithSkins(root)), window({prompts, clock, random, paths, &opener}) {}

  // Uses a non-fatal EXPECT so it can still return. A missing widget is reported by name, and null
  // is returned.
  template <class T>
  T* find(const QString& name) {
    T* widget = window.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  // Picture buttons are named "pictureButton" followed by their index.
  PictureButton* button(PictureButtonId id) {
    return find<PictureButton>(QStringLiteral("pictureButton%1").arg(indexOf(id)));
  }
  WindowShell& shell() { return window.shell(); }
  QColor background() const { return window.palette().color(QPalette::Window); }

  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  UniformRandom random{5};
  RecordingOpener opener;
  SystemPaths paths;
  EditorWindow window;
};

// A window row inside menu item `item` (from 1).
int rowOf(const SkinnedPopupMenu& menu, int item) {
  for (int y = 0; y < menu.GetHeight(); ++y) {
    if (menu.GetHilightedItem(y) == item) return y + 4;
  }
  ADD_FAILURE() << "no row for item " << item;
  return 0;
}

// Items are numbered from 1, and the first item whose text matches wins. Separators have empty
// text, so they can never be found by name here.
int itemNamed(const SkinnedPopupMenu& menu, const std::string& text) {
  for (int i = 1; i <= menu.itemCount(); ++i) {
    if (menu.GetItemText(i) == text) return i;
  }
  ADD_FAILURE() << "no item " << text;
  return 0;
}

// Moves the pointer onto `widget` at `at`, in two steps as a hand does (a single synthetic
// move into a window that just appeared can be taken for its entry and not reported).
void pointTo(QWidget* widget, QPoint at) {
  QTest::mouseMove(widget, at - QPoint(2, 0));
  QTest::mouseMove(widget, at);
}

// Moves to x 40 on the item's row in two steps, which opens a submenu item's child menu without
// clicking.
void hoverItem(SkinnedPopupMenu& menu, const std::string& text) {
  pointTo(menu.window(), QPoint(40, rowOf(menu, itemNamed(menu, text))));
}

void clickItem(SkinnedPopupMenu& menu, const std::string& text) {
  QTest::mouseClick(menu.window(), Qt::LeftButton, {},
                    QPoint(40, rowOf(menu, itemNamed(menu, text))));
}

// Clicking the Img3 label opens the options menu. The ASSERT here stops only this helper, so a
// caller continues after a failure.
void openOptionsMenu(Editor& editor) {
  QTest::mouseClick(editor.find<QLabel>(QStringLiteral("Img3")), Qt::LeftButton);
  ASSERT_TRUE(editor.shell().optionsMenu().isShown());
}

// Opens the skin submenu by hovering "Select Skin", then clicks the skin's name, which the test
// expects to close the menus.
void chooseSkin(Editor& editor, const std::string& skin) {
  openOptionsMenu(editor);
  hoverItem(editor.shell().optionsMenu(), "Select Skin");
  ASSERT_TRUE(editor.shell().skinMenu().isShown());
  clickItem(editor.shell().skinMenu(), skin);
}

void chooseTips(Editor& editor, const std::string& choice) {
  openOptionsMenu(editor);
  hoverItem(editor.shell().optionsMenu(), "Tooltips");
  ASSERT_TRUE(editor.shell().tipsMenu().isShown());
  clickItem(editor.shell().tipsMenu(), choice);
}

// Runs `inside` once the modal window that `opening` shows is up, then closes that window.
void whileModal(const std::function<void()>& opening, const std::function<void(QWidget*)>& inside) {
  bool ran = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    inside(modal);
    ran = true;
    modal->close();
  });
  opening();
  EXPECT_TRUE(ran) << "no modal window opened";
}

// A null picture on either side counts as different, so two missing pictures never pass as equal.
bool samePicture(const QPixmap& a, const QPixmap& b) {
  return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

// ---------------------------------------------------------------------------------------------

TEST(WindowShellTest, TheEditorStartsDressedInSapphire) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  const Skin& skin = editor.shell().skin();
  EXPECT_EQ(fs::path(skin.file()).filename(), "sapphire.skn");
  EXPECT_EQ(editor.background(), qtColour(colorsOf("sapphire").background));
  // Every button except the unused slot must show ImgBtn<index>.gif and be sized exactly to that
  // picture.
  for (int i = 0; i < kPictureButtonCount; ++i) {
    if (i == indexOf(PictureButtonId::Unused)) continue;
    auto* button = editor.find<PictureButton>(QStringLiteral("pictureButton%1").arg(i));
    EXPECT_TRUE(samePicture(button->picture(), skin.picture("ImgBtn" + std::to_string(i) + ".gif")))
        << "button " << i;
    EXPECT_EQ(button->size(), button->picture().size()) << "button " << i;
  }
  EXPECT_TRUE(samePicture(editor.find<PictureBox>(QStringLiteral("titleBar"))->picture(),
                          skin.picture("Title1.gif")));
  EXPECT_TRUE(
      samePicture(editor.find<QLabel>(QStringLiteral("Img5"))->pixmap(), skin.picture("Img5.gif")));
  EXPECT_TRUE(samePicture(editor.find<PictureBox>(QStringLiteral("previewFrame"))->picture(),
                          skin.picture("picback.gif")));
  EXPECT_TRUE(samePicture(editor.find<PictureBox>(QStringLiteral("logo"))->picture(),
                          skin.picture("NimboSS.gif")));
  // Text boxes and lists take the box colours, labels the text colour.
  auto* list = editor.find<QListWidget>(QStringLiteral("mediaList"));
  EXPECT_EQ(list->palette().color(QPalette::Base), qtColour(colorsOf("sapphire").boxBackColour));
  EXPECT_EQ(
      editor.find<QLabel>(QStringLiteral("mediaLabel"))->palette().color(QPalette::WindowText),
      qtColour(colorsOf("sapphire").textColour));
  // Check boxes stand on the window's colour, their text in the text colour.
  auto* shadow = editor.find<QWidget>(QStringLiteral("shadowBox"));
  EXPECT_EQ(shadow->palette().color(shadow->backgroundRole()),
            qtColour(colorsOf("sapphire").background));
  EXPECT_EQ(shadow->palette().color(shadow->foregroundRole()),
            qtColour(colorsOf("sapphire").textColour));
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

TEST(WindowShellTest, TheOptionsMenuOpensFromTheTitleBarAndARightClickAndEscapeClosesIt) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  openOptionsMenu(editor);
  SkinnedPopupMenu& menu = editor.shell().optionsMenu();
  std::vector<std::string> items;
  for (int i = 1; i <= menu.itemCount(); ++i) items.push_back(menu.GetItemText(i));
  // Empty strings are separators, at items 3, 5 and 7.
  EXPECT_EQ(items, (std::vector<std::string>{"Open Project", "Save Project", "", "Select Skin", "",
                                             "Tooltips", "", "Help File", "About"}));
  QTest::keyClick(menu.window(), Qt::Key_Escape);
  EXPECT_FALSE(menu.isShown());

  // A right click on the page's empty background, and on the preview.
  QTest::mouseClick(editor.find<QWidget>(QStringLiteral("stepPage0")), Qt::RightButton, {},
                    QPoint(300, 280));
  EXPECT_TRUE(menu.isShown());
  hoverItem(menu, "Select Skin");
  ASSERT_TRUE(editor.shell().skinMenu().isShown());
  std::vector<std::string> skins;
  for (int i = 1; i <= editor.shell().skinMenu().itemCount(); ++i) {
    skins.push_back(editor.shell().skinMenu().GetItemText(i));
  }
  // Expected in alphabetical order, although the skins were copied as sapphire, universe, pink.
  EXPECT_EQ(skins, (std::vector<std::string>{"pink", "sapphire", "universe"}));
  // Escape in the submenu closes the parent menu too.
  QTest::keyClick(editor.shell().skinMenu().window(), Qt::Key_Escape);
  EXPECT_FALSE(menu.isShown());
  EXPECT_FALSE(editor.shell().skinMenu().isShown());

  QTest::mouseClick(editor.find<QWidget>(QStringLiteral("previewFrame")), Qt::RightButton);
  EXPECT_TRUE(menu.isShown());
  // A press outside every menu closes them.
  QTest::mousePress(menu.window(), Qt::LeftButton, {}, QPoint(-30, -30));
  EXPECT_FALSE(menu.isShown());
}

TEST(WindowShellTest, SeparatorsAndSubmenuItemsRunNothingAndTheHighlightFollowsThePointer) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  openOptionsMenu(editor);
  SkinnedPopupMenu& menu = editor.shell().optionsMenu();
  hoverItem(menu, "Tooltips");
  EXPECT_TRUE(editor.shell().tipsMenu().isShown());
  // Onto a separator: the submenu closes and nothing is highlighted.
  QTest::mouseMove(menu.window(), QPoint(40, rowOf(menu, 7)));
  EXPECT_FALSE(editor.shell().tipsMenu().isShown());
  QTest::mouseClick(menu.window(), Qt::LeftButton, {}, QPoint(40, rowOf(menu, 7)));
  EXPECT_TRUE(menu.isShown()) << "a click on a separator does nothing";
  clickItem(menu, "Tooltips");
  EXPECT_TRUE(menu.isShown()) << "a click on a submenu item does nothing";
  // No question was asked, which shows that neither click ran a command.
  EXPECT_TRUE(editor.prompts.questions().empty());
}

TEST(WindowShellTest, AChosenSkinDressesTheWindowAtOnceAndIsKeptAfterARestart) {
  TempRoot root;
  {
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    // Captured before the change so the test can show the picture is replaced, not just reloaded.
    const QPixmap before = editor.button(PictureButtonId::Next)->picture();
    chooseSkin(editor, "pink");
    EXPECT_FALSE(editor.shell().optionsMenu().isShown());
    EXPECT_EQ(editor.background(), qtColour(colorsOf("pink").background));
    EXPECT_FALSE(samePicture(editor.button(PictureButtonId::Next)->picture(), before));
    // The test takes ImgBtn1.gif to be the Next button's picture.
    EXPECT_TRUE(samePicture(editor.button(PictureButtonId::Next)->picture(),
                            editor.shell().skin().picture("ImgBtn1.gif")));
    EXPECT_TRUE(editor.window.close());
  }
  // A new Editor on the same root reads back the skin chosen before close.
  Editor again(root);
  ASSERT_TRUE(again.window.start());
  EXPECT_EQ(fs::path(again.shell().skin().file()).filename(), "pink.skn");
  EXPECT_EQ(again.background(), qtColour(colorsOf("pink").background));
}

TEST(WindowShellTest, ABrokenSkinLeavesAWindowThatStillWorks) {
  TempRoot root;
  Editor editor(root);
  // The three broken skins are written after construction but before start().
  const std::string skins = root.file("program/Skin/");
  const std::string whole = readFile(skins + "sapphire.skn");
  // Keeps only the first third of a real skin's bytes.
  writeFile(skins + "broken.skn", whole.substr(0, whole.size() / 3));
  writeFile(skins + "broken.ini", "only a title line\nBack=not a colour\n");
  writeFile(skins + "words.skn", "just some words, no directory at all");
  ASSERT_TRUE(editor.window.start());
  chooseSkin(editor, "broken");
  // The pictures whose bytes were cut off are gone; the button shows its label instead.
  EXPECT_TRUE(editor.button(PictureButtonId::SaveProject)->picture().isNull());
  EXPECT_EQ(editor.background(), qtColour(colorsOf("sapphire").background))
      << "colours that do not convert stay as they were";
  // A file with no directory at all: every picture is now read from it, and none is there.
  chooseSkin(editor, "words");
  EXPECT_TRUE(editor.find<PictureBox>(QStringLiteral("titleBar"))->picture().isNull());
  EXPECT_TRUE(editor.button(PictureButtonId::Next)->picture().isNull());
  // Even with no pictures, clicking the Image button still runs its command. The queued cancel
  // answers its one dialog.
  editor.prompts.queueCancel();
  QTest::mouseClick(editor.button(PictureButtonId::Image), Qt::LeftButton);
  EXPECT_EQ(editor.prompts.fileDialogs().size(), 1u);
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

TEST(WindowShellTest, MenuCommandsReachTheProjectTheHelpFileAndTheAboutWindow) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  // The cancel is queued first so that Open Project's dialog returns without a file.
  editor.prompts.queueCancel();
  openOptionsMenu(editor);
  clickItem(editor.shell().optionsMenu(), "Open Project");
  ASSERT_EQ(editor.prompts.fileDialogs().size(), 1u);
  EXPECT_EQ(editor.prompts.fileDialogs()[0].title, "Open Screen Saver Project");

  // Saving with no images shows a message, and this Ok answers it.
  editor.prompts.queueAnswer(Answer::Ok);
  openOptionsMenu(editor);
  clickItem(editor.shell().optionsMenu(), "Save Project");
  ASSERT_EQ(editor.prompts.messages().size(), 1u);
  EXPECT_EQ(editor.prompts.messages()[0].text,
            "Please add more images. Program requires at least two images in the screen saver.");

  openOptionsMenu(editor);
  clickItem(editor.shell().optionsMenu(), "Help File");
  // The help file is looked up in the program folder, and no message is shown when the opener
  // accepts it.
  EXPECT_EQ(editor.opener.opened, std::vector<std::string>{root.file("program/") + kHelpFileName});
  EXPECT_EQ(editor.prompts.messages().size(), 1u) << "an opened help file needs no message";

  editor.opener.opens = false;
  editor.prompts.queueAnswer(Answer::Ok);
  openOptionsMenu(editor);
  clickItem(editor.shell().optionsMenu(), "Help File");
  ASSERT_EQ(editor.prompts.messages().size(), 2u) << "nothing opened it: the user is told";
  EXPECT_EQ(editor.prompts.messages()[1].text,
            "No program was found to open the help file. It is here:\n" + root.file("program/") +
                kHelpFileName);

  const SkinColors sapphire = colorsOf("sapphire");
  whileModal(
      [&] {
        openOptionsMenu(editor);
        clickItem(editor.shell().optionsMenu(), "About");
      },
      [&](QWidget* modal) {
        auto* about = qobject_cast<AboutWindow*>(modal);
        ASSERT_NE(about, nullptr);
        // The top-left pixel shows the first band and the bottom row shows band 63, so the
        // gradient has at least 64 entries.
        EXPECT_EQ(about->bands(), aboutGradient(sapphire));
        const QImage shown = about->grab().toImage();
        EXPECT_EQ(shown.pixelColor(1, 1), qtColour(aboutGradient(sapphire)[0]));
        EXPECT_EQ(shown.pixelColor(1, shown.height() - 1), qtColour(aboutGradient(sapphire)[63]));
      });
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

TEST(WindowShellTest, TipsShowAfterTheirDelayAndTheMenuChangesOrStopsThem) {
  TempRoot root;
  {
    Editor editor(root);
    ASSERT_TRUE(editor.window.start());
    ASSERT_NE(editor.shell().tips(), nullptr);
    // 500 ms is the delay at first start.
    EXPECT_EQ(editor.shell().tips()->showDelay(), 500);
    PictureButton* image = editor.button(PictureButtonId::Image);
    pointTo(image, QPoint(20, 12));
    BalloonTip* tip = BalloonTooltips::sharedTip();
    ASSERT_NE(tip, nullptr);
    // Not on the move itself: the tip waits for its delay's timer.
    EXPECT_FALSE(tip->isVisible()) << "shown before its delay";
    // Waits up to 30000 ms for the tip's timer before failing.
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 30000);
    EXPECT_EQ(tip->title(), "Image");
    EXPECT_EQ(tip->text(), "add image files to the screen saver");
    // Moving onto the empty page hides the tip at once.
    pointTo(editor.find<QWidget>(QStringLiteral("stepPage0")), QPoint(300, 280));
    EXPECT_FALSE(tip->isVisible());

    chooseTips(editor, "Show After 2 Seconds");
    EXPECT_EQ(editor.shell().tips()->showDelay(), 2000);
    chooseTips(editor, "Don't Show ToolTips");
    // Turning tips off removes the tips object and the shared balloon together.
    EXPECT_EQ(editor.shell().tips(), nullptr);
    EXPECT_EQ(BalloonTooltips::sharedTip(), nullptr) << "every balloon goes with the last tips";
    EXPECT_TRUE(editor.prompts.questions().empty());

    // Switching them on again waits for the next start.
    editor.prompts.queueAnswer(Answer::Ok);
    chooseTips(editor, "Show After 5 Seconds");
    ASSERT_EQ(editor.prompts.messages().size(), 1u);
    EXPECT_EQ(editor.prompts.messages()[0].text,
              "It will take effect after restarting the program");
    EXPECT_EQ(editor.shell().tips(), nullptr);
    EXPECT_EQ(editor.find<QLabel>(QStringLiteral("Img5"))->toolTip(), "Exit")
        << "the plain tips stay";
    EXPECT_TRUE(editor.window.close());
  }
  // After the restart the 5-second choice is in force as 5000 ms.
  Editor again(root);
  ASSERT_TRUE(again.window.start());
  ASSERT_NE(again.shell().tips(), nullptr);
  EXPECT_EQ(again.shell().tips()->showDelay(), 5000);
}

TEST(WindowShellTest, APictureButtonRunsOnlyWhenReleasedOverItAndFramesFollowThePointer) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  PictureButtonBar& bar = editor.shell().buttons();
  PictureButton* image = editor.button(PictureButtonId::Image);
  const int i = indexOf(PictureButtonId::Image);

  // Hovering shows a raised frame, and pressing sinks it.
  pointTo(image, QPoint(10, 10));
  EXPECT_TRUE(bar.borderShown(i));
  EXPECT_FALSE(bar.borderSunken(i));
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(bar.borderSunken(i));
  // x -8 is left of the button, so the frame disappears while the button is still held.
  QTest::mouseMove(image, QPoint(-8, 10));
  EXPECT_FALSE(bar.borderShown(i));
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(-8, 10));
  EXPECT_FALSE(bar.borderShown(i));
  EXPECT_TRUE(editor.prompts.questions().empty()) << "released off the button, nothing runs";

  // The second press leaves the button and comes back. The frame returns raised, and release over
  // the button runs the Image command, answered by the queued cancel.
  editor.prompts.queueCancel();
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(image, QPoint(-8, 10));
  QTest::mouseMove(image, QPoint(12, 12));
  EXPECT_TRUE(bar.borderShown(i));
  EXPECT_FALSE(bar.borderSunken(i)) << "back on the button it looks raised";
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(12, 12));
  EXPECT_EQ(editor.prompts.fileDialogs().size(), 1u);

  // While a command runs, no button shows a frame under the pointer.
  PictureButton* about = editor.button(PictureButtonId::About);
  // During the About window's modal loop the bar reports busy, and hovering Music shows no frame.
  whileModal([&] { QTest::mouseClick(about, Qt::LeftButton); },
             [&](QWidget*) {
               EXPECT_TRUE(bar.busy());
               pointTo(editor.button(PictureButtonId::Music), QPoint(5, 5));
               EXPECT_FALSE(bar.borderShown(indexOf(PictureButtonId::Music)));
             });
  EXPECT_FALSE(bar.busy());
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

TEST(WindowShellTest, TheTitleBarMovesTheWindowAndItsButtonsShowTheirPressedPictures) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  auto* title = editor.find<TitleBar>(QStringLiteral("titleBar"));
  std::vector<QWindow*> moves;
  // The system move is replaced with a recorder that reports success. One press and release on the
  // title bar should ask to move the window's own handle exactly once.
  title->setSystemMove([&moves](QWindow* window) {
    moves.push_back(window);
    return true;
  });
  QTest::mousePress(title, Qt::LeftButton, {}, QPoint(200, 20));
  QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(260, 40));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], editor.window.windowHandle());
  EXPECT_FALSE(editor.shell().optionsMenu().isShown());

  auto* exit = editor.find<QLabel>(QStringLiteral("Img5"));
  // While held, the exit label shows Img8.gif. Releasing at x -20, off the label, restores
  // Img5.gif and keeps the window open.
  QTest::mousePress(exit, Qt::LeftButton);
  EXPECT_TRUE(samePicture(exit->pixmap(), editor.shell().skin().picture("Img8.gif")));
  QTest::mouseRelease(exit, Qt::LeftButton, {}, QPoint(-20, 5));
  EXPECT_TRUE(samePicture(exit->pixmap(), editor.shell().skin().picture("Img5.gif")));
  EXPECT_TRUE(editor.window.isVisible()) << "released away from it, the window stays";
  // A full click on the label hides the window.
  QTest::mouseClick(exit, Qt::LeftButton);
  EXPECT_FALSE(editor.window.isVisible());
}

TEST(WindowShellTest, TheTemporaryColourFileOverridesTheSkinForLaterUses) {
  TempRoot root;
  // The temporary colour file in program/temp is written before the Editor is built, so start()
  // finds it.
  writeFile(root.file("program/temp/Skin.ini"), "override\nBack=255\nLink=1\n");
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  // Back=255 replaces only the background. Other colours such as borderDark keep the skin's
  // values.
  EXPECT_EQ(editor.shell().skin().colors().background, 255);
  EXPECT_EQ(editor.shell().skin().colors().borderDark, colorsOf("sapphire").borderDark);
  EXPECT_EQ(editor.background(), qtColour(colorsOf("sapphire").background))
      << "controls already coloured keep their colours";
  openOptionsMenu(editor);
  const QImage menu = editor.shell().optionsMenu().window()->grab().toImage();
  // The menu is drawn after the override, so its strip shows colour 255 as (255, 0, 0).
  EXPECT_EQ(menu.pixelColor(10, 10), QColor(255, 0, 0)) << "the menu strip takes the new colour";
}

TEST(WindowShellTest, LargeFontScreensGetSmallerFontsAndKeepTheLayout) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  // controlScaleFor gives no scale at the test screen's dpi. A scale is then forced by asking for
  // one at 120 dpi.
  ASSERT_FALSE(controlScaleFor(editor.window.logicalDpiX(), editor.window.logicalDpiY()))
      << "the test screen has 96 dots per inch, so start-up left the fonts alone";
  auto* list = editor.find<QListWidget>(QStringLiteral("mediaList"));
  const QRect place = list->geometry();
  EXPECT_NE(list->font().pointSize(), 8);
  editor.shell().ScaleControls(*controlScaleFor(120, 120));
  EXPECT_EQ(list->font().pointSize(), 8);
  EXPECT_EQ(editor.find<QLabel>(QStringLiteral("mediaLabel"))->font().pointSize(), 8);
  // After scaling, fonts drop to 8 points while the list keeps its geometry.
  EXPECT_EQ(list->geometry(), place);
}

TEST(WindowShellTest, TheOptionsMenuEndsLeftOfThePointer) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  SkinnedPopupMenu& menu = editor.shell().optionsMenu();
  const QPoint pointer(500, 300);
  editor.shell().showOptionsMenuAt(pointer);
  // The first time by the wider of its first two items (text + 43 pixels for strip and gaps).
  const QFontMetrics metrics(menu.window()->font());
  const int firstTwo = std::max(metrics.horizontalAdvance(QStringLiteral("Open Project")),
                                metrics.horizontalAdvance(QStringLiteral("Save Project"))) +
                       43;
  // With the pointer at (500, 300), the menu's left edge is 500 minus firstTwo on the first
  // showing.
  EXPECT_EQ(menu.window()->pos(), QPoint(pointer.x() - firstTwo, pointer.y()));
  SkinnedPopupMenu::KillAllMenus();
  // From then on by its whole width: its right edge is at the pointer.
  editor.shell().showOptionsMenuAt(pointer);
  // QRect::right() is x + width - 1, so adding 1 places the right edge at x 500.
  EXPECT_EQ(menu.window()->geometry().right() + 1, pointer.x());
  EXPECT_GT(menu.widestItem(), firstTwo);
  SkinnedPopupMenu::KillAllMenus();
}

TEST(WindowShellTest, ThePhraseBoxExplainsItselfInThreeLines) {
  TempRoot root;
  Editor editor(root);
  ASSERT_TRUE(editor.window.start());
  std::vector<std::string> pictures;
  // Two 40x30 images are added, and Next moves to the page holding the phrase box.
  for (const char* name : {"a.bmp", "b.bmp"}) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    pictures.push_back(root.file(name));
    ASSERT_TRUE(image.save(QString::fromStdString(pictures.back())));
  }
  editor.prompts.queueFiles(pictures);
  QTest::mouseClick(editor.button(PictureButtonId::Image), Qt::LeftButton);
  QTest::mouseClick(editor.button(PictureButtonId::Next), Qt::LeftButton);
  auto* phrase = editor.find<QWidget>(QStringLiteral("phraseBox"));
  ASSERT_TRUE(phrase->isVisible());
  pointTo(phrase, QPoint(30, 20));
  BalloonTip* tip = BalloonTooltips::sharedTip();
  ASSERT_NE(tip, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 30000);
  EXPECT_EQ(tip->title(), "Word Phrase to Display");
  EXPECT_EQ(tip->text(),
            "use Enter Key to separate each phrase,\nsuggest character number of each phrase\n"
            "should be under 40");
  EXPECT_EQ(editor.prompts.scriptProblems(), "");
}

}  // namespace
