#pragma once

// QtMediaControl: MediaControl over Qt Multimedia's player with an audio output attached,
// which GStreamer backs. On a machine with no sound device GStreamer plays into a sink that
// keeps real time, so positions advance and seeking works all the same. MIDI goes through
// WildMidi (the only MIDI decoder that can seek); MP3 lengths are read from the frame headers,
// and the player for an MP3 is only built when it is first played or sought.
//
// A song whose length is not known within the load limit counts as not playable, so a broken
// file can never hang the editor. Only regular files are rendered (a named pipe would block).
// The waiting calls run a local event loop, so window events keep being handled meanwhile; the
// beginning calls run none: they give the player the song and return, and the player's own
// signals later say whether it loaded. A Qt application object must exist.

#include <QBuffer>
#include <QByteArray>
#include <QUrl>
#include <chrono>
#include <memory>

#include "platform/media/media_control.h"

class QAudioOutput;
class QIODevice;
class QMediaPlayer;

class QtMediaControl : public MediaControl {
 public:
  static constexpr std::chrono::milliseconds kDefaultLoadLimit{5000};

  explicit QtMediaControl(std::chrono::milliseconds loadLimit = kDefaultLoadLimit);
  ~QtMediaControl() override;
  QtMediaControl(const QtMediaControl&) = delete;
  QtMediaControl& operator=(const QtMediaControl&) = delete;

  bool RenderFile(const std::string& path) override;
  bool RenderBytes(std::string bytes, std::string_view extension) override;
  // Plays from a device the caller opened for reading and keeps alive while this control
  // holds the song (for example a QBuffer over a song packed in a screen saver); `extension`
  // says what it holds. The device must be able to seek: an MP3's frame headers are read
  // through it first.
  bool renderDevice(QIODevice* device, std::string_view extension);

  // Without waiting. An MP3's player is built at once here (its length is not needed first),
  // so the song is ready to Run when loadState() says so. A packed song is read from its
  // file as it plays, never copied into memory whole.
  void beginRenderFile(const std::string& path) override;
  void beginRenderBytes(std::string bytes, std::string_view extension) override;
  void beginRenderFilePart(const std::string& path, std::uint64_t offset, std::uint64_t length,
                           std::string_view extension) override;

  void Run() override;
  void Stop() override;
  bool playing() const override;
  std::optional<double> StopTime() const override;
  double CurrentPosition() const override;
  void setCurrentPosition(double seconds) override;

 private:
  struct Source {
    QUrl url;
    QIODevice* device = nullptr;
  };

  void reset();
  void newPlayer();
  // Gives the player the song and waits until it is loaded; the song's length in seconds, or
  // nothing when loading failed or took longer than the limit.
  std::optional<double> load(const Source& source);
  // For an MP3 rendered without a player: builds it now. False when it cannot load.
  bool ensureLoaded();
  // Gives a new player the song and returns; its signals settle loadState_.
  void beginLoad(const Source& source);

  std::chrono::milliseconds loadLimit_;
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  QByteArray bytes_;
  QBuffer buffer_;
  std::unique_ptr<QIODevice> part_;
  std::optional<double> length_;
  // An MP3 whose length is known but which the player has not loaded yet.
  std::optional<Source> pending_;
};
