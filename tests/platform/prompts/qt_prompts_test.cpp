/*
 * Free helpers turn request structs into Qt dialog settings and Qt answers back into plain values:
 * filter strings, file extensions, colours packed with red in the low byte, font sizes in tenths
 * of a point. The tests run the real dialog set-up, then look inside the dialogs through their
 * child models to see which files and font sizes are actually offered. main forces an offscreen
 * platform, so no display is needed.
 */
#include "platform/prompts/qt_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QListView>
#include <QSet>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"

// These tests check what QtPrompts hands to Qt and what it makes of Qt's answers; nothing here
// pretends to be a user clicking in a dialog.

namespace {

// One description/pattern filter list per case, with the single string Qt should receive.
struct FilterCase {
  const char* name;
  std::vector<FileFilter> filters;
  const char* expected;
};

class FileDialogFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(FileDialogFilter, BuildsQtsFilterList) {
  EXPECT_EQ(fileDialogFilter(GetParam().filters).toStdString(), GetParam().expected);
}

// Patterns are split on ';', blanks and stray spaces are dropped, and the rest are joined by
// spaces in parentheses after the description. Several filters are joined by ";;". For example, "
// *.MP3; ;*.wav;" becomes "(*.MP3 *.wav)".
INSTANTIATE_TEST_SUITE_P(
    Cases, FileDialogFilter,
    testing::Values(FilterCase{"None", {}, ""},
                    FilterCase{"One",
                               {{"Screen Saver Project(*.QVX)", "*.QVX"}},
                               "Screen Saver Project(*.QVX) (*.QVX)"},
                    FilterCase{"SeveralPatterns",
                               {{"Images(*.BMP,*.JPG,*.GIF)", "*.BMP;*.Jpg;*.Gif"}},
                               "Images(*.BMP,*.JPG,*.GIF) (*.BMP *.Jpg *.Gif)"},
                    FilterCase{"SeveralFilters",
                               {{"Devovivuviv(*.exe,*.scr)", "*.exe;*.scr"}, {"All files", "*.*"}},
                               "Devovivuviv(*.exe,*.scr) (*.exe *.scr);;All files (*.*)"},
                    FilterCase{"StraySeparatorsAndSpaces",
                               {{"Music", " *.MP3; ;*.wav;"}},
                               "Music (*.MP3 *.wav)"}),
    [](const testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.name); });

struct ExtensionCase {
  const char* path;
  const char* extension;
  const char* expected;
};

class DefaultExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtension, IsAppendedOnlyWhenTheNameHasNone) {
  EXPECT_EQ(withDefaultExtension(GetParam().path, GetParam().extension), GetParam().expected);
}

// A leading dot in the extension is not doubled. A dot in a folder name ("/p.d/mine") does not
// count as an extension. An empty extension leaves the path as it is.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultExtension,
                         testing::Values(ExtensionCase{"/p/mine", "QVX", "/p/mine.QVX"},
                                         ExtensionCase{"/p/mine", ".exe", "/p/mine.exe"},
                                         ExtensionCase{"/p/mine.scr", "exe", "/p/mine.scr"},
                                         ExtensionCase{"/p.d/mine", "exe", "/p.d/mine.exe"},
                                         ExtensionCase{"/p/mine", "", "/p/mine"},
                                         ExtensionCase{"mine", "QVX", "mine.QVX"}));

// Colours are packed as 0x00BBGGRR, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
// fromQColor packs the channels back the same way: (1, 2, 3) becomes 0x030201.
TEST(QtPromptsTest, ColoursKeepRedInTheLowByte) {
  const QColor colour = toQColor(0x00336699);
  EXPECT_EQ(colour.red(), 0x99);
  EXPECT_EQ(colour.green(), 0x66);
  EXPECT_EQ(colour.blue(), 0x33);
  EXPECT_EQ(fromQColor(QColor(1, 2, 3)), 0x030201);
  EXPECT_EQ(fromQColor(QColor::fromHsv(0, 255, 255)), 0x0000FF);  // pure red
  EXPECT_EQ(fromQColor(toQColor(kWhite)), kWhite);
}

