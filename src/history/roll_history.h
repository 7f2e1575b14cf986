#pragma once
// The roll history: every roll a run or a smart batch verified, appended to the files of
// history/ beside the settings file, one JSON line each (history/roll_record.h).
//
// A run hands a roll over (`record`, which only queues it) and goes on clicking; the writer's
// own thread reads the item and appends the line, waiting until it is on disk, so a crash or a
// power loss loses at most the record being written. A file whose last line was cut short gets
// a line end before the next record, so the damaged line stays a line of its own that readers
// skip. When the files together pass the limit, the oldest are removed first (never the one
// being written). A folder that refuses the files is reported once through `problem`; the run
// goes on and its rolls are not kept.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "history/roll_record.h"
#include "run/verified_roll.h"

namespace halvorn {

class BaseLookup;

inline constexpr long long DEFAULT_HISTORY_LIMIT_MB = 50;

class RollHistory {
 public:
  struct Options {
    std::filesystem::path folder;
    // The most the files may take together, in bytes.
    std::uintmax_t limit_bytes = std::uintmax_t(DEFAULT_HISTORY_LIMIT_MB) << 20;
    const BaseLookup* bases = nullptr;  // the item's base, as the capture resolves it
    // Called once, on the writer's thread, when the history cannot be written.
    std::function<void(const std::string& message)> problem;
  };

  explicit RollHistory(Options options);
  // Writes what is still queued, then ends the writer.
  ~RollHistory();
  RollHistory(const RollHistory&) = delete;
  RollHistory& operator=(const RollHistory&) = delete;

  // Queues the roll; never waits on the disk. Any thread.
  void record(VerifiedRoll roll);
  // `record` for the workers: it holds the queue, not the history, so a worker that outlives
  // the history (a clicker left running at close) only queues into nothing.
  RollSink sink();
  // The size limit, from the player's setting; any thread.
  void set_limit_bytes(std::uintmax_t bytes) { limit_bytes_ = bytes; }
  // Waits until every queued roll is written (or failed); true when none is left.
  bool wait_until_written(std::chrono::milliseconds timeout);

  const std::filesystem::path& folder() const { return options_.folder; }

 private:
  struct Queue {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable written;
    std::deque<VerifiedRoll> rolls;
    bool writing = false;
    bool ending = false;
  };

  void write_loop();
  void write(const VerifiedRoll& roll);
  void trim(const std::filesystem::path& keep);
  void report(const std::string& message);

  Options options_;
  std::atomic<std::uintmax_t> limit_bytes_;
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
  bool reported_ = false;
  std::set<std::filesystem::path> checked_ends_;  // files whose last line end was checked
  std::thread writer_;
};

}  // namespace halvorn
