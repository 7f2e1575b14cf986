#include "platform/ding.h"

#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "platform/platform_backend.h"
#include "common/threads.h"

namespace halvorn {
namespace {

std::mutex ding_lock;  // guards both values below; never held while sound plays
bool ding_playing = false;
std::filesystem::path ding_file;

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
  std::lock_guard lock(ding_lock);
  ding_playing = false;
}

}  // namespace

void set_ding_sound_file(const std::filesystem::path& file) {
  std::lock_guard lock(ding_lock);
  ding_file = file;
}

std::filesystem::path ding_sound_file() {
  std::lock_guard lock(ding_lock);
  return ding_file;
}

void play_ding() noexcept {
  std::filesystem::path file;
  {
    std::lock_guard lock(ding_lock);
    if (ding_playing) return;
    ding_playing = true;
    file = ding_file;
  }
  try {
    std::thread(play_sound, std::ref(platform_backend()), std::move(file)).detach();
  } catch (...) {
    std::lock_guard lock(ding_lock);
    ding_playing = false;
  }
}

bool ding_is_playing() {
  std::lock_guard lock(ding_lock);
  return ding_playing;
}

}  // namespace halvorn
