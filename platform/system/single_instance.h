#pragma once

// SingleInstance: makes sure only one copy of the editor runs per user. The first copy holds
// an exclusive lock on a file in the runtime folder for its whole life; a second copy finds
// the lock taken. The lock goes away with the process, even when it crashes.

#include <string>

class SingleInstance {
 public:
  // Tries to take the lock named `name` in `folder` (created when missing).
  SingleInstance(const std::string& folder, const std::string& name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process holds the lock: no other copy is running.
  bool isFirst() const { return first_; }

 private:
  int fd_ = -1;
  bool first_ = false;
};
