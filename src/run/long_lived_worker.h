#pragma once
// The controller's view of its two long-lived workers, the input guard and the auto-craft
// clicker: started once during construction, ended once by `close`.

#include <chrono>

namespace halvorn {

class LongLivedWorker {
 public:
  virtual ~LongLivedWorker() = default;
  virtual void start() = 0;
  // Ends the worker and waits for its thread at most `timeout`; returns whether it ended. A
  // thread that does not end in time is left to finish on its own (workers are background
  // threads: the process does not wait for them).
  virtual bool stop(std::chrono::milliseconds timeout) = 0;
};

}  // namespace halvorn
