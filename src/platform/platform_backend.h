#pragma once
// The thin primitives a desktop backend provides (the Windows one, or the simulated desktop).
// The named input and window operations (platform.h) are written once over this interface, so
// their order, retries and waits are the same on every backend; a backend only passes each
// call through to its desktop and reports what happened.
//
// Text crosses this interface as UTF-8. Every method may be called from any thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace halvorn {

// Windows virtual-key codes the program sends or registers.
inline constexpr std::uint16_t VK_SHIFT_KEY = 0x10;
inline constexpr std::uint16_t VK_CONTROL_KEY = 0x11;
inline constexpr std::uint16_t VK_MENU_KEY = 0x12;  // Alt
inline constexpr std::uint16_t VK_C_KEY = 67;       // the letter C
inline constexpr std::uint16_t VK_F2_KEY = 0x71;
inline constexpr std::uint16_t VK_F3_KEY = 0x72;
inline constexpr std::uint16_t VK_F7_KEY = 0x76;

enum class InputEventKind {
  key_down,    // KEYBDINPUT, dwFlags 0
  key_up,      // KEYBDINPUT, dwFlags KEYEVENTF_KEYUP
  left_down,   // MOUSEINPUT, MOUSEEVENTF_LEFTDOWN
  left_up,     // MOUSEINPUT, MOUSEEVENTF_LEFTUP
  right_down,  // MOUSEINPUT, MOUSEEVENTF_RIGHTDOWN
  right_up,    // MOUSEINPUT, MOUSEEVENTF_RIGHTUP
};

// One synthesized event. Nothing else is carried: no scan code, coordinates or time stamp,
// so a click lands wherever the pointer is and no event moves the pointer.
struct InputEvent {
  InputEventKind kind = InputEventKind::key_down;
  std::uint16_t virtual_key = 0;  // key events only; 0 for mouse events
  std::uintptr_t extra_info = 0;  // dwExtraInfo: the program's marker
};

// The system's last-error code of a failed call and the system's message for that code.
struct SystemError {
  std::uint32_t code = 0;
  std::string message;
};

// What one insertion did: how many of the events went in (SendInput's return value) and,
// when fewer than asked, the error the system reported.
struct InsertResult {
  std::size_t inserted = 0;
  SystemError error;
};

// The raw answer about the window in front.
struct ForegroundWindowInfo {
  bool has_window = false;  // false: no window is in front; the rest is empty
  std::string title;        // the window text; empty when it has none or cannot be read
  // False when the window's process could not be opened (for example one running with higher
  // rights) or its image name could not be queried.
  bool process_opened = false;
  // The full path of the process's executable (QueryFullProcessImageNameW); a backend without
  // paths may give just the file name. Empty unless `process_opened`.
  std::string process_image_path;
};

// The elevation of a process's access token (TokenElevation).
enum class ProcessElevation {
  unknown,  // no window in front, or its token could not be read
  not_elevated,
  elevated,
};

// The two tokens that decide whether Windows lets our input reach the window in front: the one
// of the process owning that window, and our own.
struct ElevationAnswer {
  ProcessElevation window_process = ProcessElevation::unknown;
  bool own_process_elevated = false;
  friend bool operator==(const ElevationAnswer&, const ElevationAnswer&) = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;

  // ---- input ----------------------------------------------------------------------------
  // Inserts all events in one call (SendInput), so nothing can come between them.
  virtual InsertResult insert_events(std::span<const InputEvent> events) = 0;

  // ---- windows --------------------------------------------------------------------------
  virtual ForegroundWindowInfo foreground_window_info() = 0;

  // ---- pointer --------------------------------------------------------------------------
  // SetCursorPos; the error when the pointer could not be moved. Not an input event.
  virtual std::optional<SystemError> set_pointer_position(ScreenPoint position) = 0;
  // GetCursorPos; nothing when the position could not be read.
  virtual std::optional<ScreenPoint> pointer_position() = 0;

  // ---- clipboard ------------------------------------------------------------------------
  // OpenClipboard with no owner window; false when another program holds it.
  virtual bool open_clipboard() = 0;
  // While open: the CF_UNICODETEXT content; nothing when there is no text or it cannot be
  // locked.
  virtual std::optional<std::string> clipboard_text() = 0;
  // While open: EmptyClipboard.
  virtual bool empty_clipboard() = 0;
  // While open: replaces the content with the text (EmptyClipboard, then SetClipboardData).
  // The program itself never writes the clipboard; tests and the simulated game do.
  virtual bool set_clipboard_text(std::string_view text) = 0;
  virtual void close_clipboard() = 0;

  // ---- sound ----------------------------------------------------------------------------
  // mciSendStringW with the command text, no return buffer and no callback window; the MCI
  // result (0 = success). "play <alias> from 0 wait" returns only when the sound has ended.
  virtual std::uint32_t send_mci_command(std::string_view command) = 0;
  // MessageBeep(MB_ICONASTERISK); false when it failed.
  virtual bool beep_asterisk() = 0;

  // ---- DPI awareness --------------------------------------------------------------------
  // Each returns false when the function cannot be called at all (library or entry point
  // missing); the function's own result is not looked at.
  virtual bool call_set_process_dpi_awareness(int value) = 0;  // shcore SetProcessDpiAwareness
  virtual bool call_set_process_dpi_aware() = 0;               // user32 SetProcessDPIAware

  // ---- rights ---------------------------------------------------------------------------
  // Windows drops synthetic input sent to a window of a process with higher rights and does
  // not report it. The Windows backend reads both tokens; a backend without tokens (the
  // simulated desktop, test desktops) answers what `set_elevation_answer` last set, by default
  // that nobody is elevated.
  virtual ElevationAnswer foreground_elevation() { return elevation_answer_.load(); }
  void set_elevation_answer(ElevationAnswer answer) { elevation_answer_.store(answer); }

  // ---- time -----------------------------------------------------------------------------
  // Every wait of the operations (copy waits, clipboard retries) goes through here, so a
  // simulated desktop can let its own time pass. The Windows backend just sleeps.
  virtual void sleep_for(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
  }

 private:
  std::atomic<ElevationAnswer> elevation_answer_{ElevationAnswer{}};
};

// The backend the operations use. A process installs one at start-up (the Windows backend in
// the product, the simulated desktop in the sandbox and in tests); until then every call goes
// to a backend without a desktop, which inserts nothing and has no window, pointer or
// clipboard. Installing nullptr goes back to that one. The backend must outlive its use,
// including a notification sound that is still playing.
void install_platform_backend(PlatformBackend* backend);
PlatformBackend& platform_backend();

// Installs a backend for a scope and puts the previous one back at its end (tests).
class ScopedPlatformBackend {
 public:
  explicit ScopedPlatformBackend(PlatformBackend& backend);
  ~ScopedPlatformBackend();
  ScopedPlatformBackend(const ScopedPlatformBackend&) = delete;
  ScopedPlatformBackend& operator=(const ScopedPlatformBackend&) = delete;

 private:
  PlatformBackend* previous_;
};

}  // namespace halvorn
