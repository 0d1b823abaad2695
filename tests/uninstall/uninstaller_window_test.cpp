// The uninstaller's window driven as a user drives it: clicks on its text buttons, scripted
// answers, and the removal checked on the files.

#include "uninstall/uninstaller_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "common/product.h"
#include "common/text_button.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/system/key_value_store.h"
#include "platform/system/system_paths.h"
#include "setup/installer.h"
#include "tests/setup/payload_fixture.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// ASSERT inside a helper returns only from click; it still fails the test when the button is
// hidden, instead of clicking a control the user could not see.
void click(QWidget* widget) {
  ASSERT_TRUE(widget->isVisible());
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

struct UninstallerWindowFixture {
  UninstallerWindowFixture() {
    RecordingObserver observer;
    EXPECT_TRUE(Install(paths, {source, target, true, true}, observer).status.ok());
  }
  bool entryExists() const {
    return KeyValueStore::of(paths).values(productUninstallKey())->has_value();
  }
  TempRoot root;
  SystemPaths paths = SystemPaths::fromEnvironment();
  std::string source = makePayload(root.file("payload"));
  std::string target = root.file("home/Nimbo DevoviVuviv Rarud/");
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  // Counts calls to the hand-over callback; Finish is expected to make exactly one.
  int handOvers = 0;
  // What the hand-over says is left ("" when the clean-up program took over).
  std::string leftAfterHandOver;
  // Each requested pause in milliseconds is recorded here instead of sleeping, so the tests run at
  // full speed.
  std::vector<int> waits;
  // Declared after every member it refers to, so prompts, clock, paths and target exist before the
  // references are taken.
  UninstallServices services{prompts,
                             clock,
                             paths,
                             target,
                             [this](const UninstallReport&) {
                               ++handOvers;
                               return leftAfterHandOver;
                             },
                             [this](int milliseconds) { waits.push_back(milliseconds); }};
};

TEST(UninstallerWindowTest, UninstallRemovesStepByStepThenFinishHandsOver) {
  UninstallerWindowFixture f;
  UninstallerWindow window(f.services);
  window.show();
  EXPECT_EQ(window.windowTitle(), "Nimbo DevoviVuviv Rarud 2.6 uninstall program");
  EXPECT_EQ(window.statusLabel()->text(),
            "Do you really want to uninstall \n    Nimbo DevoviVuviv Rarud 2.6 ?");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(window.stepLabel(i)->isVisible());

  // The removal runs during the click itself, so the files and the entry can be checked right
  // after it.
  click(window.captionButton(0));
  EXPECT_FALSE(fs::exists(f.target + "NimboSS"));
  EXPECT_FALSE(fs::exists(f.target + "Skin"));
  EXPECT_FALSE(f.entryExists());
  const QString dots(4, QChar(0x2026));
  EXPECT_EQ(window.stepLabel(0)->text(), "Removing program files" + dots + "( OK ! )");
  EXPECT_EQ(window.stepLabel(1)->text(), "Removing the uninstall entry" + dots + "( OK ! )");
  EXPECT_EQ(window.stepLabel(2)->text(),
            "Thank you for choosing Nimbo DevoviVuviv Rarud" + QString(QChar(0xFF01)));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(window.stepLabel(i)->isVisible()) << i;
  // Three pauses of 500 ms and one of 200 ms are requested during removal, in this order.
  EXPECT_EQ(f.waits, (std::vector<int>{500, 500, 500, 200}));
  EXPECT_TRUE(window.UninstallDone());
  EXPECT_FALSE(window.captionButton(0)->isVisible());
  EXPECT_EQ(window.captionButton(1)->text(), " Finish ");
  // A clean removal needs no word.
  EXPECT_TRUE(f.prompts.messages().empty());

  // The closing line blinks blue and red.
  EXPECT_TRUE(window.Timer1()->isActive());
  // Waits up to 30 seconds of real time for the blink timer to turn the closing line red.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return window.stepLabel(2)->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
      },
      30000));
  // At the moment the line is red, the blink counter is even.
  EXPECT_EQ(window.blinkCount() % 2, 0);

  EXPECT_EQ(f.handOvers, 0);
  // The hand-over happens only on Finish, never during the removal itself.
  click(window.captionButton(1));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(f.handOvers, 1);
}

