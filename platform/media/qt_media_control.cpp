/*
 * Plays one song at a time through a Qt media player while keeping its length in seconds in
 * length_. The waiting Render calls first reset, then take one of two routes. For an MP3 they read
 * the length from the frame headers and park the source in pending_. For anything else they call
 * load, which runs a local event loop until the player reports a settled status, an error or the
 * time limit. The begin calls hand the song to a fresh player through beginLoad and return at
 * once; that player's signal handlers later set loadState_ and length_. Run and setCurrentPosition
 * call ensureLoaded, so a pending MP3 gets its player on first use.
 */
#include "platform/media/qt_media_control.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "platform/media/file_part_device.h"
#include "platform/media/mp3_length.h"

namespace {

// GStreamer reads this when it starts, so it must be set before the first player exists. The
// default MIDI decoder cannot seek and reports no length; WildMidi does both.
void prepareBackend() {
  // The static local runs the lambda once per process, and a value already in the environment is
  // left as it is.
  static const bool prepared = [] {
    if (qEnvironmentVariableIsEmpty("GST_PLUGIN_FEATURE_RANK")) {
      qputenv("GST_PLUGIN_FEATURE_RANK", "midiparse:NONE,fluiddec:NONE,wildmididec:PRIMARY");
    }
    return true;
  }();
  (void)prepared;
}

// A name the stream's type can be guessed from when the song comes from memory.
QUrl memoryUrl(std::string_view extension) {
  // For example the extension "mid" gives "song.mid"; an empty extension gives "song.".
  return QUrl(QStringLiteral("song.") +
              QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size())));
}

bool isRegularFile(const std::string& path) {
  // The error-code overload makes a missing or unreadable path give false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

QtMediaControl::QtMediaControl(std::chrono::milliseconds loadLimit) : loadLimit_(loadLimit) {
  // Runs before this control can build any player, so the environment is in place when GStreamer
  // starts.
  prepareBackend();
}

QtMediaControl::~QtMediaControl() {
  reset();
}

void QtMediaControl::reset() {
  // The player lets go of its source before the buffer it may be reading from is closed and its
  // bytes are cleared. The player object itself is kept.
  if (player_) {
    player_->stop();
    player_->setSource(QUrl());
  }
  if (buffer_.isOpen()) buffer_.close();
  bytes_.clear();
  part_.reset();
  loadState_ = LoadState::Empty;
  length_.reset();
  pending_.reset();
}

void QtMediaControl::newPlayer() {
  // The player is destroyed before the output it holds a pointer to.
  player_.reset();
  output_.reset();
  output_ = std::make_unique<QAudioOutput>();
  player_ = std::make_unique<QMediaPlayer>();
  // Without an output GStreamer has no sink to keep time with and loading fails.
  player_->setAudioOutput(output_.get());
}

std::optional<double> QtMediaControl::load(const Source& source) {
  // Without an application object there is no event loop to wait in.
  if (QCoreApplication::instance() == nullptr) return std::nullopt;
  // A player that failed once may report its old error again for the next song: each song
  // gets a player of its own.
  newPlayer();
  QEventLoop loop;
  bool failed = false;
  bool done = false;
  // Loaded, buffered and ended count as success, and invalid counts as failure. Loading, stalled
  // and other statuses keep the loop waiting.
  const auto finishIf = [&](QMediaPlayer::MediaStatus status) {
    switch (status) {
      case QMediaPlayer::LoadedMedia:
      case QMediaPlayer::BufferedMedia:
      case QMediaPlayer::EndOfMedia:
        done = true;
        break;
      case QMediaPlayer::InvalidMedia:
        done = failed = true;
        break;
      default:
        return;
    }
    loop.quit();
  };
  // The local loop is the context, and both connections are dropped again before this call
  // returns, so a late signal never writes to these locals.
  const auto statusConnection =
      QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, finishIf);
  const auto errorConnection =
      QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &loop, [&] {
        done = failed = true;
        loop.quit();
      });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

  if (source.device != nullptr) {
    player_->setSourceDevice(source.device, source.url);
  } else {
    player_->setSource(source.url);
  }
  // Setting the source may report a settled status at once; the loop then never runs.
  if (!done) {
    // The timer quits the loop without setting done, so running out of time counts as failure
    // below.
    limit.start(loadLimit_);
    loop.exec();
  }
  QObject::disconnect(statusConnection);
  QObject::disconnect(errorConnection);
  if (!done || failed) {
    // Nothing may stay half loaded: a late answer must not revive the song.
    player_->setSource(QUrl());
    return std::nullopt;
  }
  const qint64 milliseconds = player_->duration();
  // A duration of zero or less means no known length, and the song counts as not loaded.
  if (milliseconds <= 0) return std::nullopt;
  // For example 183500 ms gives 183.5 seconds.
  return static_cast<double>(milliseconds) / 1000.0;
}

bool QtMediaControl::RenderFile(const std::string& path) {
  reset();
  if (!isRegularFile(path)) return false;
  // For example "/music/tune.mp3" gives "mp3"; a path with no dot gives an empty extension.
  const std::size_t dot = path.rfind('.');
  const std::string_view extension =
      dot == std::string::npos ? std::string_view() : std::string_view(path).substr(dot + 1);
  const Source source{QUrl::fromLocalFile(QString::fromStdString(path))};
  if (isMp3Extension(extension)) {
    length_ = mp3LengthOfFile(path);
    // No player is built here; the source waits in pending_ until ensureLoaded.
    if (length_) pending_ = source;
  } else {
    length_ = load(source);
  }
  return length_.has_value();
}

