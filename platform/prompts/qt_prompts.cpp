/*
 * Turns the platform-neutral prompt requests into Qt's own dialogs and turns their results back
 * into plain values. Free helpers translate filters, default extensions, colours and fonts. Each
 * QtPrompts method builds a modal dialog over parent_, runs exec and maps the outcome, returning
 * nothing when it is cancelled. Open dialogs that ask for a preview are handed to extension_,
 * attached before exec and detached after it. The font question wraps Qt's font dialog in a dialog
 * of its own so it can offer a colour, and it keeps the chosen size inside the request's limits.
 */
#include "platform/prompts/qt_prompts.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QString qt(const std::string& text) {
  return QString::fromStdString(text);
}

QMessageBox::Icon iconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      return QMessageBox::NoIcon;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
  }
  // Reached only for a value outside the enumeration.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

void showSwatch(QLabel& swatch, Colour colour) {
  // The colour's name is the "#rrggbb" form that style sheets accept.
  swatch.setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid gray;").arg(toQColor(colour).name()));
}

}  // namespace

FileDialogExtension::~FileDialogExtension() = default;

// ---------------------------------------------------------------------------------------------
// Translations

QString fileDialogFilter(const std::vector<FileFilter>& filters) {
  // For example {"Pictures", "*.BMP; *.Jpg;"} gives "Pictures (*.BMP *.Jpg)": patterns are trimmed
  // and empty ones dropped. Entries are joined with ";;", and an empty list gives an empty string.
  QStringList entries;
  for (const FileFilter& filter : filters) {
    QStringList patterns;
    for (const QString& pattern : qt(filter.patterns).split(QLatin1Char(';'))) {
      const QString trimmed = pattern.trimmed();
      if (!trimmed.isEmpty()) patterns << trimmed;
    }
    entries << qt(filter.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  // Qt's own dialog rather than the desktop's: its name filters ignore case, as the product's
  // "*.BMP;*.Jpg;*.Gif" expects, and it can take the preview panel of the open dialogs.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(qt(request.title));
  if (request.kind == FileDialogKind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is switched off exactly when the request says No.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     request.overwritePrompt == OverwritePrompt::No);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
  }
  if (!request.filters.empty()) {
    // The joined text is split back into one entry per filter, because setNameFilters takes a
    // list.
    dialog.setNameFilters(fileDialogFilter(request.filters).split(QStringLiteral(";;")));
  }
  QString suffix = qt(request.defaultExtension);
  // ".qvx" and "qvx" both become "qvx".
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  if (!request.startFolder.empty()) dialog.setDirectory(qt(request.startFolder));
  if (!request.fileName.empty()) dialog.selectFile(qt(request.fileName));
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
  std::string suffix = extension;
  if (!suffix.empty() && suffix.front() == '.') suffix.erase(0, 1);
  if (suffix.empty()) return path;
  // For example "/out/show" with ".scr" gives "/out/show.scr". "/out/show.v1" stays as it is
  // because any dot in the name counts, and "/out/" stays because it ends in a separator.
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (nameStart >= path.size()) return path;  // a folder, not a file name
  if (path.find('.', nameStart) != std::string::npos) return path;
  return path + "." + suffix;
}

QColor toQColor(Colour colour) {
  return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

Colour fromQColor(const QColor& colour) {
  // toRgb converts colours held in another form, such as HSV, before the components are read.
  const QColor rgb = colour.toRgb();
  return colourOf(rgb.red(), rgb.green(), rgb.blue());
}

QFont initialFont(const FontRequest& request) {
  QFont font(qt(request.face));
  // For example 120 tenths gives 12.0 points.
  double points = request.pointSizeTenths / 10.0;
  // Without a point size, the pixel height gives it at 96 pixels per inch; a negative
  // height means the same character height.
  if (request.pointSizeTenths <= 0 && request.heightPixels != 0) {
    // For example a height of -16 pixels gives 16 * 72 / 96 = 12 points.
    points = std::abs(request.heightPixels) * 72.0 / 96.0;
  }
  // With neither size given, the font keeps its default size.
  if (points > 0) font.setPointSizeF(points);
  // Out-of-range weights are pulled into 1..1000; for example 0 becomes 1.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight, 1, 1000)));
  return font;
}

void limitFontSizes(QFontDialog& dialog, int minPoints, int maxPoints) {
  // The size box is found by its integer validator, which is replaced by one bounded to the limits
  // and owned by the box.
  for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
    if (qobject_cast<const QIntValidator*>(box->validator()) != nullptr) {
      box->setValidator(new QIntValidator(minPoints, maxPoints, box));
    }
  }
  for (QListView* list : dialog.findChildren<QListView*>()) {
    // Only a list whose every row reads as a whole number is the size list; the family and style
    // lists stop at their first row.
    const auto hideOthers = [list, minPoints, maxPoints] {
      const QAbstractItemModel* model = list->model();
      if (model == nullptr) return;
      std::vector<int> sizes;
      for (int row = 0; row < model->rowCount(); ++row) {
        bool number = false;
        sizes.push_back(model->index(row, 0).data().toString().toInt(&number));
        if (!number) return;  // the list of families or of styles
      }
      for (int row = 0; row < static_cast<int>(sizes.size()); ++row) {
        const int size = sizes[static_cast<std::size_t>(row)];
        list->setRowHidden(row, size < minPoints || size > maxPoints);
      }
    };
    hideOthers();
    if (list->model() != nullptr) {
      // When the list is refilled through a model reset, its out-of-range sizes are hidden again.
      QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, hideOthers);
    }
  }
}

