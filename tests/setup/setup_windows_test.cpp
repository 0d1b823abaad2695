// The installer's windows driven as a user drives them: mouse clicks on the text buttons and
// check boxes, typing into the path box, scripted answers to every question.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "common/product.h"
#include "common/text_button.h"
#include "platform/clock/recording_frame_clock.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/system/launcher.h"
#include "platform/system/system_paths.h"
#include "setup/installer_backdrop.h"
#include "setup/installer_dialog.h"
#include "tests/setup/payload_fixture.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// How long a window event may take on a busy machine before a wait for it fails.
constexpr int kPatience = 30000;

// Clicks the centre of `widget` with the left button, after requiring it to be visible.
// ASSERT_TRUE returns only from this helper, so the calling test carries on after such a failure.
void click(QWidget* widget) {
  ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Replaces the box's whole text by keystrokes, so the box gets the same key events a user's typing
// gives. Focus comes first so the keys reach the box; Ctrl+A selects everything, Delete clears it,
// and then the path is typed character by character.
void typePath(QLineEdit* box, const std::string& path) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, QString::fromStdString(path));
}

// Everything an installer window needs, made fresh for each test inside a temporary root. Members
// initialise in declaration order: root comes before source because makePayload writes under it,
// and services comes after prompts, clock and paths, which it is built from. The constructor body
// runs once all of them are ready.
struct SetupFixture {
  SetupFixture() {
    state.SourceDir = source;
    // Counts program ends instead of ending the test process, so a test can click Finish or Exit
    // and then check `ends`.
    services.endProgram = [this] { ++ends; };
  }
  TempRoot root;
  SystemPaths paths = SystemPaths::fromEnvironment();
  // A generated payload (see makePayload), so every installed file has bytes that tell it apart;
  // the returned path ends in '/'.
  std::string source = makePayload(root.file("payload"));
  ScriptedPrompts prompts;
  RecordingFrameClock clock;
  SetupServices services{prompts, clock, paths, {}};
  SetupState state;
  int ends = 0;
};

TEST(InstallerDialogTest, BrowseFillsThePathAndCancellingKeepsIt) {
  SetupFixture f;
  InstallerDialog start(f.services, f.state, nullptr);
  start.show();
  // With nothing typed, the box proposes the product's folder name under the home folder.
  EXPECT_EQ(start.targetPathBox()->text().toStdString(),
            f.paths.homeFolder() + "Nimbo DevoviVuviv Rarud/");
  EXPECT_EQ(start.captionButton(0)->text(), "Browse");
  EXPECT_EQ(start.captionButton(1)->text(), " Next ");
  EXPECT_EQ(start.captionButton(2)->text(), " Exit ");
  EXPECT_FALSE(start.desktopLinkBox()->isVisible());
  EXPECT_FALSE(start.progressBox()->isVisible());

  // The scripted folder dialog answers with `chosen`; the box then holds that folder with the
  // product's folder name appended.
  f.prompts.queueFolder(f.root.file("chosen"));
  click(start.captionButton(0));
  EXPECT_EQ(start.targetPathBox()->text().toStdString(),
            f.root.file("chosen/Nimbo DevoviVuviv Rarud/"));
  ASSERT_EQ(f.prompts.folderDialogs().size(), 1U);
  // The folder dialog was opened once, with this prompt and the payload folder as its starting
  // point.
  EXPECT_EQ(f.prompts.folderDialogs()[0],
            (FolderRequest{"Please select a target path for Nimbo DevoviVuviv Rarud to install",
                           f.source}));
  // browsing is false again once the dialog has returned; the backdrop's timer keeps the dialog
  // hidden while it is true.
  EXPECT_FALSE(f.state.browsing);

  // A cancelled folder dialog leaves the earlier path untouched.
  f.prompts.queueCancel();
  click(start.captionButton(0));
  EXPECT_EQ(start.targetPathBox()->text().toStdString(),
            f.root.file("chosen/Nimbo DevoviVuviv Rarud/"));
  EXPECT_EQ(f.prompts.scriptProblems(), "");
}

