#pragma once
// Polls a condition until it holds or the time-out passes (Windows messages arrive on their own
// threads, so the tests wait with generous bounds).

#include <chrono>
#include <thread>

namespace halvorn {

template <typename Condition>
bool wait_until(Condition condition, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace halvorn
