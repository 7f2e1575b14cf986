#pragma once
// The input guard's message source on the simulated desktop, and the simulated keyboard's
// global hotkeys. Like Windows, the keyboard hands a registered hotkey to the thread that
// registered it, whichever window is in front, and matches its modifiers exactly: Shift counts
// as held when the player holds it or when synthetic input holds it on the desktop (as during a
// run that holds Shift), so Shift+F2 reaches the Shift+F2 hotkey and Shift+F7 reaches none.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "platform/input_guard_source.h"
#include "sandbox/sandbox_desktop.h"

namespace halvorn {

class SandboxGuardSource;

class SandboxHotkeyBoard {
 public:
  explicit SandboxHotkeyBoard(SandboxDesktop& desktop) : desktop_(desktop) {}
  SandboxHotkeyBoard(const SandboxHotkeyBoard&) = delete;
  SandboxHotkeyBoard& operator=(const SandboxHotkeyBoard&) = delete;

  // The player presses a key (with Shift held when `shift`). Returns whether a registered
  // hotkey took it.
  bool press(std::uint16_t virtual_key, bool shift = false);
  // The player presses the left button: every installed mouse hook sees it (no marker).
  // Returns whether a hook held it back.
  bool press_left_button();

  // Another program holds this hotkey, so registering it fails.
  void take_hotkey(std::uint32_t modifiers, std::uint16_t virtual_key);
  // The next hook installs fail (as when Windows refuses the hook).
  void fail_hook_installs(bool fail);

  bool hotkey_registered(std::uint32_t modifiers, std::uint16_t virtual_key) const;
  bool hook_installed() const;
  SandboxDesktop& desktop() { return desktop_; }

  // A message source for one guard, tied to this keyboard.
  std::unique_ptr<GuardMessageSource> make_source();

 private:
  friend class SandboxGuardSource;
  using Key = std::pair<std::uint32_t, std::uint16_t>;
  struct Registration {
    SandboxGuardSource* source = nullptr;  // nullptr: another program
    int id = 0;
  };

  bool register_hotkey(SandboxGuardSource* source, int id, std::uint32_t modifiers,
                       std::uint16_t virtual_key);
  void unregister_hotkey(SandboxGuardSource* source, int id);
  bool install_hook(SandboxGuardSource* source);
  void remove_hook(SandboxGuardSource* source);
  void forget(SandboxGuardSource* source);

  SandboxDesktop& desktop_;
  mutable std::mutex mutex_;
  std::map<Key, Registration> hotkeys_;
  std::set<SandboxGuardSource*> hooks_;
  bool fail_hooks_ = false;
};

}  // namespace halvorn