TEST(InstallerDialogTest, NextRefusesBadPathsAndAcceptedOnesOpenPageTwo) {
  SetupFixture f;
  InstallerDialog start(f.services, f.state, nullptr);
  start.show();
  const struct {
    std::string path;
    MessageRequest message;
  } refused[] = {
      {f.source,
       {"Target path mustn't be the same with source path,\nplease select another target path.",
        "Information", MessageIcon::Information, MessageButtons::Ok}},
      {"relative/folder",
       {"Wrong path, please select a correct path.", "Error", MessageIcon::Information,
        MessageButtons::Ok}},
      {f.root.file("a//b"),
       {"Wrong path, please select a correct path.", "Error", MessageIcon::Information,
        MessageButtons::Ok}},
  };
  // Each refused path gets one scripted Ok for its message box. The last message must match
  // exactly in text, title, icon and buttons, and the dialog stays on page 1. A relative path and
  // a doubled slash get the same error text.
  for (const auto& c : refused) {
    typePath(start.targetPathBox(), c.path);
    f.prompts.queueAnswer(Answer::Ok);
    click(start.captionButton(1));
    EXPECT_EQ(f.prompts.messages().back(), c.message) << c.path;
    EXPECT_EQ(start.page(), 1);
  }

  // A path typed without a trailing slash is accepted and stored with one added: home/Product
  // becomes home/Product/ in state.TargetDir.
  const std::string target = f.root.file("home/Product");
  typePath(start.targetPathBox(), target);
  click(start.captionButton(1));
  EXPECT_EQ(start.page(), 2);
  EXPECT_EQ(f.state.TargetDir, target + "/");
  // Page 2 swaps the path box for the two launcher check boxes, both checked at first, and the
  // progress bar; buttons 0 and 1 become Back and Begin.
  EXPECT_TRUE(start.desktopLinkBox()->isVisible() && start.desktopLinkBox()->isChecked());
  EXPECT_TRUE(start.menuLinkBox()->isVisible() && start.menuLinkBox()->isChecked());
  EXPECT_TRUE(start.progressBox()->isVisible());
  EXPECT_FALSE(start.targetPathBox()->isVisible());
  EXPECT_EQ(start.captionButton(0)->text(), " Back ");
  EXPECT_EQ(start.captionButton(1)->text(), " Begin ");

  // Back returns to page 1 and restores its widgets and captions.
  click(start.captionButton(0));
  EXPECT_EQ(start.page(), 1);
  EXPECT_TRUE(start.targetPathBox()->isVisible());
  EXPECT_FALSE(start.menuLinkBox()->isVisible());
  EXPECT_EQ(start.captionButton(1)->text(), " Next ");
  EXPECT_EQ(f.prompts.scriptProblems(), "");
}

TEST(InstallerDialogTest, BeginInstallsWithTheChosenLaunchersAndFinishEnds) {
  SetupFixture f;
  InstallerDialog start(f.services, f.state, nullptr);
  start.show();
  const std::string target = f.root.file("home/Product/");
  typePath(start.targetPathBox(), target);
  click(start.captionButton(1));
  // Unchecking the desktop box means no desktop launcher is made, while the menu entry still is.
  click(start.desktopLinkBox());
  EXPECT_FALSE(start.desktopLinkBox()->isChecked());
  // Begin runs the whole installation before the click returns, so the files, the menu entry and
  // the finished state are checked straight after it.
  click(start.captionButton(1));

  EXPECT_TRUE(fs::exists(target + "NimboSS"));
  EXPECT_TRUE(fs::exists(target + "Skin/pink.ini"));
  EXPECT_FALSE(fs::exists(launcherPath(f.paths.desktopFolder() + desktopLinkName())));
  EXPECT_TRUE(fs::exists(f.paths.programsMenuFolder() + productTitle() + "/Help File.desktop"));
  EXPECT_TRUE(f.state.InstallDone);
  EXPECT_EQ(start.statusLabel()->text(), "Installation complete !");
  EXPECT_EQ(start.progressBox()->filledWidth(), start.progressBox()->width());
  EXPECT_EQ(start.captionButton(2)->text(), "Finish");
  EXPECT_TRUE(start.captionButton(2)->isVisible());
  EXPECT_FALSE(start.captionButton(1)->isVisible());
  EXPECT_FALSE(start.captionButton(0)->isVisible());

  // Finish ends the program exactly once and hides the dialog, without asking anything.
  click(start.captionButton(2));
  EXPECT_EQ(f.ends, 1);
  EXPECT_FALSE(start.isVisible());
  // Finishing asks nothing.
  EXPECT_TRUE(f.prompts.messages().empty());
}

