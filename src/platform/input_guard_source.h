#pragma once
// The message source under the input guard: what a desktop offers a thread that owns a
// low-level mouse hook and global hotkeys. The guard's hotkey and hook handling is written
// once over it; the Windows source passes each call to user32, the sandbox source to the
// simulated desktop.
//
// Every method except `post_quit` is called on the guard thread only.

#include <cstdint>
#include <functional>

namespace halvorn {

// Window message numbers the guard looks at (their user32 values).
inline constexpr std::uint32_t GUARD_WM_QUIT = 0x0012;
inline constexpr std::uint32_t GUARD_WM_HOTKEY = 0x0312;
inline constexpr std::uint32_t GUARD_WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t GUARD_WM_LBUTTONUP = 0x0202;

// RegisterHotKey modifier for Shift (MOD_SHIFT).
inline constexpr std::uint32_t GUARD_MOD_SHIFT = 0x0004;

// One message taken from the guard thread's queue. For WM_HOTKEY, `wparam` is the hotkey id.
struct GuardMessage {
  std::uint32_t message = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
};

// One mouse event as the low-level hook sees it: the hook code, the message (WM_LBUTTONDOWN,
// ...) and the event's dwExtraInfo.
struct GuardMouseEvent {
  int code = 0;
  std::uint32_t message = 0;
  std::uintptr_t extra_info = 0;
};

// Decides for one mouse event whether it is held back (true) or passed on (false). Called on
// the guard thread for every mouse event while the hook is installed; it must return quickly.
using GuardMouseFilter = std::function<bool(const GuardMouseEvent&)>;

class GuardMessageSource {
 public:
  virtual ~GuardMessageSource() = default;

  // The calling thread's id (GetCurrentThreadId). The source makes sure the thread has a
  // message queue before it answers, so that a quit posted to this id is never lost.
  virtual std::uint32_t current_thread_id() = 0;

  // Installs the desktop-wide low-level mouse hook; false when it cannot be installed.
  virtual bool install_mouse_hook(GuardMouseFilter filter) = 0;
  // Removes the hook if it is installed.
  virtual void remove_mouse_hook() = 0;

  // RegisterHotKey for the thread (no window); false when the hotkey cannot be registered,
  // for example because another program holds it.
  virtual bool register_hotkey(int id, std::uint32_t modifiers, std::uint32_t virtual_key) = 0;
  // UnregisterHotKey; failures are ignored.
  virtual void unregister_hotkey(int id) = 0;

  // GetMessageW for any window of the thread: waits for the next message. Above 0: a message
  // was taken into `out`; 0: WM_QUIT; below 0: an error.
  virtual int get_message(GuardMessage& out) = 0;
  // TranslateMessage and DispatchMessageW for the message taken last.
  virtual void dispatch_message(const GuardMessage& message) = 0;

  // PostThreadMessageW(thread_id, WM_QUIT, 0, 0); may be called from any thread.
  virtual bool post_quit(std::uint32_t thread_id) = 0;
};

}  // namespace halvorn
