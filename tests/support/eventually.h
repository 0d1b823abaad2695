#pragma once

// Waiting in a test for something another process or thread does: checks `condition` again and
// again, with short pauses, until it holds or `limit` has passed. The limit is generous, so only
// a condition that never comes fails; a busy machine only makes the wait longer.

#include <chrono>
#include <thread>

template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
