// The wizard pages on their own, run offscreen with scripted dialogs: the tests type, click and
// read the pages' widgets as a user would, and check what reaches the project.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <map>
#include <vector>

#include "editor/window/create_page.h"
#include "editor/window/picture_button.h"
#include "editor/window/text_effects_page.h"
#include "editor/window/transitions_page.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"

namespace {

// Makes the picture buttons a page asks for, keeping them by name.
struct Buttons {
  // Keyed by button id, so a second request for the same id replaces the entry; tests only ask
  // whether an id was made.
  std::map<PictureButtonId, PictureButton*> made;
  // The returned lambda holds this, so the Buttons object must stay at its address for as long as
  // the page can make buttons.
  ButtonMaker maker() {
    return [this](PictureButtonId id, const char* label, QWidget* page, int x, int y) {
      // The button is created as a child of page, so Qt deletes it together with the page.
      auto* button = new PictureButton(indexOf(id), QString::fromUtf8(label), page);
      button->move(x, y);
      made[id] = button;
      return button;
    };
  }
};

template <class T>
T* child(QWidget& page, const char* name) {
  // findChild searches the page's whole widget tree by object name. A missing name is reported as
  // a non-fatal failure naming the widget, and the null pointer is returned.
  T* widget = page.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

struct TextPage {
  EditorProject project;
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  Buttons buttons;
  std::vector<std::size_t> clicked;
  // Members are built in declaration order, so project, prompts, clock, buttons and clicked exist
  // before page uses them. Each list click the page reports is appended to clicked.
  TextEffectsPage page{nullptr,         project,
                       prompts,         clock,
                       buttons.maker(), [this](std::size_t index) { clicked.push_back(index); }};

  // Showing the page is needed for the isVisible checks and for the simulated clicks to reach the
  // widgets.
  TextPage() {
    page.resize(500, 310);
    page.fillList({});
    page.show();
  }
};

TEST(TextEffectsPageTest, DisplayEveryTakesTypedDigitsAndPutsSevenBackForOtherKeys) {
  TextPage t;
  auto* box = child<QLineEdit>(t.page, "displayEveryBox");
  // Clearing first makes the typed digits the whole value rather than an addition to the shown
  // one.
  box->clear();
  QTest::keyClicks(box, "12");
  EXPECT_EQ(box->text(), "12");
  EXPECT_EQ(t.project.DisplayEvery, "12");
  EXPECT_TRUE(t.project.Modified);
  // As the expectations show, a key that is not a digit puts both the box and the project back to
  // "7".
  QTest::keyClick(box, Qt::Key_Left);
  EXPECT_EQ(box->text(), "7") << "a key that is not a digit";
  EXPECT_EQ(t.project.DisplayEvery, "7");
  // A keypad digit is appended like any other digit, so "7" becomes "73".
  QTest::keyClick(box, Qt::Key_3, Qt::KeypadModifier);
  EXPECT_EQ(t.project.DisplayEvery, "73") << "keypad digits count";
}

TEST(TextEffectsPageTest, TheShadowBoxHidesItsSwatchAndTheSwatchAsksForAColour) {
  TextPage t;
  auto* shadow = child<QCheckBox>(t.page, "shadowBox");
  auto* swatch = child<QLabel>(t.page, "shadowColourSwatch");
  // The queued colour answers the next colour prompt, so the swatch click needs no real dialog.
  t.prompts.queueColour(0x00AA00);
  QTest::mouseClick(swatch, Qt::LeftButton);
  EXPECT_EQ(t.project.ShadowColor, 0x00AA00);
  EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(0, 0xAA, 0));

  // Clicking 8 pixels in at mid-height hits the check indicator. The box starts checked, so this
  // click clears it, and ShadowDepth keeps 1.
  QTest::mouseClick(shadow, Qt::LeftButton, {}, QPoint(8, shadow->height() / 2));
  EXPECT_FALSE(shadow->isChecked());
  EXPECT_FALSE(swatch->isVisible());
  EXPECT_FALSE(t.project.UseShadow);
  EXPECT_EQ(t.project.ShadowDepth, 1);
  EXPECT_EQ(t.prompts.scriptProblems(), "");
}

TEST(TextEffectsPageTest, TypedPhrasesReachTheProjectButShownValuesDoNot) {
  TextPage t;
  auto* phrase = child<QPlainTextEdit>(t.page, "phraseBox");
  OptionValues shown;
  // The value uses CRLF, the editor shows LF, and edits go back to the project with CRLF.
  shown.phraseText = "One\r\nTwo";
  t.page.showValues(shown);
  EXPECT_EQ(phrase->toPlainText(), "One\nTwo");
  EXPECT_FALSE(t.project.Modified) << "showing values is no edit";

  phrase->moveCursor(QTextCursor::End);
  // Spaces typed at the end of the last line are dropped from the project. Once another line
  // follows, the same spaces are kept.
  QTest::keyClicks(phrase, "  ");
  EXPECT_EQ(t.project.PhraseText, "One\r\nTwo") << "trailing spaces are dropped";
  QTest::keyClick(phrase, Qt::Key_Return);
  QTest::keyClicks(phrase, "Three");
  EXPECT_EQ(t.project.PhraseText, "One\r\nTwo  \r\nThree");
  EXPECT_TRUE(t.project.Modified);
  OptionValues read;
  t.page.collect(read);
  EXPECT_EQ(read.phraseText, "One\r\nTwo  \r\nThree");
}

TEST(TextEffectsPageTest, TheListShowsEveryEffectAndHandsClicksToThePreview) {
  TextPage t;
  auto* list = child<QListWidget>(t.page, "textEffectList");
  // Seven stored flags with only entry 2 cleared; the list must show that entry unchecked and the
  // others checked.
  std::vector<bool> stored(7, true);
  stored[2] = false;
  t.page.fillList(stored);
  ASSERT_EQ(list->count(), 7);
  EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list->item(3)->checkState(), Qt::Checked);
  // List clicks go to the viewport at the centre of item 4's rectangle, and the page passes row 4
  // to the click callback.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(4)).center());
  EXPECT_EQ(t.clicked, std::vector<std::size_t>{4});
  // Unchecking everything through selectAll must leave BulkSelecting false again afterwards.
  t.page.selectAll(false);
  OptionValues read;
  t.page.collect(read);
  EXPECT_EQ(read.textEffectChecks, std::vector<bool>(7, false));
  EXPECT_FALSE(t.project.BulkSelecting);
  EXPECT_TRUE(t.buttons.made.count(PictureButtonId::FontSetting));
  EXPECT_TRUE(t.buttons.made.count(PictureButtonId::SelectAllTextEffects));
}

