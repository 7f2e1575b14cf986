#include "history/roll_history.h"

#include <fstream>
#include <system_error>

#include "common/durable_file.h"
#include "common/player_file.h"
#include "common/thread_name.h"
#include "crafting/item_parser.h"

namespace halvorn {

namespace fs = std::filesystem;

namespace {

RollRecord record_of(const VerifiedRoll& roll, const BaseLookup* bases) {
  const ItemSnapshot item = parse_item_text(roll.item_text, bases);
  RollRecord record;
  record.time = utc_timestamp(roll.time);
  record.run = roll.run;
  record.item_name = item.name;
  record.item_base = item.base_type;
  record.currency = roll.currency;
  for (const ItemModifier& modifier : item.modifiers) {
    record.modifiers.push_back({modifier.text, modifier.generation});
  }
  record.targets_met = roll.targets_met;
  record.goal = roll.goal;
  return record;
}

// Whether the file is missing, empty or ends with a line end.
bool ends_whole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  return last == '\n';
}

}  // namespace

RollHistory::RollHistory(Options options)
    : options_(std::move(options)), limit_bytes_(options_.limit_bytes) {
  writer_ = std::thread([this] {
    set_current_thread_name("roll-history");
    write_loop();
  });
}

RollHistory::~RollHistory() {
  {
    std::lock_guard<std::mutex> hold(queue_->lock);
    queue_->ending = true;
  }
  queue_->wake.notify_all();
  writer_.join();
}

void RollHistory::record(VerifiedRoll roll) { sink()(std::move(roll)); }

RollSink RollHistory::sink() {
  return [queue = queue_](VerifiedRoll roll) {
    {
      std::lock_guard<std::mutex> hold(queue->lock);
      queue->rolls.push_back(std::move(roll));
    }
    queue->wake.notify_one();
  };
}

bool RollHistory::wait_until_written(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(queue_->lock);
  return queue_->written.wait_for(hold, timeout,
                                  [this] { return queue_->rolls.empty() && !queue_->writing; });
}

void RollHistory::write_loop() {
  Queue& queue = *queue_;
  std::unique_lock<std::mutex> hold(queue.lock);
  while (true) {
    queue.wake.wait(hold, [&] { return queue.ending || !queue.rolls.empty(); });
    if (queue.rolls.empty()) break;  // ending, and everything is written
    VerifiedRoll roll = std::move(queue.rolls.front());
    queue.rolls.pop_front();
    queue.writing = true;
    hold.unlock();
    write(roll);
    hold.lock();
    queue.writing = false;
    if (queue.rolls.empty()) queue.written.notify_all();
  }
  queue.written.notify_all();
}

void RollHistory::write(const VerifiedRoll& roll) {
  try {
    std::error_code error;
    fs::create_directories(options_.folder, error);
    const fs::path file = options_.folder / history_file_name(roll.time);
    std::string text = record_line(record_of(roll, options_.bases)) + "\n";
    // A line cut short by a crash stays a line of its own.
    if (checked_ends_.insert(file).second && !ends_whole(file)) text.insert(0, "\n");
    std::string why;
    if (!append_durably(file, text, why)) {
      checked_ends_.erase(file);  // what reached the file is unknown: look again next time
      report("The roll history cannot be written to " + path_text(options_.folder) + " (" + why +
             "). Runs go on; their rolls are not kept until the folder takes files again.");
      return;
    }
    trim(file);
  } catch (const std::exception& error) {
    report(std::string("The roll history could not be written: ") + error.what() + ".");
  }
}

void RollHistory::trim(const fs::path& keep) {
  const std::uintmax_t limit = limit_bytes_;
  if (limit == 0) return;
  std::vector<fs::path> files = history_files(options_.folder);
  std::uintmax_t total = 0;
  std::vector<std::uintmax_t> sizes;
  for (const fs::path& file : files) {
    std::error_code ignored;
    const std::uintmax_t size = fs::file_size(file, ignored);
    sizes.push_back(ignored ? 0 : size);
    total += sizes.back();
  }
  for (std::size_t i = 0; i < files.size() && total > limit; ++i) {
    if (files[i] == keep) continue;
    std::error_code ignored;
    if (fs::remove(files[i], ignored)) total -= sizes[i];
  }
}

void RollHistory::report(const std::string& message) {
  if (reported_) return;
  reported_ = true;
  if (options_.problem) options_.problem(message);
}

}  // namespace halvorn
