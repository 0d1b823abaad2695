#pragma once

// MusicPreview: listening to a song in the open dialog's music panel — loading the song under
// the cursor, Play/Stop, the one-second clock that drives the LCD and the thumb, and seeking
// by clicking or dragging along the position bar. It holds the playback state and decides;
// the panel widget shows what it is told and forwards clicks, moves and clock ticks. It never
// waits for the clock itself: whoever shows it runs the one-second ticks.

#include <memory>
#include <string>

#include "platform/media/media_control.h"
#include "platform/prompts/prompts.h"

// What the music panel shows.
class MusicPanelView {
 public:
  virtual ~MusicPanelView() = default;
  virtual void setPlayCaption(const std::string& caption) = 0;
  virtual void setLcdCaption(const std::string& text) = 0;
  // The thumb's left edge in the panel's pixels.
  virtual void setThumbLeft(int left) = 0;
  // Starts or stops the one-second clock.
  virtual void setClockRunning(bool running) = 0;
};

inline constexpr const char* kUnsupportedSongText = "Program does not support this file!";
inline constexpr const char* kUnsupportedSongTitle = "Sorry";

class MusicPreview {
 public:
  MusicPreview(MediaControlFactory newControl, Prompts& prompts, MusicPanelView& view);

  // Where the position bar lies in the panel, in pixels.
  void setTrack(int left, int width);
  int trackLeft() const { return trackLeft_; }
  int trackWidth() const { return trackWidth_; }

  // Renders the song for listening; refuses a song that cannot be played with a message.
  void LoadMusicPreview(const std::string& path);
  void StopMusicPreview();
  // The Play/Stop button, for the dialog's current path and the state of "Preview".
  void playClicked(const std::string& dialogFilePath, bool previewChecked);
  // One tick of the one-second clock.
  void clockTick();
  // The position bar: x is the distance in pixels from the track's left edge.
  void pressTrack(int x);
  void dragAlongTrack(int x);
  void grabThumb();
  void releaseThumb();

  bool MusicPlaying() const { return playing_; }
  bool draggingThumb() const { return draggingThumb_; }
  int thumbLeft() const { return thumbLeft_; }
  int elapsedSeconds() const { return 60 * ElapsedMinutes_ + ElapsedSeconds_; }
  const MediaControl* control() const { return control_.get(); }

 private:
  void moveThumb(int left);
  std::string clockText() const;

  MediaControlFactory newControl_;
  Prompts& prompts_;
  MusicPanelView& view_;
  std::unique_ptr<MediaControl> control_;
  bool playing_ = false;
  bool draggingThumb_ = false;
  int ElapsedMinutes_ = 0;
  int ElapsedSeconds_ = 0;
  float PixelsPerSecond_ = 0.0F;
  int trackLeft_ = 0;
  int trackWidth_ = 0;
  int thumbLeft_ = 0;
};

// Whether a path the dialog reports can name a song: not empty and not ending in a space,
// '/' or ':' (a folder or a name still being typed).
bool namesSongCandidate(const std::string& path);
