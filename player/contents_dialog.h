#pragma once

// ContentsDialog: the small window a screen saver opens for /c — what it holds (counts of
// pictures, songs and phrases, the size of its media, the pace) and, unless its maker forbade
// it, an Export button that writes its pictures and music into a folder the user chooses. The
// folder and the outcome go through Prompts. It plays nothing.

#include <QDialog>

#include <string>

#include "platform/prompts/prompts.h"
#include "player/media_store.h"
#include "player/show_settings.h"

class QPushButton;

class ContentsDialog : public QDialog {
 public:
  ContentsDialog(const std::string& title, ShowSettings settings, MediaStore media,
                 Prompts& prompts, QWidget* parent = nullptr);

  // The Export button; null when the screen saver does not allow its media to be exported.
  QPushButton* exportButton() const { return exportButton_; }

 private:
  void exportMediaToChosenFolder();

  ShowSettings settings_;
  MediaStore media_;
  Prompts& prompts_;
  QPushButton* exportButton_ = nullptr;
};