FontChoice fontChoiceOf(const QFont& font, Colour colour, const FontRequest& request) {
  // The size is clamped to the limits in case the dialog still hands back a size outside them. For
  // example, 6 points with a minimum of 8 gives 80 tenths.
  int tenths = static_cast<int>(std::lround(font.pointSizeF() * 10.0));
  if (request.minPointSize > 0) tenths = std::max(tenths, request.minPointSize * 10);
  if (request.maxPointSize > 0) tenths = std::min(tenths, request.maxPointSize * 10);
  return {font.family().toStdString(), tenths, font.weight(), colour};
}

// ---------------------------------------------------------------------------------------------
// Questions

Answer QtPrompts::message(const MessageRequest& request) {
  QMessageBox box(iconOf(request.icon), qt(request.title), qt(request.text),
                  buttonsOf(request.buttons), parent_);
  // The first button is the default, as in the product's boxes.
  box.setDefaultButton(request.buttons == MessageButtons::Ok ||
                               request.buttons == MessageButtons::OkCancel
                           ? QMessageBox::Ok
                           : QMessageBox::Yes);
  switch (box.exec()) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      // Any result that is not one of the four buttons is treated as a box closed without a
      // choice.
      return dismissedAnswer(request.buttons);
  }
}

std::optional<std::vector<std::string>> QtPrompts::chooseFiles(const FileDialogRequest& request) {
  QFileDialog dialog(parent_);
  configureFileDialog(dialog, request);
  // Only open dialogs that ask for a preview use the extension, and only when one was given.
  FileDialogExtension* extension =
      request.kind == FileDialogKind::Open && request.preview != FilePreview::None ? extension_
                                                                                   : nullptr;
  if (extension != nullptr) extension->attach(dialog, request.preview);
  const int result = dialog.exec();
  // Detached whether the dialog was accepted or not.
  if (extension != nullptr) extension->detach(dialog);
  if (result != QDialog::Accepted) return std::nullopt;
  std::vector<std::string> paths;
  for (const QString& file : dialog.selectedFiles()) {
    std::string path = file.toStdString();
    if (request.kind == FileDialogKind::Save) {
      // Only save paths get the default extension.
      path = withDefaultExtension(path, request.defaultExtension);
    }
    paths.push_back(std::move(path));
  }
  // An accepted dialog with no selection counts as cancelled.
  if (paths.empty()) return std::nullopt;
  return paths;
}

std::optional<Colour> QtPrompts::chooseColour(const ColourRequest& request) {
  // Qt keeps one set of sixteen custom colours for the whole program; each request sets it.
  const int count =
      std::min<int>(QColorDialog::customCount(), static_cast<int>(request.customColours.size()));
  for (int i = 0; i < count; ++i) {
    QColorDialog::setCustomColor(i, toQColor(request.customColours[static_cast<std::size_t>(i)]));
  }
  // Qt's colour dialog always shows its custom colours, so fullOpen needs nothing more.
  QColorDialog dialog(toQColor(request.initial), parent_);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return fromQColor(dialog.selectedColor());
}

std::optional<FontChoice> QtPrompts::chooseFont(const FontRequest& request) {
  // Qt's font dialog has no colour, so it is embedded without its buttons in a dialog that
  // adds a colour button when the request offers effects.
  QDialog dialog(parent_);
  dialog.setWindowTitle(QObject::tr("Font"));
  auto* layout = new QVBoxLayout(&dialog);

  auto* fonts = new QFontDialog(&dialog);
  // Turning the font dialog into a plain widget embeds it in the outer dialog instead of giving it
  // its own window.
  fonts->setWindowFlags(Qt::Widget);
  QFontDialog::FontDialogOptions options =
      QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog;
  // ScalableFonts is what stands in for the TrueType-only choice.
  if (request.trueTypeOnly) options |= QFontDialog::ScalableFonts;
  fonts->setOptions(options);
  fonts->setCurrentFont(initialFont(request));
  if (request.minPointSize > 0 || request.maxPointSize > 0) {
    limitFontSizes(*fonts, request.minPointSize,
                   request.maxPointSize > 0 ? request.maxPointSize : 1 << 16);
  }
  layout->addWidget(fonts);

  // The colour button's handler writes here by reference. The handler belongs to the dialog, which
  // lives only within this call.
  Colour colour = request.colour;
  if (request.effects) {
    auto* row = new QHBoxLayout;
    auto* swatch = new QLabel(&dialog);
    swatch->setFixedSize(40, 20);
    showSwatch(*swatch, colour);
    auto* pick = new QPushButton(QObject::tr("Colour..."), &dialog);
    QObject::connect(pick, &QPushButton::clicked, &dialog, [&dialog, swatch, &colour] {
      const QColor chosen = QColorDialog::getColor(toQColor(colour), &dialog, QString(),
                                                   QColorDialog::DontUseNativeDialog);
      // A cancelled colour dialog gives an invalid colour, and the earlier choice stays.
      if (!chosen.isValid()) return;
      colour = fromQColor(chosen);
      showSwatch(*swatch, colour);
    });
    row->addWidget(new QLabel(QObject::tr("Colour:"), &dialog));
    row->addWidget(swatch);
    row->addWidget(pick);
    row->addStretch();
    layout->addLayout(row);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The font dialog belongs to the outer dialog and is still alive here.
  return fontChoiceOf(fonts->currentFont(), colour, request);
}

std::optional<std::string> QtPrompts::browseFolder(const FolderRequest& request) {
  const QString folder = QFileDialog::getExistingDirectory(
      parent_, qt(request.title), qt(request.startFolder),
      QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  // Cancelling gives an empty string.
  if (folder.isEmpty()) return std::nullopt;
  std::string path = folder.toStdString();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}