TEST(InstallerDialogTest, AFailedInstallationSaysWhyAndLetsTheUserGoOn) {
  SetupFixture f;
  // With one payload file removed, Begin fails, and the error message names the missing file in
  // quotes.
  fs::remove(f.source + "Skn11");
  InstallerDialog start(f.services, f.state, nullptr);
  start.show();
  typePath(start.targetPathBox(), f.root.file("home/Product"));
  click(start.captionButton(1));
  // One Ok is queued for the error box the failed Begin shows.
  f.prompts.queueAnswer(Answer::Ok);
  click(start.captionButton(1));
  ASSERT_EQ(f.prompts.messages().size(), 1U);
  EXPECT_EQ(f.prompts.messages()[0].title, "Error");
  EXPECT_NE(f.prompts.messages()[0].text.find("\"Skn11\""), std::string::npos);
  // The target folder is not even created, and Back and Exit stay available so the user can choose
  // again.
  EXPECT_FALSE(fs::exists(f.root.file("home/Product")));
  EXPECT_FALSE(f.state.InstallDone);
  EXPECT_TRUE(start.captionButton(0)->isVisible());
  EXPECT_TRUE(start.captionButton(2)->isVisible());
  EXPECT_EQ(start.captionButton(2)->text(), " Exit ");
}