bool QtMediaControl::RenderBytes(std::string bytes, std::string_view extension) {
  reset();
  // The bytes are copied into a member because the player reads them through buffer_ after this
  // call returns.
  bytes_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer_.setBuffer(&bytes_);
  buffer_.open(QIODevice::ReadOnly);
  const Source source{memoryUrl(extension), &buffer_};
  if (isMp3Extension(extension)) {
    // The headers are read from the member copy, not from the moved-in argument.
    length_ = mp3LengthOfBytes(std::string_view(bytes_.constData(), bytes_.size()));
    if (length_) pending_ = source;
  } else {
    length_ = load(source);
  }
  // On failure the copied bytes are released as well.
  if (!length_) reset();
  return length_.has_value();
}

bool QtMediaControl::renderDevice(QIODevice* device, std::string_view extension) {
  reset();
  if (device == nullptr || !device->isReadable()) return false;
  const Source source{memoryUrl(extension), device};
  if (isMp3Extension(extension)) {
    // The frame headers are read from a copy, then the device is rewound for the player; a
    // device that cannot seek back cannot be played from the start anyway.
    const qint64 start = device->pos();
    const QByteArray all = device->readAll();
    // The player starts reading from wherever the device stood before the copy was taken.
    device->seek(start);
    length_ = mp3LengthOfBytes(std::string_view(all.constData(), all.size()));
    if (length_) pending_ = source;
  } else {
    length_ = load(source);
  }
  return length_.has_value();
}

void QtMediaControl::beginLoad(const Source& source) {
  if (QCoreApplication::instance() == nullptr) {
    loadState_ = LoadState::Failed;
    return;
  }
  // A player of its own for each song: the answers of an earlier one die with it.
  newPlayer();
  loadState_ = LoadState::Loading;
  // The handlers use this player as their context, so they are disconnected when newPlayer or the
  // destructor destroys it.
  QMediaPlayer* player = player_.get();
  QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                   [this, player](QMediaPlayer::MediaStatus status) {
                     // Only the first settling status counts. Ready with no positive duration
                     // leaves length_ empty, yet the song can still be Run.
                     if (loadState_ != LoadState::Loading) return;
                     switch (status) {
                       case QMediaPlayer::LoadedMedia:
                       case QMediaPlayer::BufferedMedia:
                       case QMediaPlayer::EndOfMedia: {
                         loadState_ = LoadState::Ready;
                         const qint64 milliseconds = player->duration();
                         if (milliseconds > 0) length_ = static_cast<double>(milliseconds) / 1000.0;
                         break;
                       }
                       case QMediaPlayer::InvalidMedia:
                         loadState_ = LoadState::Failed;
                         break;
                       default:
                         break;
                     }
                   });
  QObject::connect(player, &QMediaPlayer::errorOccurred, player, [this] {
    // An error after loading has settled leaves the state as it was.
    if (loadState_ == LoadState::Loading) loadState_ = LoadState::Failed;
  });
  if (source.device != nullptr) {
    player->setSourceDevice(source.device, source.url);
  } else {
    player->setSource(source.url);
  }
}

void QtMediaControl::beginRenderFile(const std::string& path) {
  reset();
  if (!isRegularFile(path)) {
    loadState_ = LoadState::Failed;
    return;
  }
  beginLoad(Source{QUrl::fromLocalFile(QString::fromStdString(path))});
}

void QtMediaControl::beginRenderBytes(std::string bytes, std::string_view extension) {
  reset();
  bytes_ = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer_.setBuffer(&bytes_);
  buffer_.open(QIODevice::ReadOnly);
  beginLoad(Source{memoryUrl(extension), &buffer_});
}

void QtMediaControl::beginRenderFilePart(const std::string& path, std::uint64_t offset,
                                         std::uint64_t length, std::string_view extension) {
  reset();
  // The device is built before the checks; on failure it is simply destroyed.
  auto part = std::make_unique<FilePartDevice>(QString::fromStdString(path), offset, length);
  if (!isRegularFile(path) || !part->open(QIODevice::ReadOnly)) {
    loadState_ = LoadState::Failed;
    return;
  }
  // part_ owns the device for as long as the player may read from it.
  part_ = std::move(part);
  beginLoad(Source{memoryUrl(extension), part_.get()});
}

bool QtMediaControl::ensureLoaded() {
  // With no length, nothing was rendered or loading failed. With no pending source, the player
  // already holds the song.
  if (!length_) return false;
  if (!pending_) return true;
  const Source source = *pending_;
  // The source is copied and pending_ cleared before loading, so a failed load is not tried again.
  pending_.reset();
  if (!load(source)) {
    // A failed load clears the length, so StopTime reports nothing and later calls return false.
    length_.reset();
    return false;
  }
  return true;
}

void QtMediaControl::Run() {
  // A begun song plays only once its signals say Ready. A waited song (state Empty) plays only
  // when ensureLoaded succeeds.
  if (loadState_ == LoadState::Loading || loadState_ == LoadState::Failed) return;
  if (!ensureLoaded() && loadState_ != LoadState::Ready) return;
  player_->play();
}

void QtMediaControl::Stop() {
  if (player_) player_->stop();
}

bool QtMediaControl::playing() const {
  return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

std::optional<double> QtMediaControl::StopTime() const {
  return length_;
}

double QtMediaControl::CurrentPosition() const {
  // A pending MP3 has no loaded player yet, so its position is reported as 0.
  if (!player_ || pending_) return 0.0;
  return static_cast<double>(player_->position()) / 1000.0;
}

void QtMediaControl::setCurrentPosition(double seconds) {
  // Seeking a pending MP3 first builds and loads its player, which waits.
  if (!ensureLoaded()) return;
  // Negative times become 0; for example 12.3456 seconds gives 12346 ms.
  player_->setPosition(static_cast<qint64>(std::llround(std::max(0.0, seconds) * 1000.0)));
}
