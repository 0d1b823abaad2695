#pragma once

// FilePartDevice: a read-only, seekable device over one stretch of a file — a song packed
// inside a screen saver — so that the song is read from the file as it plays instead of being
// copied into memory first. Position 0 is the first byte of the stretch; reading stops at its
// end. It does not check what the bytes hold.

#include <QFile>
#include <QIODevice>

#include <cstdint>

class FilePartDevice : public QIODevice {
 public:
  FilePartDevice(const QString& path, std::uint64_t offset, std::uint64_t length);

  // Opens the file for reading; false when it cannot be opened or is shorter than the stretch.
  bool open(OpenMode mode) override;
  void close() override;
  bool isSequential() const override { return false; }
  qint64 size() const override { return length_; }
  bool seek(qint64 position) override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QFile file_;
  qint64 offset_;
  qint64 length_;
};
