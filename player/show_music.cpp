/*
 * Plays the show's songs one after another in stored order, wrapping to the first after the last.
 * start() and poll() share the busy_ flag so that a call made while another is running returns at
 * once. playFrom() walks the songs, skipping any marked broken, and hands the first one that
 * renders to the control. poll() then decides from control_.playing() whether that song has ended
 * or never began.
 */
#include "player/show_music.h"

ShowMusic::ShowMusic(std::vector<PackageItem> songs, const MediaStore& media, MediaControl& control)
    : songs_(std::move(songs)), media_(media), control_(control), broken_(songs_.size(), false) {}

void ShowMusic::start(double now) {
  // Does nothing for an empty song list or when called during another start() or poll().
  if (songs_.empty() || busy_) return;
  busy_ = true;
  playFrom(0, now);
  busy_ = false;
}

void ShowMusic::poll(double now) {
  if (!active_ || busy_) return;
  busy_ = true;
  // Once a song has been seen playing, a later poll that finds it stopped counts as its end; one
  // never seen playing is skipped three seconds after it started.
  if (control_.playing()) {
    seenPlaying_ = true;
  } else if (seenPlaying_) {
    // Played to its end: the next one, after the last the first again.
    playFrom((current_ + 1) % songs_.size(), now);
  } else if (now - startedAt_ >= kStartLimitSeconds) {
    skip(current_, "did not start playing");
    playFrom((current_ + 1) % songs_.size(), now);
  }
  busy_ = false;
}

void ShowMusic::stop() {
  if (active_) control_.Stop();
  active_ = false;
}

bool ShowMusic::playFrom(std::size_t from, double now) {
  active_ = false;
  // Each song is tried at most once per call. From 2 of 3 the order is 2, 0, 1, and a broken song
  // is not retried. When none is left, active_ stays false and poll() does nothing after that.
  for (std::size_t step = 0; step < songs_.size(); ++step) {
    const std::size_t song = (from + step) % songs_.size();
    if (broken_[song]) continue;
    std::string why;
    if (!render(song, why)) {
      skip(song, why);
      continue;
    }
    control_.Run();
    current_ = song;
    active_ = true;
    seenPlaying_ = control_.playing();
    startedAt_ = now;
    played_.push_back(static_cast<int>(song));
    return true;
  }
  // silent_ makes sure this problem is recorded only once.
  if (!silent_) {
    silent_ = true;
    problems_.push_back(songs_.size() == 1
                            ? "no music: the song cannot be played"
                            : "no music: none of the " + std::to_string(songs_.size()) +
                                  " songs can be played");
  }
  return false;
}

bool ShowMusic::render(std::size_t song, std::string& why) {
  const PackageItem& item = songs_[song];
  // A song with a path is rendered from its file; otherwise its bytes come from the media store,
  // and the store's message becomes the reason when they cannot be read.
  if (!item.path.empty()) {
    if (control_.RenderFile(item.path)) return true;
    why = "cannot be played";
    return false;
  }
  Result<std::string> bytes = media_.bytes(item);
  if (!bytes) {
    why = bytes.message();
    return false;
  }
  if (control_.RenderBytes(std::move(*bytes), item.extension)) return true;
  why = "cannot be played";
  return false;
}

void ShowMusic::skip(std::size_t song, const std::string& why) {
  broken_[song] = true;
  // Songs are numbered from 1 in the message.
  problems_.push_back("song " + std::to_string(song + 1) + " (" + media_.describe(songs_[song]) +
                      ") skipped: " + why);
}
