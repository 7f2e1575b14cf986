#pragma once
// Synthesized keyboard and mouse input, the pointer, and the releases every stop path calls.
// Each event carries CLICK_GUARD_EXTRA_INFO, so the input guard's mouse hook can tell the
// program's own clicks from the player's.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/platform_backend.h"

namespace halvorn {

// The marker in dwExtraInfo of every synthesized event ("HALV"); the hook compares with it.
inline constexpr std::uintptr_t CLICK_GUARD_EXTRA_INFO = 0x48414C56;

// Input the system refused: its last-error code and its message for that code. The text is
// what the status line and the error box show.
class InputError : public std::runtime_error {
 public:
  explicit InputError(SystemError error);
  std::uint32_t code() const { return error_.code; }
  const std::string& system_message() const { return error_.message; }

 private:
  SystemError error_;
};

// One key event in one insertion; throws InputError unless exactly one went in.
void send_key(std::uint16_t virtual_key, bool key_up = false);

// Button down and up in one insertion, so no other input comes between them; throws
// InputError when fewer than both went in.
void send_left_click();
void send_right_click();

// Moves the pointer (not a synthesized event, so no marker); throws InputError on failure.
void move_pointer(int x, int y);

// The pointer position in screen pixels; nothing when it cannot be read.
std::optional<ScreenPoint> read_pointer_position();

// These never fail and are safe to repeat from any thread: releasing what is not held is
// harmless, so stop paths call them without tracking what is down.
void release_left_button() noexcept;
void release_shift_key() noexcept;
// Left button up, then C, Alt, Ctrl and Shift up.
void release_all_inputs() noexcept;
// Whether a release could not be sent (the system refused the input) and no release_all_inputs
// has got all of its releases in since: whoever waits idle sends them again.
bool releases_owed() noexcept;

}  // namespace halvorn