// A nonzero pointSizeTenths wins over heightPixels: 240 tenths gives 24.0 points. A weight of 700
// maps to QFont::Bold.
TEST(QtPromptsTest, InitialFontTakesTenthsOrPixelsAndWeight) {
  FontRequest request;
  request.face = "Tahoma";
  request.pointSizeTenths = 240;
  request.heightPixels = 31;
  request.weight = 700;
  const QFont fromTenths = initialFont(request);
  EXPECT_EQ(fromTenths.family().toStdString(), "Tahoma");
  EXPECT_DOUBLE_EQ(fromTenths.pointSizeF(), 24.0);
  EXPECT_EQ(fromTenths.weight(), QFont::Bold);

  request.pointSizeTenths = 0;
  request.heightPixels = -14;  // 14 px at 96 per inch
  request.weight = 400;
  // With no tenths, the pixel height is used by its size: 14 px × 72 / 96 = 10.5 points.
  const QFont fromPixels = initialFont(request);
  EXPECT_DOUBLE_EQ(fromPixels.pointSizeF(), 10.5);
  EXPECT_EQ(fromPixels.weight(), QFont::Normal);
}

struct SizeCase {
  double points;
  int minPoints, maxPoints;
  int expectedTenths;
};

class FontChoiceSize : public testing::TestWithParam<SizeCase> {};

// The chosen size comes back in tenths, held between the request's limits, while the face, weight
// and colour pass through unchanged.
TEST_P(FontChoiceSize, IsBroughtIntoTheLimits) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(GetParam().points);
  font.setWeight(QFont::Bold);
  FontRequest request;
  request.minPointSize = GetParam().minPoints;
  request.maxPointSize = GetParam().maxPoints;

  const FontChoice choice = fontChoiceOf(font, 0x00123456, request);

  EXPECT_EQ(choice.pointSizeTenths, GetParam().expectedTenths);
  EXPECT_EQ(choice.weight, 700);
  EXPECT_EQ(choice.colour, 0x00123456);
  EXPECT_EQ(choice.face, "Tahoma");
}

// An 8-point font with limits 10..50 becomes 100 tenths, and 72 points becomes 500. In the cases
// with a limit of 0, that side leaves the size untouched: 72 points with 0..0 gives 720, and 6
// with 0..50 gives 60.
INSTANTIATE_TEST_SUITE_P(Cases, FontChoiceSize,
                         testing::Values(SizeCase{24, 10, 50, 240}, SizeCase{10.5, 10, 50, 105},
                                         SizeCase{8, 10, 50, 100}, SizeCase{72, 10, 50, 500},
                                         SizeCase{72, 0, 0, 720}, SizeCase{6, 0, 50, 60}));

// A Save request accepts any file name. Overwrite confirmation stays off unless overwritePrompt is
// Yes, and the default suffix is stored without its leading dot.
TEST(QtPromptsTest, SaveDialogIsSetUpFromTheRequest) {
  TempRoot root;
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.title = "Save Screen Saver Project as...";
  request.filters = {{"Screen Saver Project(*.QVX)", "*.QVX"}};
  request.defaultExtension = ".QVX";
  request.startFolder = root.path();

  QFileDialog dialog;
  configureFileDialog(dialog, request);

  EXPECT_EQ(dialog.windowTitle().toStdString(), request.title);
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog.defaultSuffix().toStdString(), "QVX");
  EXPECT_EQ(dialog.nameFilters(), QStringList{"Screen Saver Project(*.QVX) (*.QVX)"});
  // root.path() ends with a slash and absolutePath does not, so one is added before comparing.
  EXPECT_EQ(dialog.directory().absolutePath().toStdString() + "/", root.path());

  request.overwritePrompt = OverwritePrompt::Yes;
  QFileDialog asking;
  configureFileDialog(asking, request);
  EXPECT_FALSE(asking.testOption(QFileDialog::DontConfirmOverwrite));
}

