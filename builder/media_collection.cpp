/*
 * Builds the media list of a project in package order and then measures each file. listMedia takes
 * the background picture when the project has one, then the first imageCount non-music entries and
 * the first musicCount music entries of the item list, all with length 0. collectMedia fills in
 * each length through the file system and stops at the first file whose size cannot be read.
 */
#include "builder/media_collection.h"

#include "formats/decimal_text.h"

namespace {

// Pairs `path` with its size. On failure the message names the file by `what`, as "The image 2
// cannot be read. " followed by the file system's own message.
Result<MediaFile> measured(FileSystem& files, const std::string& path, const std::string& what) {
  Result<std::uint64_t> length = files.fileSize(path);
  if (!length) return Failure{"The " + what + " cannot be read. " + length.message() + "."};
  return MediaFile{path, *length};
}

}  // namespace

MediaCollection listMedia(const ScreenSaverProject& project) {
  MediaCollection media;
  media.imageCount = project.ImageCount();
  media.musicCount = project.MusicCount();
  if (project.Background == BackgroundKind::Picture) {
    media.background = MediaFile{project.BackgroundPicture, 0};
  }
  // The first n image entries in list order, then the music entries (up to m).
  std::int32_t images = 0;
  for (const std::string& path : project.MediaItems()) {
    // The count is checked before the entry is looked at, so an imageCount of 0 takes no image at
    // all. When there are fewer non-music entries than imageCount, the loop simply runs out.
    if (images == media.imageCount) break;
    if (isMusicPath(path)) continue;
    media.items.push_back({path, 0});
    ++images;
  }
  std::int32_t music = 0;
  for (const std::string& path : project.MediaItems()) {
    if (music == media.musicCount) break;
    if (!isMusicPath(path)) continue;
    media.items.push_back({path, 0});
    ++music;
  }
  return media;
}

Result<MediaCollection> collectMedia(const ScreenSaverProject& project, FileSystem& files) {
  MediaCollection media = listMedia(project);
  if (media.background) {
    Result<MediaFile> background = measured(files, media.background->path, "background picture");
    if (!background) return Failure{background.message()};
    media.background = *background;
  }
  for (std::size_t l = 0; l < media.items.size(); ++l) {
    // Numbers are 1-based and counted separately for each kind: with imageCount 3, the fifth item
    // is named "music file 2".
    const auto number = static_cast<std::int64_t>(l) + 1;
    const std::string what = number <= media.imageCount
                                 ? "image " + decimalText(number)
                                 : "music file " + decimalText(number - media.imageCount);
    Result<MediaFile> item = measured(files, media.items[l].path, what);
    if (!item) return Failure{item.message()};
    media.items[l] = *item;
  }
  return media;
}
