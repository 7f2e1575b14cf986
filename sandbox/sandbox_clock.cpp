#include "sandbox/sandbox_clock.h"

#include <thread>

namespace halvorn {

RealSandboxClock::RealSandboxClock() : start_(std::chrono::steady_clock::now()) {}

double RealSandboxClock::now_ms() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
      .count();
}

void RealSandboxClock::sleep_for(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

void VirtualSandboxClock::advance(std::chrono::milliseconds duration) {
  double current = now_.load();
  while (!now_.compare_exchange_weak(current, current + static_cast<double>(duration.count()))) {
  }
}

}  // namespace halvorn