struct TransitionPage {
  EditorProject project;
  Buttons buttons;
  std::vector<std::size_t> clicked;
  TransitionsPage page{nullptr, project, buttons.maker(),
                       [this](std::size_t row) { clicked.push_back(row); }};

  // Showing default OptionValues gives the interval box 3 and its bar 97 before any test runs,
  // without marking the project modified.
  TransitionPage() {
    page.resize(500, 310);
    page.fillList({});
    OptionValues design;
    page.showValues(design);
    page.show();
  }
};

TEST(TransitionsPageTest, ShowingValuesIsNoEditButMovingABarIs) {
  TransitionPage t;
  auto* seconds = child<QLineEdit>(t.page, "intervalBox");
  auto* bar = child<QScrollBar>(t.page, "intervalBar");
  EXPECT_EQ(seconds->text(), "3");
  EXPECT_EQ(bar->value(), 97);
  EXPECT_FALSE(t.project.Modified);
  // Key_Down moves the bar one step, from 97 to 98, and the seconds drop from 3 to 2.
  QTest::keyClick(bar, Qt::Key_Down);
  EXPECT_EQ(bar->value(), 98);
  EXPECT_EQ(seconds->text(), "2") << "the bar runs the other way";
  EXPECT_TRUE(t.project.Modified);
}

TEST(TransitionsPageTest, TheTimeBoxesTakeNumbersInTheirRangeAndEmptyOtherwise) {
  TransitionPage t;
  auto* percent = child<QLineEdit>(t.page, "periodBox");
  auto* bar = child<QScrollBar>(t.page, "periodBar");
  percent->clear();
  // Typing 250 moves the bar to 50. The following "0" would make 2500, which is over 299, so the
  // box empties and the bar keeps 50.
  QTest::keyClicks(percent, "250");
  EXPECT_EQ(bar->value(), 50);
  EXPECT_EQ(t.page.periodText(), "250");
  QTest::keyClicks(percent, "0");
  EXPECT_EQ(percent->text(), "") << "2500 is beyond 299";
  EXPECT_EQ(bar->value(), 50);
  OptionValues read;
  t.page.collect(read);
  EXPECT_EQ(read.periodPercent, "");
  EXPECT_EQ(read.periodScroll, 50);
}

TEST(TransitionsPageTest, TheOrderAndTheListReachTheOptionValues) {
  TransitionPage t;
  auto* sequence = child<QRadioButton>(t.page, "sequenceButton");
  // Selecting the sequence radio marks the project modified, and collect reports sequence order
  // rather than random order.
  QTest::mouseClick(sequence, Qt::LeftButton, {}, QPoint(8, sequence->height() / 2));
  EXPECT_TRUE(t.project.Modified);
  auto* list = child<QListWidget>(t.page, "transitionList");
  ASSERT_EQ(list->count(), 32);
  EXPECT_EQ(list->item(31)->text(), "Unrip Page(2)");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(t.clicked, std::vector<std::size_t>{1});
  t.page.selectAll(false);
  OptionValues read;
  t.page.collect(read);
  EXPECT_TRUE(read.sequenceOrder);
  EXPECT_FALSE(read.randomOrder);
  EXPECT_EQ(read.transitionChecks, std::vector<bool>(32, false));
}

TEST(CreatePageTest, InstallingAndASingleFileExcludeEachOther) {
  EditorProject project;
  CreatePage page(nullptr, project);
  page.resize(500, 310);
  page.show();
  auto* setup = child<QCheckBox>(page, "installModeBox");
  auto* exe = child<QCheckBox>(page, "singleFileBox");
  // The later clicks rely on the single-file box starting checked, so the test stops here if it
  // does not.
  ASSERT_TRUE(exe->isChecked());
  QTest::mouseClick(setup, Qt::LeftButton, {}, QPoint(8, setup->height() / 2));
  EXPECT_TRUE(setup->isChecked());
  EXPECT_FALSE(exe->isChecked());
  EXPECT_TRUE(project.InstallMode);
  EXPECT_TRUE(project.Modified);
  QTest::mouseClick(exe, Qt::LeftButton, {}, QPoint(8, exe->height() / 2));
  EXPECT_TRUE(exe->isChecked());
  EXPECT_FALSE(setup->isChecked());
  EXPECT_FALSE(project.InstallMode);

  // The title box starts empty, so collect reads back exactly "Sea".
  QTest::keyClicks(child<QLineEdit>(page, "titleBox"), "Sea");
  OptionValues read;
  page.collect(read);
  EXPECT_EQ(read.title, "Sea");
  EXPECT_TRUE(read.singleFile);
  EXPECT_FALSE(read.installMode);
}

}  // namespace
