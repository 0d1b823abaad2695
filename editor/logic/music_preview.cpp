/*
 * Drives song playback in the dialog's music panel. LoadMusicPreview keeps a fresh control only
 * when the song renders with a positive length. playClicked starts or stops playback. Each clock
 * tick advances the mm:ss counter and places the thumb from the control's position. playing_ gates
 * the tick, seek and drag handlers.
 */
#include "editor/logic/music_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/logic/song_check.h"

namespace {

int roundToInt(double value) {
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

bool namesSongCandidate(const std::string& path) {
  if (path.empty()) return false;
  const char last = path.back();
  // "C:/Music/" is refused and "a.mid" is accepted.
  return last != ' ' && last != '/' && last != ':';
}

MusicPreview::MusicPreview(MediaControlFactory newControl, Prompts& prompts, MusicPanelView& view)
    : newControl_(std::move(newControl)), prompts_(prompts), view_(view) {}

void MusicPreview::setTrack(int left, int width) {
  trackLeft_ = left;
  trackWidth_ = width;
  if (!playing_) moveThumb(left);
}

void MusicPreview::moveThumb(int left) {
  thumbLeft_ = left;
  view_.setThumbLeft(left);
}

std::string MusicPreview::clockText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", ElapsedMinutes_, ElapsedSeconds_);
  return text;
}

void MusicPreview::LoadMusicPreview(const std::string& path) {
  if (playing_) StopMusicPreview();
  control_ = newControl_ ? newControl_() : nullptr;
  std::string text;
  if (control_ && control_->RenderFile(path)) {
    if (const auto length = control_->StopTime(); length && *length > 0) {
      text = FormatDuration(*length);
    }
  }
  // Only a five-character text is accepted; an empty text, from a failed render or a length that
  // is not positive, falls through to the refusal.
  if (text.size() == 5) {
    view_.setLcdCaption(text);
    return;
  }
  // Play must not start a song that was refused.
  control_.reset();
  prompts_.message(
      {kUnsupportedSongText, kUnsupportedSongTitle, MessageIcon::Information, MessageButtons::Ok});
}

void MusicPreview::StopMusicPreview() {
  if (!playing_) return;
  if (control_) control_->Stop();
  ElapsedMinutes_ = 0;
  ElapsedSeconds_ = 0;
  view_.setPlayCaption("Play");
  view_.setLcdCaption("00:00");
  moveThumb(trackLeft_);
  playing_ = false;
  view_.setClockRunning(false);
}

void MusicPreview::playClicked(const std::string& dialogFilePath, bool previewChecked) {
  if (!namesSongCandidate(dialogFilePath)) return;
  if (playing_) {
    StopMusicPreview();
    return;
  }
  if (!previewChecked || !control_) return;
  const std::optional<double> length = control_->StopTime();
  if (!length || *length <= 0) return;
  control_->setCurrentPosition(0);
  playing_ = true;
  view_.setPlayCaption("Stop");
  // A 300-pixel track and a 120-second song give 2.5 pixels per second.
  PixelsPerSecond_ = static_cast<float>(trackWidth_ / *length);
  view_.setClockRunning(true);
  control_->Run();
}

void MusicPreview::clockTick() {
  if (!playing_ || !control_) return;
  // The counter counts ticks, so 00:59 becomes 01:00, while the thumb follows the control's
  // reported position.
  if (ElapsedSeconds_ == 59) {
    ElapsedSeconds_ = 0;
    ++ElapsedMinutes_;
  } else {
    ++ElapsedSeconds_;
  }
  view_.setLcdCaption(clockText());
  moveThumb(roundToInt(PixelsPerSecond_ * control_->CurrentPosition() + trackLeft_));
  // A 90.4-second song rounds to 90 and stops on the 90th tick.
  if (elapsedSeconds() >= roundToInt(control_->StopTime().value_or(0))) StopMusicPreview();
}

void MusicPreview::pressTrack(int x) {
  if (!playing_ || !control_ || trackWidth_ <= 0) return;
  // A thumb dropped beyond either end seeks to that end, never past the song.
  x = std::clamp(x, 0, trackWidth_);
  const double length = control_->StopTime().value_or(0);
  // Offset 150 on a 300-pixel track of a 200-second song seeks to 100 seconds, and the counter
  // shows 01:40.
  const int secs = roundToInt(static_cast<double>(x) / trackWidth_ * length);
  ElapsedMinutes_ = secs / 60;
  ElapsedSeconds_ = secs % 60;
  moveThumb(trackLeft_ + x);
  control_->setCurrentPosition(secs);
}

void MusicPreview::dragAlongTrack(int x) {
  if (playing_ && draggingThumb_) moveThumb(trackLeft_ + std::clamp(x, 0, trackWidth_));
}

void MusicPreview::grabThumb() {
  draggingThumb_ = true;
}

void MusicPreview::releaseThumb() {
  draggingThumb_ = false;
  // Seeks to where the drag left the thumb, measured from the track's left edge.
  pressTrack(thumbLeft_ - trackLeft_);
}