TEST(UninstallerWindowTest, CancelEndsWithoutChange) {
  UninstallerWindowFixture f;
  UninstallerWindow window(f.services);
  window.show();
  // Clicking the second button before uninstalling closes the window with no hand-over and no
  // files removed.
  click(window.captionButton(1));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(f.handOvers, 0);
  EXPECT_TRUE(fs::exists(f.target + "NimboSS"));
  EXPECT_TRUE(f.entryExists());
}

TEST(UninstallerWindowTest, WhatStaysBehindIsReportedWithTheReason) {
  UninstallerWindowFixture f;
  writeFile(f.target + "notes.txt", "mine");
  // Rewriting an installed file makes it count as changed, so it is kept with that reason.
  writeFile(f.target + "Help.html", "my own notes on the help");
  UninstallerWindow window(f.services);
  window.show();
  // The answer is queued before the click because the report of kept files is shown during the
  // click.
  f.prompts.queueAnswer(Answer::Ok);
  click(window.captionButton(0));
  ASSERT_EQ(f.prompts.messages().size(), 1U);
  const std::string text = f.prompts.messages()[0].text;
  EXPECT_NE(text.find("notes.txt: it was not installed"), std::string::npos) << text;
  EXPECT_NE(text.find("Help.html: it was changed after it was installed"), std::string::npos)
      << text;
  EXPECT_EQ(readFile(f.target + "notes.txt"), "mine");
  EXPECT_EQ(readFile(f.target + "Help.html"), "my own notes on the help");
  EXPECT_FALSE(fs::exists(f.target + "NimboSS"));
  EXPECT_TRUE(window.UninstallDone());
}

TEST(UninstallerWindowTest, FinishSaysWhatIsLeftWhenTheCleanUpCannotStart) {
  UninstallerWindowFixture f;
  // A non-empty return from the hand-over is shown to the user word for word as one message.
  f.leftAfterHandOver = "The clean-up program could not start (Permission denied). Left: UnQVXT.";
  UninstallerWindow window(f.services);
  window.show();
  click(window.captionButton(0));
  EXPECT_TRUE(f.prompts.messages().empty());
  f.prompts.queueAnswer(Answer::Ok);
  click(window.captionButton(1));
  EXPECT_EQ(f.handOvers, 1);
  ASSERT_EQ(f.prompts.messages().size(), 1U);
  EXPECT_EQ(f.prompts.messages()[0].text, f.leftAfterHandOver);
}

TEST(UninstallerWindowTest, AFolderWithoutARecordedInstallationIsLeftAlone) {
  UninstallerWindowFixture f;
  const std::string other = f.root.file("build/program/");
  writeFile(other + "NimboSS", "editor");
  // Set before the window is built, so the window uses a folder with no manifest of its own.
  f.services.programFolder = other;
  UninstallerWindow window(f.services);
  window.show();
  f.prompts.queueAnswer(Answer::Ok);
  click(window.captionButton(0));
  ASSERT_EQ(f.prompts.messages().size(), 1U);
  EXPECT_NE(f.prompts.messages()[0].text.find("No installation"), std::string::npos);
  EXPECT_EQ(readFile(other + "NimboSS"), "editor");
  // After the refusal the window stays at its first step: the uninstall button is still shown and
  // no step label appears.
  EXPECT_FALSE(window.UninstallDone());
  EXPECT_TRUE(window.captionButton(0)->isVisible());
  EXPECT_FALSE(window.stepLabel(0)->isVisible());
}

}  // namespace
