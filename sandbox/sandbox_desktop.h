#pragma once
// The simulated desktop: windows with titles and process names and the one in front, the
// pointer, the keys and buttons held (from the events received), the clipboard, every received
// event with its marker, the notification sound, and faults a test can switch on. The game
// lives in one of its windows and sees exactly the events that reach that window.
//
// Thread-safe: the clicker and guard threads drive it while the UI thread reads it; one lock
// guards all of it. `with_game` runs its function under that lock, so the function must not
// call back into the desktop.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_backend.h"
#include "sandbox/sandbox_clock.h"
#include "sandbox/sandbox_game.h"

namespace halvorn {

struct SandboxWindow {
  int id = 0;
  std::string title;
  std::string process_name;      // executable file name, "PathOfExile.exe"
  bool process_openable = true;  // false: the process cannot be opened (higher rights)
  bool elevated = false;         // input to it is refused, as Windows refuses input to an
                                 // elevated window from a normal process
};

// One event that went in, with what it met.
struct SandboxRecordedEvent {
  InputEvent event;
  ScreenPoint pointer;
  double time_ms = 0;
  int foreground_window = 0;  // 0: no window was in front
  bool reached_game = false;
};

struct SandboxFaults {
  std::optional<std::size_t> insert_at_most;  // each insertion inserts at most this many
  bool refuse_input = false;                  // every insertion is refused
  bool pointer_move_fails = false;
  bool pointer_read_fails = false;
};

// Windows' answer when input is refused (ERROR_ACCESS_DENIED).
inline constexpr std::uint32_t SANDBOX_ACCESS_DENIED = 5;

class SandboxDesktop {
 public:
  // Without a clock the desktop runs on real time.
  explicit SandboxDesktop(std::shared_ptr<SandboxClock> clock = nullptr);
  SandboxDesktop(const SandboxDesktop&) = delete;
  SandboxDesktop& operator=(const SandboxDesktop&) = delete;

  SandboxClock& clock() { return *clock_; }

  // ---- windows --------------------------------------------------------------------------
  // Adds a window and brings it to the front; returns its id (never 0).
  int add_window(std::string title, std::string process_name);
  void bring_to_front(int window_id);
  void clear_foreground();  // no window in front (the desktop itself)
  int foreground_window_id() const;
  void set_window_title(int window_id, std::string title);
  void set_process_openable(int window_id, bool openable);
  void set_window_elevated(int window_id, bool elevated);
  std::optional<SandboxWindow> window(int window_id) const;

  // ---- the game -------------------------------------------------------------------------
  // Puts the game into a new window in front; returns the window id.
  int attach_game(std::unique_ptr<SandboxGame> game, std::string title = "Path of Exile 2",
                  std::string process_name = "PathOfExile.exe");
  int game_window_id() const;
  bool has_game() const;
  template <typename F>
  decltype(auto) with_game(F&& function) {
    std::lock_guard lock(mutex_);
    settle_locked();
    return function(require_game_locked());
  }

  // ---- pointer, keys and buttons ----------------------------------------------------------
  ScreenPoint pointer() const;
  // The player moves the mouse: no event, no marker, no record.
  void place_pointer(ScreenPoint point);
  std::vector<ScreenPoint> pointer_moves() const;  // every SetCursorPos that succeeded
  std::set<std::uint16_t> keys_down() const;
  bool key_down(std::uint16_t virtual_key) const;
  bool left_button_down() const;
  bool right_button_down() const;

  // ---- received input ---------------------------------------------------------------------
  std::vector<SandboxRecordedEvent> events() const;
  // The size of every insertion asked for, in order (a click is one insertion of two).
  std::vector<std::size_t> insertion_sizes() const;
  void clear_events();

  // ---- clipboard --------------------------------------------------------------------------
  // The next `opens` attempts to open the clipboard fail, as while another program holds it.
  void make_clipboard_busy(int opens);
  std::optional<std::string> clipboard() const;
  void put_clipboard(std::string text);  // another program writes it
  int clipboard_open_attempts() const;

  // ---- faults -----------------------------------------------------------------------------
  SandboxFaults faults() const;
  void set_faults(const SandboxFaults& faults);

  // ---- sound ------------------------------------------------------------------------------
  // While held, a playing sound lasts until released; otherwise it lasts `length`.
  void hold_sounds(bool hold);
  void set_sound_length(std::chrono::milliseconds length);
  int sounds_started() const;
  int sounds_finished() const;
  bool sound_playing() const;
  int beeps() const;
  std::vector<std::string> mci_commands() const;
  int dpi_awareness_calls() const;

  // ---- the primitives the platform backend routes here ---------------------------------------
  InsertResult insert_events(std::span<const InputEvent> events);
  ForegroundWindowInfo foreground_window_info();
  std::optional<SystemError> set_pointer_position(ScreenPoint position);
  std::optional<ScreenPoint> pointer_position();
  bool open_clipboard();
  std::optional<std::string> clipboard_text();
  bool empty_clipboard();
  bool set_clipboard_text(std::string_view text);
  void close_clipboard();
  std::uint32_t send_mci_command(std::string_view command);
  bool beep_asterisk();
  bool call_set_process_dpi_awareness(int value);
  bool call_set_process_dpi_aware();
  void sleep_for(std::chrono::milliseconds duration);

 private:
  struct PendingCopy {
    double due_ms = 0;
    std::string text;
  };

  // Lets answers the game owes arrive when their time has come.
  void settle_locked();
  SandboxGame& require_game_locked();
  SandboxWindow* window_locked(int window_id);
  const SandboxWindow* window_locked(int window_id) const;
  void apply_event_locked(const InputEvent& event);

  std::shared_ptr<SandboxClock> clock_;
  mutable std::mutex mutex_;
  std::condition_variable sound_released_;

  std::vector<SandboxWindow> windows_;
  int next_window_id_ = 1;
  int foreground_ = 0;
  std::unique_ptr<SandboxGame> game_;
  int game_window_ = 0;

  ScreenPoint pointer_{};
  std::vector<ScreenPoint> pointer_moves_;
  std::set<std::uint16_t> keys_;
  bool left_down_ = false;
  bool right_down_ = false;
  std::vector<SandboxRecordedEvent> events_;
  std::vector<std::size_t> insertion_sizes_;
  std::vector<PendingCopy> pending_copies_;

  std::optional<std::string> clipboard_;
  bool clipboard_open_ = false;
  int clipboard_busy_opens_ = 0;
  int clipboard_open_attempts_ = 0;

  SandboxFaults faults_;

  bool hold_sounds_ = false;
  std::chrono::milliseconds sound_length_{150};
  std::set<std::string> sound_aliases_;
  int sounds_started_ = 0;
  int sounds_finished_ = 0;
  int sounds_playing_ = 0;
  int beeps_ = 0;
  std::vector<std::string> mci_commands_;
  int dpi_calls_ = 0;
};

}  // namespace halvorn
