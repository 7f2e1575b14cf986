#pragma once
// Time as the simulated desktop sees it. The real clock lets threads sleep for real (the
// clicker and guard threads run against it); the virtual clock lets a single-threaded test pass
// time at once, so waits cost nothing and answers arrive in a fixed order.

#include <atomic>
#include <chrono>

namespace halvorn {

class SandboxClock {
 public:
  virtual ~SandboxClock() = default;
  // Milliseconds since the clock began.
  virtual double now_ms() const = 0;
  virtual void sleep_for(std::chrono::milliseconds duration) = 0;
};

class RealSandboxClock final : public SandboxClock {
 public:
  RealSandboxClock();
  double now_ms() const override;
  void sleep_for(std::chrono::milliseconds duration) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// Sleeping moves the time forward by the duration and returns at once.
class VirtualSandboxClock final : public SandboxClock {
 public:
  double now_ms() const override { return now_.load(); }
  void sleep_for(std::chrono::milliseconds duration) override { advance(duration); }
  void advance(std::chrono::milliseconds duration);

 private:
  std::atomic<double> now_{0.0};
};

}  // namespace halvorn
