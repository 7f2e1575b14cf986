#include "platform/ding.h"

#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "platform/platform_backend.h"
#include "common/threads.h"

namespace halvorn {
namespace {

// The sound's state outlives every thread that plays it: a sound still playing when the program
// ends must not meet a destroyed lock (which throws, and ends the program in std::terminate).
// It is made once and never destroyed.
struct DingState {
  std::mutex lock;  // guards the values below; never held while sound plays
  std::condition_variable done;
  bool playing = false;
  std::filesystem::path file;
};

DingState& ding_state() {
  static DingState* state = new DingState;
  return *state;
}

// An alias per playing thread, so two threads never share one MCI device.
std::string thread_alias() {
  std::ostringstream alias;
  alias << "halvorn_ding_" << std::this_thread::get_id();
  return alias.str();
}

std::string utf8_path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool is_existing_file(const std::filesystem::path& file) {
  std::error_code error;
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

void play_sound(PlatformBackend& backend, const std::filesystem::path& file) {
  set_current_thread_name("modifier-ding");
  const std::string alias = thread_alias();
  try {
    bool played = false;
    if (is_existing_file(file)) {
      std::error_code error;
      std::filesystem::path full = std::filesystem::absolute(file, error);
      if (error) full = file;
      backend.send_mci_command("close " + alias);  // clears a stale alias; result ignored
      played = backend.send_mci_command("open \"" + utf8_path(full) + "\" type mpegvideo alias " +
                                        alias) == 0 &&
               backend.send_mci_command("play " + alias + " from 0 wait") == 0;
    }
    if (!played) backend.beep_asterisk();
  } catch (...) {
  }
  try {
    backend.send_mci_command("close " + alias);
  } catch (...) {
  }
  DingState& state = ding_state();
  {
    std::lock_guard lock(state.lock);
    state.playing = false;
  }
  state.done.notify_all();
}

}  // namespace

void set_ding_sound_file(const std::filesystem::path& file) {
  DingState& state = ding_state();
  std::lock_guard lock(state.lock);
  state.file = file;
}

std::filesystem::path ding_sound_file() {
  DingState& state = ding_state();
  std::lock_guard lock(state.lock);
  return state.file;
}

void play_ding() noexcept {
  DingState& state = ding_state();
  std::filesystem::path file;
  {
    std::lock_guard lock(state.lock);
    if (state.playing) return;
    state.playing = true;
    file = state.file;
  }
  try {
    std::thread(play_sound, std::ref(platform_backend()), std::move(file)).detach();
  } catch (...) {
    std::lock_guard lock(state.lock);
    state.playing = false;
  }
}

bool ding_is_playing() {
  DingState& state = ding_state();
  std::lock_guard lock(state.lock);
  return state.playing;
}

bool wait_for_ding(std::chrono::milliseconds limit) {
  DingState& state = ding_state();
  std::unique_lock lock(state.lock);
  return state.done.wait_for(lock, limit, [&] { return !state.playing; });
}

}  // namespace halvorn