// multiSelect switches the mode from ExistingFile to ExistingFiles.
TEST(QtPromptsTest, OpenDialogAllowsSeveralFilesOnlyWhenAsked) {
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  QFileDialog single;
  configureFileDialog(single, request);
  EXPECT_EQ(single.acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(single.fileMode(), QFileDialog::ExistingFile);

  request.multiSelect = true;
  QFileDialog several;
  configureFileDialog(several, request);
  EXPECT_EQ(several.fileMode(), QFileDialog::ExistingFiles);
}

// The names the dialog's own file list offers in `folder`, read from its model once the folder
// has been listed.
QSet<QString> offeredNames(QFileDialog& dialog, const QString& folder) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (model == nullptr) {
    ADD_FAILURE() << "the dialog has no file system model";
    return {};
  }
  const QModelIndex parent = model->index(folder);
  // The listing is gathered on another thread; wait for it (a generous bound only guards
  // against hanging, it is not what the test measures).
  bool loaded = false;
  // directoryLoaded can fire for other folders too. `loaded` latches only once the wanted folder
  // has been reported, and it stays true after that.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, model,
                   [&](const QString& path) { loaded = loaded || path == folder; });
  QElapsedTimer waited;
  waited.start();
  // The loop needs both the signal and at least one row. If 20 seconds pass first, it ends anyway,
  // and whatever rows exist are read below.
  while (waited.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (loaded && model->rowCount(parent) > 0) break;
  }
  // One more pass delivers events queued after the loop's last check, so the rows read below
  // include them.
  QCoreApplication::processEvents();
  QSet<QString> names;
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex index = model->index(row, 0, parent);
    // Depending on the platform, filtered files are hidden or shown disabled.
    if (model->flags(index) & Qt::ItemIsEnabled) names.insert(model->fileName(index));
  }
  return names;
}

// Only the six names with a matching extension in any letter case pass. "g.txt", "h.bmpx" (longer
// extension) and the bare "bmp" (no dot) must not.
TEST(QtPromptsTest, OpenDialogFiltersMatchAnyCase) {
  TempRoot root;
  for (const char* name :
       {"a.bmp", "B.BMP", "c.Jpg", "d.JPG", "e.gif", "f.GiF", "g.txt", "h.bmpx", "bmp"}) {
    writeFile(root.file(name), "x");
  }
  FileDialogRequest request;
  request.filters = {{"Images(*.BMP,*.JPG,*.GIF)", "*.BMP;*.Jpg;*.Gif"}};
  request.startFolder = root.path();

  QFileDialog dialog;
  configureFileDialog(dialog, request);
  // The folder is given without its trailing slash, the form compared against the path that
  // directoryLoaded reports.
  const QString folder = QString::fromStdString(root.path()).chopped(1);

  EXPECT_EQ(offeredNames(dialog, folder),
            (QSet<QString>{"a.bmp", "B.BMP", "c.Jpg", "d.JPG", "e.gif", "f.GiF"}));
}

// The sizes the font dialog's size list shows, in order.
std::vector<int> offeredSizes(QFontDialog& dialog) {
  // The size list is taken to be the first non-empty list view whose every row reads as an
  // integer. toInt clears `sizes` at the first row that is not a number, which ends that list's
  // scan and moves on to the next view.
  for (QListView* list : dialog.findChildren<QListView*>()) {
    std::vector<int> shown;
    bool sizes = list->model() != nullptr && list->model()->rowCount() > 0;
    for (int row = 0; sizes && row < list->model()->rowCount(); ++row) {
      const int size = list->model()->index(row, 0).data().toString().toInt(&sizes);
      if (sizes && !list->isRowHidden(row)) shown.push_back(size);
    }
    if (sizes) return shown;
  }
  ADD_FAILURE() << "the dialog has no size list";
  return {};
}

TEST(QtPromptsTest, TheFontDialogOffersOnlyTheSizesThatAreKept) {
  QFontDialog dialog;
  dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  dialog.setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 12));
  // Before any limit is set, Qt's own list must start below 10, so the checks after limitFontSizes
  // can show it was trimmed.
  const std::vector<int> before = offeredSizes(dialog);
  ASSERT_FALSE(before.empty());
  ASSERT_LT(before.front(), 10) << "Qt's own list starts below the limits";
  limitFontSizes(dialog, 10, 50);
  for (const char* family : {"DejaVu Sans", "DejaVu Serif"}) {
    SCOPED_TRACE(family);
    dialog.setCurrentFont(QFont(QString::fromUtf8(family), 24));  // refills the size list
    const std::vector<int> sizes = offeredSizes(dialog);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), 10);
    EXPECT_LE(sizes.back(), 50);
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](int s) { return s >= 10 && s <= 50; }));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // CTest lists the tests by running this binary without the test's environment, where no
  // display may exist; these tests never need one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // This must follow the qputenv call, because the platform plugin is chosen while QApplication is
  // built. The dialogs and fonts above need this application object to exist.
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
