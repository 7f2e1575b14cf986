#include "platform/input.h"

#include <array>
#include <atomic>

namespace halvorn {
namespace {

std::string input_error_text(const SystemError& error) {
  if (error.message.empty()) return "System error " + std::to_string(error.code) + ".";
  return error.message + " (error " + std::to_string(error.code) + ")";
}

// Set when a release could not be sent; cleared when every release of release_all_inputs went in.
std::atomic<bool> releases_owed_flag{false};

InputEvent marked(InputEventKind kind, std::uint16_t virtual_key = 0) {
  return InputEvent{kind, virtual_key, CLICK_GUARD_EXTRA_INFO};
}

void insert_all(std::span<const InputEvent> events) {
  InsertResult result = platform_backend().insert_events(events);
  if (result.inserted != events.size()) throw InputError(std::move(result.error));
}

void send_click(InputEventKind down, InputEventKind up) {
  const std::array events{marked(down), marked(up)};
  insert_all(events);
}

}  // namespace

InputError::InputError(SystemError error)
    : std::runtime_error(input_error_text(error)), error_(std::move(error)) {}

void send_key(std::uint16_t virtual_key, bool key_up) {
  const std::array events{
      marked(key_up ? InputEventKind::key_up : InputEventKind::key_down, virtual_key)};
  insert_all(events);
}

void send_left_click() { send_click(InputEventKind::left_down, InputEventKind::left_up); }

void send_right_click() { send_click(InputEventKind::right_down, InputEventKind::right_up); }

void move_pointer(int x, int y) {
  if (auto error = platform_backend().set_pointer_position({x, y})) {
    throw InputError(std::move(*error));
  }
}

std::optional<ScreenPoint> read_pointer_position() {
  try {
    return platform_backend().pointer_position();
  } catch (...) {
    return std::nullopt;
  }
}

namespace {

// Each release says whether it went in; a refused one is owed until release_all_inputs gets all
// of its releases in.
bool left_button_released() noexcept {
  try {
    const std::array events{marked(InputEventKind::left_up)};
    return platform_backend().insert_events(events).inserted == events.size();
  } catch (...) {
    return false;
  }
}

bool key_released(std::uint16_t key) noexcept {
  try {
    send_key(key, true);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void release_left_button() noexcept {
  if (!left_button_released()) releases_owed_flag = true;
}

void release_shift_key() noexcept {
  if (!key_released(VK_SHIFT_KEY)) releases_owed_flag = true;
}

void release_all_inputs() noexcept {
  bool all_sent = left_button_released();
  for (std::uint16_t key : {VK_C_KEY, VK_MENU_KEY, VK_CONTROL_KEY, VK_SHIFT_KEY}) {
    all_sent = key_released(key) && all_sent;
  }
  releases_owed_flag = !all_sent;
}

bool releases_owed() noexcept { return releases_owed_flag; }

}  // namespace halvorn
