#include "sandbox/backend/sandbox_guard_source.h"

#include <atomic>
#include <vector>

namespace halvorn {

namespace {
std::atomic<std::uint32_t> next_thread_id{7001};
}

// One guard thread's message queue on the simulated desktop.
class SandboxGuardSource final : public GuardMessageSource {
 public:
  explicit SandboxGuardSource(SandboxHotkeyBoard& board) : board_(board) {}
  ~SandboxGuardSource() override { board_.forget(this); }

  std::uint32_t current_thread_id() override {
    std::lock_guard lock(mutex_);
    if (thread_id_ == 0) thread_id_ = next_thread_id.fetch_add(1);
    return thread_id_;
  }

  bool install_mouse_hook(GuardMouseFilter filter) override {
    {
      std::lock_guard lock(mutex_);
      filter_ = std::move(filter);
    }
    return board_.install_hook(this);
  }
  void remove_mouse_hook() override { board_.remove_hook(this); }

  bool register_hotkey(int id, std::uint32_t modifiers, std::uint32_t virtual_key) override {
    return board_.register_hotkey(this, id, modifiers, static_cast<std::uint16_t>(virtual_key));
  }
  void unregister_hotkey(int id) override { board_.unregister_hotkey(this, id); }

  int get_message(GuardMessage& out) override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !queue_.empty(); });
    out = queue_.front();
    queue_.pop_front();
    return out.message == GUARD_WM_QUIT ? 0 : 1;
  }
  void dispatch_message(const GuardMessage&) override {}  // no window procedures here

  bool post_quit(std::uint32_t thread_id) override {
    return post(thread_id, GuardMessage{GUARD_WM_QUIT, 0, 0});
  }

  // Called by the keyboard.
  bool post(std::uint32_t thread_id, GuardMessage message) {
    {
      std::lock_guard lock(mutex_);
      if (thread_id == 0 || thread_id != thread_id_) return false;
      queue_.push_back(message);
    }
    changed_.notify_all();
    return true;
  }
  bool post_hotkey(int id) {
    std::uint32_t id_of_thread;
    {
      std::lock_guard lock(mutex_);
      id_of_thread = thread_id_;
    }
    return post(id_of_thread, GuardMessage{GUARD_WM_HOTKEY, static_cast<std::uintptr_t>(id), 0});
  }
  bool filter(const GuardMouseEvent& event) {
    std::lock_guard lock(mutex_);
    return filter_ && filter_(event);
  }

 private:
  SandboxHotkeyBoard& board_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<GuardMessage> queue_;
  std::uint32_t thread_id_ = 0;
  GuardMouseFilter filter_;
};

bool SandboxHotkeyBoard::press(std::uint16_t virtual_key, bool shift) {
  // Synthetic Shift on the desktop counts, as the keyboard state on Windows includes it.
  bool shift_down = shift || desktop_.key_down(VK_SHIFT_KEY);
  Key key{shift_down ? GUARD_MOD_SHIFT : 0u, virtual_key};
  // The keyboard's lock is held while posting, so a source cannot go away meanwhile.
  std::lock_guard lock(mutex_);
  auto found = hotkeys_.find(key);
  if (found == hotkeys_.end()) return false;
  if (found->second.source == nullptr) return true;  // another program has it
  return found->second.source->post_hotkey(found->second.id);
}

bool SandboxHotkeyBoard::press_left_button() {
  std::lock_guard lock(mutex_);
  bool held_back = false;
  for (SandboxGuardSource* source : hooks_) {
    held_back = source->filter(GuardMouseEvent{0, GUARD_WM_LBUTTONDOWN, 0}) || held_back;
  }
  return held_back;
}

void SandboxHotkeyBoard::take_hotkey(std::uint32_t modifiers, std::uint16_t virtual_key) {
  std::lock_guard lock(mutex_);
  hotkeys_.emplace(Key{modifiers, virtual_key}, Registration{});
}

void SandboxHotkeyBoard::fail_hook_installs(bool fail) {
  std::lock_guard lock(mutex_);
  fail_hooks_ = fail;
}

bool SandboxHotkeyBoard::hotkey_registered(std::uint32_t modifiers,
                                           std::uint16_t virtual_key) const {
  std::lock_guard lock(mutex_);
  auto found = hotkeys_.find(Key{modifiers, virtual_key});
  return found != hotkeys_.end() && found->second.source != nullptr;
}

bool SandboxHotkeyBoard::hook_installed() const {
  std::lock_guard lock(mutex_);
  return !hooks_.empty();
}

std::unique_ptr<GuardMessageSource> SandboxHotkeyBoard::make_source() {
  return std::make_unique<SandboxGuardSource>(*this);
}

bool SandboxHotkeyBoard::register_hotkey(SandboxGuardSource* source, int id,
                                         std::uint32_t modifiers, std::uint16_t virtual_key) {
  std::lock_guard lock(mutex_);
  return hotkeys_.emplace(Key{modifiers, virtual_key}, Registration{source, id}).second;
}

void SandboxHotkeyBoard::unregister_hotkey(SandboxGuardSource* source, int id) {
  std::lock_guard lock(mutex_);
  for (auto it = hotkeys_.begin(); it != hotkeys_.end(); ++it) {
    if (it->second.source == source && it->second.id == id) {
      hotkeys_.erase(it);
      return;
    }
  }
}

bool SandboxHotkeyBoard::install_hook(SandboxGuardSource* source) {
  std::lock_guard lock(mutex_);
  if (fail_hooks_) return false;
  hooks_.insert(source);
  return true;
}

void SandboxHotkeyBoard::remove_hook(SandboxGuardSource* source) {
  std::lock_guard lock(mutex_);
  hooks_.erase(source);
}

void SandboxHotkeyBoard::forget(SandboxGuardSource* source) {
  std::lock_guard lock(mutex_);
  hooks_.erase(source);
  for (auto it = hotkeys_.begin(); it != hotkeys_.end();) {
    it = it->second.source == source ? hotkeys_.erase(it) : std::next(it);
  }
}

}  // namespace halvorn
