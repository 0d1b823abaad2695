#pragma once

// ShowMusic: the songs of a created screen saver during its show — one after another in their
// stored order, starting again with the first after the last, for as long as the show runs.
// Packed songs are read from the screen saver's own file as they play (nothing is written to
// disk, and a song is not copied into memory whole); songs of a screen saver of paths from their
// files. A song that cannot be played is skipped for the rest of the show and named once among
// the problems; when none can be played, the show goes on in silence and the problems say so
// once. It never waits: a song is given to the control to load, and a later poll() starts it
// once it is ready, so a song that loads slowly never holds up the show's pictures. It does not
// keep time itself: its owner calls poll() regularly with the time, and it starts the next song
// when the current one has ended. It decodes nothing; the MediaControl plays.

#include <string>
#include <vector>

#include "formats/package_reader.h"
#include "platform/media/media_control.h"
#include "player/media_store.h"

class ShowMusic {
 public:
  // A song that was told to play but is still not playing after this long is skipped.
  static constexpr double kStartLimitSeconds = 3.0;
  // A song that is still loading after this long is skipped.
  static constexpr double kLoadLimitSeconds = 5.0;

  ShowMusic(std::vector<PackageItem> songs, const MediaStore& media, MediaControl& control);

  // Starts the first song that can be played; `now` is a time in seconds on any steady clock.
  void start(double now);
  // Starts the next song when the current one has ended. Safe to call again from inside the
  // control's own event handling: a nested call does nothing.
  void poll(double now);
  void stop();

  // The songs started so far (0-based, in order).
  const std::vector<int>& played() const { return played_; }
  // Songs skipped and why, and why the show is silent when it is.
  const std::vector<std::string>& problems() const { return problems_; }
  bool silent() const { return silent_; }

 private:
  // Begins the first playable song at or after `from` (in a loop); false when none is left.
  bool playFrom(std::size_t from, double now);
  // Gives the control the song to load; false (and why) when it cannot even begin.
  bool beginLoading(std::size_t song, std::string& why);
  void run(std::size_t song, double now);
  void skip(std::size_t song, const std::string& why);

  std::vector<PackageItem> songs_;
  const MediaStore& media_;
  MediaControl& control_;
  std::vector<bool> broken_;
  std::vector<int> played_;
  std::vector<std::string> problems_;
  std::size_t current_ = 0;
  bool loading_ = false;  // a song was given to the control and is not ready yet
  bool active_ = false;   // a song was started and has not been seen ending
  bool seenPlaying_ = false;
  double startedAt_ = 0;
  bool busy_ = false;
  bool silent_ = false;
};
