/*
 * Builds the contents summary and performs the media export, both from ShowSettings. The summary
 * counts items and sums their recorded lengths. The export reads each item through MediaStore and
 * writes it under a name from nameOf, made unique by freePath. Pictures are written before songs.
 */
#include "player/media_export.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::uint64_t mediaBytes(const ShowSettings& settings) {
  std::uint64_t total = 0;
  // Only pictures and songs count, and the sizes come from the recorded lengths, so no file is
  // opened.
  for (const ShowImage& image : settings.images) total += image.item.length;
  for (const PackageItem& song : settings.songs) total += song.length;
  return total;
}

std::string plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The name a file takes in the folder: its own name for a screen saver of paths, else a
// numbered name with its packed extension.
std::string nameOf(const PackageItem& item, const char* kind, std::size_t number) {
  if (!item.path.empty()) return std::filesystem::path(item.path).filename().string();
  char name[64];
  // Pictures and songs are numbered apart and zero-padded to three digits: the seventh picture
  // with extension jpg becomes "picture-007.jpg".
  std::snprintf(name, sizeof name, "%s-%03zu.%s", kind, number, item.extension.c_str());
  return name;
}

std::filesystem::path freePath(const std::filesystem::path& folder, const std::string& name) {
  std::filesystem::path path = folder / name;
  const std::filesystem::path stem = std::filesystem::path(name).stem();
  const std::filesystem::path extension = std::filesystem::path(name).extension();
  // Tries numbers from 2 upward until a name is free: if "a.jpg" and "a (2).jpg" exist, the result
  // is "a (3).jpg".
  for (int k = 2; std::filesystem::exists(path); ++k) {
    path = folder / (stem.string() + " (" + std::to_string(k) + ")" + extension.string());
  }
  return path;
}

}  // namespace

std::string contentsSummary(const ShowSettings& settings) {
  std::size_t phrases = 0;
  for (const std::string& phrase : settings.phrases) phrases += phrase.empty() ? 0 : 1;
  char size[64];
  const std::uint64_t bytes = mediaBytes(settings);
  // The fraction is truncated, not rounded. For 1,572,864 bytes the whole part is 1, and 524,288 *
  // 100 / 1,048,576 = 50, which gives "1.50 MB".
  std::snprintf(size, sizeof size, "%llu.%02llu MB",
                static_cast<unsigned long long>(bytes / 1048576),
                static_cast<unsigned long long>(bytes % 1048576 * 100 / 1048576));
  std::string text = plural(settings.images.size(), "picture", "pictures") + ", " +
                     plural(settings.songs.size(), "song", "songs") + ", " +
                     plural(phrases, "phrase", "phrases") + "\n";
  text += std::string(size) + " of media" +
          (settings.form == SettingsForm::Paths ? " (left where they lie)" : " (packed inside)") +
          "\n";
  text += "Each picture for " + std::to_string(settings.intervalSeconds) + " s, " +
          (settings.randomOrder ? "in random order" : "in sequence") + "\n";
  return text;
}

Result<std::vector<std::string>> exportMedia(const ShowSettings& settings, const MediaStore& media,
                                             const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An existing folder is not an error; only a failure to create it stops the export before any
  // file is written.
  if (error) return Failure{"cannot create \"" + folder + "\": " + error.message()};
  std::vector<std::string> written;
  auto write = [&](const PackageItem& item, const char* kind, std::size_t number) -> Status {
    Result<std::string> bytes = media.bytes(item);
    if (!bytes) return Failure{bytes.message()};
    const std::filesystem::path path = freePath(folder, nameOf(item, kind, number));
    std::ofstream out(path, std::ios::binary);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    // Checked after close, so a failure to open, to write or to flush shows up in the stream
    // state.
    if (!out) return Failure{"cannot write \"" + path.string() + "\""};
    written.push_back(path.string());
    return {};
  };
  for (std::size_t i = 0; i < settings.images.size(); ++i) {
    if (Status done = write(settings.images[i].item, "picture", i + 1); !done) {
      // The first failure ends the export; files already written stay in the folder and are not
      // returned.
      return Failure{done.message()};
    }
  }
  for (std::size_t i = 0; i < settings.songs.size(); ++i) {
    if (Status done = write(settings.songs[i], "song", i + 1); !done)
      return Failure{done.message()};
  }
  return written;
}
