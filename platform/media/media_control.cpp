/*
 * Gives the non-waiting render calls their default behaviour: each one prepares the song on the
 * spot through the waiting calls and stores Ready or Failed. A file part is first read whole into
 * memory. The file also tells whether an extension names MP3.
 */
#include "platform/media/media_control.h"

#include <cctype>
#include <fstream>
#include <limits>

MediaControl::~MediaControl() = default;

void MediaControl::beginRenderFile(const std::string& path) {
  loadState_ = RenderFile(path) ? LoadState::Ready : LoadState::Failed;
}

void MediaControl::beginRenderBytes(std::string bytes, std::string_view extension) {
  loadState_ = RenderBytes(std::move(bytes), extension) ? LoadState::Ready : LoadState::Failed;
}

void MediaControl::beginRenderFilePart(const std::string& path, std::uint64_t offset,
                                       std::uint64_t length, std::string_view extension) {
  // This is set first so that every early return below leaves Failed, not the state of a previous
  // song.
  loadState_ = LoadState::Failed;
  // Lengths or offsets that the stream cannot read or seek to are refused before any buffer is
  // allocated.
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max()) ||
      offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) {
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  in.seekg(static_cast<std::streamoff>(offset));
  std::string bytes(static_cast<std::size_t>(length), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(length));
  // A short read, from a file that ends before offset plus length, also leaves Failed.
  if (static_cast<std::uint64_t>(in.gcount()) != length) return;
  beginRenderBytes(std::move(bytes), extension);
}

bool isMp3Extension(std::string_view extension) {
  if (extension.size() != 3) return false;
  const auto upper = [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  return upper(extension[0]) == 'M' && upper(extension[1]) == 'P' && upper(extension[2]) == '3';
}