TEST(InstallerDialogTest, ReplacingAnInstallationIsAskedFirst) {
  SetupFixture f;
  const std::string target = f.root.file("home/Product/");
  RecordingObserver earlier;
  // An earlier installation made directly through Install, with a RecordingObserver taking its
  // progress; the settings file written next is the user's own.
  ASSERT_TRUE(Install(f.paths, {f.source, target, false, false}, earlier).status.ok());
  writeFile(target + "NimboSS.ini", "the user's settings");
  InstallerDialog start(f.services, f.state, nullptr);
  start.show();
  typePath(start.targetPathBox(), target);
  click(start.captionButton(1));
  // Answering No to the replace question installs nothing; a later Begin asks again, and Yes goes
  // ahead while keeping the user's settings file.
  f.prompts.queueAnswer(Answer::No);
  click(start.captionButton(1));
  ASSERT_EQ(f.prompts.messages().size(), 1U);
  EXPECT_EQ(f.prompts.messages()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(f.prompts.messages()[0].icon, MessageIcon::Warning);
  EXPECT_NE(f.prompts.messages()[0].text.find("already installed in \"" + target + "\""),
            std::string::npos);
  EXPECT_FALSE(f.state.InstallDone);

  f.prompts.queueAnswer(Answer::Yes);
  click(start.captionButton(1));
  EXPECT_TRUE(f.state.InstallDone);
  EXPECT_EQ(readFile(target + "NimboSS.ini"), "the user's settings");
}

// A folder with the user's files is asked about; setup then installs beside them.
TEST(InstallerDialogTest, ANonEmptyFolderIsAskedFirst) {
  SetupFixture f;
  const std::string target = f.root.file("home/Mine/");
  writeFile(target + "notes.txt", "notes");
  InstallerDialog start(f.services, f.state, nullptr);
  start.show();
  typePath(start.targetPathBox(), target);
  click(start.captionButton(1));
  // No leaves the non-empty folder alone; after Yes, setup installs beside notes.txt and keeps it.
  f.prompts.queueAnswer(Answer::No);
  click(start.captionButton(1));
  ASSERT_EQ(f.prompts.messages().size(), 1U);
  EXPECT_EQ(f.prompts.messages()[0].buttons, MessageButtons::YesNo);
  EXPECT_NE(f.prompts.messages()[0].text.find("is not empty: it holds notes.txt"),
            std::string::npos)
      << f.prompts.messages()[0].text;
  EXPECT_FALSE(fs::exists(target + "NimboSS"));

  f.prompts.queueAnswer(Answer::Yes);
  click(start.captionButton(1));
  EXPECT_TRUE(f.state.InstallDone);
  EXPECT_EQ(readFile(target + "notes.txt"), "notes");
  EXPECT_TRUE(fs::exists(target + "NimboSS"));
}

TEST(InstallerDialogTest, ExitAsksBeforeAbandoning) {
  SetupFixture f;
  InstallerDialog start(f.services, f.state, nullptr);
  start.show();
  // Exit asks first. No keeps the dialog open and does not end the program; Yes ends it once,
  // hides the dialog and also sets InstallDone, though nothing was installed.
  f.prompts.queueAnswer(Answer::No);
  click(start.captionButton(2));
  EXPECT_TRUE(start.isVisible());
  EXPECT_EQ(f.ends, 0);
  EXPECT_EQ(f.prompts.messages().back(),
            (MessageRequest{"Are you sure you want to abort the installation?", "setup",
                            MessageIcon::Information, MessageButtons::YesNo}));
  f.prompts.queueAnswer(Answer::Yes);
  click(start.captionButton(2));
  EXPECT_FALSE(start.isVisible());
  EXPECT_EQ(f.ends, 1);
  EXPECT_TRUE(f.state.InstallDone);
}

TEST(InstallerBackdropTest, ThePresentationKeepsItsPaceAndShowsTheDialog) {
  SetupFixture f;
  InstallerBackdrop back(f.services);
  back.state().SourceDir = f.source;
  back.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&back));
  // present() runs the presentation against the recording clock, whose list of waits the checks
  // below read. By the comments' own figures the waits are counted in hundredths of a millisecond:
  // 1700 is 17 ms and 10 is 0.1 ms.
  back.present();

  const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
  std::vector<std::int32_t> waits = f.clock.waits();
  // The title: ten pixels per 17 ms until it passes the screen's width.
  const auto titleSteps = std::count(waits.begin(), waits.end(), 1700);
  // The count (width - 1) / 10 + 1 is the width divided by ten, rounded up: 1920 gives 192 steps
  // and 1921 gives 193.
  EXPECT_EQ(titleSteps, (screenWidth - 1) / 10 + 1);
  EXPECT_GT(back.titleRight(), screenWidth);
  // Then the ten lines, 60 ms apart, and the slide in steps of 0.1 ms.
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 6000), 10);
  EXPECT_GT(std::count(waits.begin(), waits.end(), 10), 1000);
  ASSERT_GE(waits.size(), 2U);
  // The last two waits are 80 ms and then 50 ms, in the same units.
  EXPECT_EQ(waits[waits.size() - 2], 8000);
  EXPECT_EQ(waits.back(), 5000);

  // Indexes 0 to 10 are checked, so eleven text lines must be visible.
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(back.textLine(i)->isVisible()) << i;
  // The window system may change the window's size meanwhile; what is placed follows it.
  const auto lineLeft = [&] { return std::max(10, back.width() / 2 - back.textLine(0)->width()); };
  const auto pictureLeft = [&] {
    // With width 800: 800 * 15 / 2.0 * 1.1 = 6600, and 6600 / 15 = 440. Rounding lets the real
    // position differ by a pixel, hence the tolerance of 1.
    return static_cast<int>(std::lround(back.width() * 15 / 2.0 * 1.1)) / 15;
  };
  // Waiting for both positions to settle tolerates a resize by the window system at the end of the
  // slide; kPatience bounds the wait.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return back.textLine(3)->x() == lineLeft() &&
               std::abs(back.presentationPicture()->x() - pictureLeft()) <= 1;
      },
      kPatience));
  EXPECT_EQ(back.textLine(3)->x(), lineLeft());
  EXPECT_NEAR(back.presentationPicture()->x(), pictureLeft(), 1);
  // start() is the installer dialog the backdrop shows once the presentation ends, and introShown
  // records that this happened.
  ASSERT_NE(back.start(), nullptr);
  EXPECT_TRUE(back.start()->isVisible());
  EXPECT_TRUE(back.state().introShown);

  // The 128 bands from top to bottom.
  const QImage shot = back.grab().toImage();
  EXPECT_EQ(InstallerBackdrop::bandColour(1), QColor(97, 255, 222));
  EXPECT_EQ(InstallerBackdrop::bandColour(128), QColor(97, 128, 222));
  // The bottom-right pixel lies in band 128 and a pixel at half the height in band 65. With equal
  // bands and a height of 1280, each band is 10 rows, and row 640 is the first row of the 65th
  // band.
  EXPECT_EQ(shot.pixelColor(back.width() - 1, back.height() - 1), QColor(97, 128, 222));
  EXPECT_EQ(shot.pixelColor(back.width() - 1, back.height() / 2),
            InstallerBackdrop::bandColour(65));
}

