#pragma once

// MediaControl: plays one song (MP3, WAV or MIDI) for the editor — prepares a file for playing
// ("renders" it), tells its length in seconds, starts and stops it, reads and sets the playing
// position. Songs can come from a path or from bytes held in memory (a song packed inside a
// screen saver). It holds one song at a time; rendering another replaces it. It decodes nothing
// itself and shows nothing. Lengths and positions are reported the same whether or not the
// machine has a sound device.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class MediaControl {
 public:
  virtual ~MediaControl();

  // Prepares the song at `path`. False when it cannot be played or its length could not be
  // learnt in time; the control then holds no song.
  virtual bool RenderFile(const std::string& path) = 0;
  // Prepares a song from its bytes; `extension` ("mp3", "wav" or "mid", any case) says what
  // they hold. The control keeps its own copy.
  virtual bool RenderBytes(std::string bytes, std::string_view extension) = 0;

  // Preparing without waiting, for a caller that must not stop while a song loads (a show
  // that keeps drawing): the call returns at once and loadState() tells, when asked later,
  // whether the song is ready to Run or could not be prepared. Beginning another replaces the
  // song, and an answer for the replaced one is never taken for the new one. By default these
  // prepare on the spot with the waiting calls above.
  enum class LoadState { Empty, Loading, Ready, Failed };
  virtual void beginRenderFile(const std::string& path);
  virtual void beginRenderBytes(std::string bytes, std::string_view extension);
  // The song `length` bytes long at `offset` in the file at `path` (a song packed inside a
  // screen saver); only that part of the file is read, as the song needs it.
  virtual void beginRenderFilePart(const std::string& path, std::uint64_t offset,
                                   std::uint64_t length, std::string_view extension);
  virtual LoadState loadState() const { return loadState_; }

  // Starts playing from the current position; nothing without a song.
  virtual void Run() = 0;
  // Stops playing; the position goes back to the start.
  virtual void Stop() = 0;
  virtual bool playing() const = 0;

  // The length of the rendered song in seconds; nothing when no song is rendered.
  virtual std::optional<double> StopTime() const = 0;
  // The playing position in seconds (0 without a song).
  virtual double CurrentPosition() const = 0;
  virtual void setCurrentPosition(double seconds) = 0;

 protected:
  LoadState loadState_ = LoadState::Empty;
};

// Makes a fresh control: the editor replaces its control before each check and each preview.
using MediaControlFactory = std::function<std::unique_ptr<MediaControl>()>;

// Whether `extension` (without the dot, any case) names an MP3 file.
bool isMp3Extension(std::string_view extension);
