#pragma once

// Skin: the current skin of the editor window — the skin file's directory, its colours and
// the file the pictures are read from. Pictures are decoded from an entry's bytes by Qt's
// picture readers, each time they are asked for (the file is opened and closed per picture).
// It dresses nothing itself; WindowShell puts the pictures and colours onto the window.

#include <QPixmap>

#include <string>
#include <string_view>

#include "formats/skin_colors.h"
#include "formats/skin_file.h"

class Skin {
 public:
  // Reads the directory of `path` (the current skin file from now on) and its description
  // file beside it. A file that cannot be read leaves the previous directory; a description
  // file that cannot be read leaves the previous colours.
  void read(const std::string& path);
  // Reads colours only, from another description file (the "temp/Skin.ini" override).
  bool readColors(const std::string& path);

  // The picture of entry `name` (any case), or a null pixmap when the entry is missing, its
  // bytes cannot be read or they are not a picture.
  QPixmap picture(std::string_view name) const;

  const std::string& file() const { return file_; }
  const SkinIndex& index() const { return index_; }
  const SkinColors& colors() const { return colors_; }

 private:
  std::string file_;
  SkinIndex index_;
  SkinColors colors_;
};