// Afterwards the timer keeps the dialog with the window: hidden while it is minimized, shown
// again when it is maximized, but not while a folder is being chosen.
TEST(InstallerBackdropTest, TheTimerHidesAndShowsTheDialogWithTheWindow) {
  SetupFixture f;
  InstallerBackdrop back(f.services);
  back.show();
  back.present();
  // After the presentation the timer ticks every 100 ms; minimizing the window lets a tick hide
  // the dialog.
  ASSERT_TRUE(back.Timer1()->isActive());
  EXPECT_EQ(back.Timer1()->interval(), 100);
  back.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !back.start()->isVisible(); }, kPatience));
  // While browsing is true, ticks leave the dialog hidden even with the window maximized; clearing
  // the flag lets a later tick show the dialog again.
  back.state().browsing = true;
  back.setWindowState(Qt::WindowMaximized);
  // Three ticks of the timer with the window maximized leave the dialog hidden.
  ASSERT_TRUE(QTest::qWaitFor([&] { return back.isMaximized(); }, kPatience));
  // The spy is attached only once the window is maximized, so all three counted ticks happen in
  // that state.
  QSignalSpy ticks(back.Timer1(), &QTimer::timeout);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }, kPatience));
  EXPECT_FALSE(back.start()->isVisible());
  back.state().browsing = false;
  EXPECT_TRUE(QTest::qWaitFor([&] { return back.start()->isVisible(); }, kPatience));
}

TEST(InstallerBackdropTest, ClosingBeforeTheEndAsksAndAfterFinishCloses) {
  SetupFixture f;
  InstallerBackdrop back(f.services);
  back.show();
  back.present();
  // Closing before the end asks first. No makes close() return false, keeps the dialog and does
  // not end the program; Yes closes, ends the program once and hides the dialog, so two questions
  // are asked in all.
  f.prompts.queueAnswer(Answer::No);
  EXPECT_FALSE(back.close());
  EXPECT_EQ(f.ends, 0);
  EXPECT_TRUE(back.start()->isVisible());

  f.prompts.queueAnswer(Answer::Yes);
  EXPECT_TRUE(back.close());
  EXPECT_EQ(f.ends, 1);
  EXPECT_FALSE(back.start()->isVisible());
  EXPECT_EQ(f.prompts.messages().size(), 2U);
}

}  // namespace
