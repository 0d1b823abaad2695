/*
 * Shows what a screen saver holds in a modal window and, when its settings allow it, exports its
 * media. The Export button runs exportMediaToChosenFolder, which asks Prompts for a folder, passes
 * the settings and MediaStore to exportMedia, and reports the outcome through Prompts again.
 */
#include "player/contents_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "player/media_export.h"

ContentsDialog::ContentsDialog(const std::string& title, ShowSettings settings, MediaStore media,
                               Prompts& prompts, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)), media_(std::move(media)), prompts_(prompts) {
  setWindowTitle(QString::fromStdString(title));
  auto* layout = new QVBoxLayout(this);
  // Reads settings_, not the parameter, because the parameter has already been moved into the
  // member.
  auto* summary = new QLabel(QString::fromStdString(contentsSummary(settings_)), this);
  summary->setObjectName("summary");
  layout->addWidget(summary);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  if (!settings_.noExport) {
    exportButton_ = buttons->addButton("Export...", QDialogButtonBox::ActionRole);
    exportButton_->setObjectName("export");
    connect(exportButton_, &QPushButton::clicked, this, &ContentsDialog::exportMediaToChosenFolder);
  }
  layout->addWidget(buttons);
}

void ContentsDialog::exportMediaToChosenFolder() {
  const std::optional<std::string> folder =
      prompts_.browseFolder({"Export the pictures and music to", {}});
  // A cancelled browse gives no folder, so nothing is written and nothing is reported.
  if (!folder) return;
  Result<std::vector<std::string>> written = exportMedia(settings_, media_, *folder);
  MessageRequest message;
  message.title = written ? "OK" : "Error";
  // On success the text counts the paths exportMedia returned, for example "14 files written to
  // /tmp/out".
  message.text = written ? std::to_string(written->size()) + " files written to " + *folder
                         : written.message();
  message.icon = written ? MessageIcon::Information : MessageIcon::Critical;
  prompts_.message(message);
}
