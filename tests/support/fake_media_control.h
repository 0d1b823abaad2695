#pragma once

// A MediaControl whose songs are a table of lengths by path, with a position the test sets.
// It records what it was asked, so tests of the editor's logic need no streaming service.

#include <map>
#include <string>
#include <vector>

#include "platform/media/media_control.h"

struct FakeMediaLog {
  std::vector<std::string> rendered;
  std::vector<double> seeks;
  int runs = 0;
  int stops = 0;
  int controlsMade = 0;
};

class FakeMediaControl : public MediaControl {
 public:
  FakeMediaControl(const std::map<std::string, double>& lengths, FakeMediaLog& log)
      : lengths_(lengths), log_(log) {}

  bool RenderFile(const std::string& path) override {
    log_.rendered.push_back(path);
    const auto found = lengths_.find(path);
    length_ = found == lengths_.end() ? std::nullopt : std::optional<double>(found->second);
    return length_.has_value();
  }
  bool RenderBytes(std::string, std::string_view) override { return false; }
  void Run() override {
    ++log_.runs;
    playing_ = true;
  }
  void Stop() override {
    ++log_.stops;
    playing_ = false;
    position_ = 0;
  }
  bool playing() const override { return playing_; }
  std::optional<double> StopTime() const override { return length_; }
  double CurrentPosition() const override { return position_; }
  void setCurrentPosition(double seconds) override {
    log_.seeks.push_back(seconds);
    position_ = seconds;
  }

 private:
  const std::map<std::string, double>& lengths_;
  FakeMediaLog& log_;
  std::optional<double> length_;
  bool playing_ = false;
  double position_ = 0;
};

inline MediaControlFactory fakeMediaFactory(const std::map<std::string, double>& lengths,
                                            FakeMediaLog& log) {
  return [&lengths, &log] {
    ++log.controlsMade;
    return std::make_unique<FakeMediaControl>(lengths, log);
  };
}
