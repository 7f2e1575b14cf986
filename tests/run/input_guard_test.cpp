// The input guard's hotkey and hook handling over a scripted message source: which events it
// posts, the stop in place on F2, the registration order, and how it ends.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/input.h"
#include "platform/recording_backend.h"
#include "run/input_guard.h"
#include "support/ui_event_print.h"

namespace halvorn {
namespace {

using namespace std::chrono_literals;

// A message queue for one thread, with the calls the guard made recorded in order.
class ScriptedSource : public GuardMessageSource {
 public:
  bool hook_fails = false;
  std::set<int> taken_hotkeys;  // held by "another program"
  std::uint32_t id = 4242;
  bool id_delay = false;  // current_thread_id waits until allow_id()

  std::uint32_t current_thread_id() override {
    std::unique_lock lock(mutex_);
    log_locked("thread_id");
    changed_.wait(lock, [this] { return !id_delay; });
    return id;
  }
  bool install_mouse_hook(GuardMouseFilter filter) override {
    std::lock_guard lock(mutex_);
    log_locked("hook");
    if (hook_fails) return false;
    filter_ = std::move(filter);
    return true;
  }
  void remove_mouse_hook() override { log("unhook"); }
  bool register_hotkey(int hotkey, std::uint32_t modifiers, std::uint32_t vk) override {
    log("register " + std::to_string(hotkey) + " " + std::to_string(modifiers) + " " +
        std::to_string(vk));
    return taken_hotkeys.count(hotkey) == 0;
  }
  void unregister_hotkey(int hotkey) override { log("unregister " + std::to_string(hotkey)); }
  int get_message(GuardMessage& out) override {
    std::unique_lock lock(mutex_);
    log_locked("get");
    changed_.wait(lock, [this] { return !queue_.empty(); });
    out = queue_.front();
    queue_.pop_front();
    return out.message == GUARD_WM_QUIT ? 0 : 1;
  }
  void dispatch_message(const GuardMessage& message) override {
    log("dispatch " + std::to_string(message.message));
  }
  bool post_quit(std::uint32_t thread_id) override {
    log("quit " + std::to_string(thread_id));
    post({GUARD_WM_QUIT, 0, 0});
    return true;
  }

  void post(GuardMessage message) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(message);
    }
    changed_.notify_all();
  }
  void press_hotkey(int hotkey) { post({GUARD_WM_HOTKEY, static_cast<std::uintptr_t>(hotkey), 0}); }
  void allow_id() {
    {
      std::lock_guard lock(mutex_);
      id_delay = false;
    }
    changed_.notify_all();
  }
  bool mouse(std::uint32_t message, std::uintptr_t extra) {
    std::lock_guard lock(mutex_);
    return filter_ && filter_(GuardMouseEvent{0, message, extra});
  }
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  bool wait_for_gets(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] {
      int n = 0;
      for (const auto& c : calls_) n += c == "get" ? 1 : 0;
      return n >= count;
    });
  }

 private:
  void log(std::string call) {
    {
      std::lock_guard lock(mutex_);
      log_locked(std::move(call));
    }
  }
  void log_locked(std::string call) {
    calls_.push_back(std::move(call));
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<GuardMessage> queue_;
  std::vector<std::string> calls_;
  GuardMouseFilter filter_;
};

struct InputGuard : ::testing::Test {
  InputGuard() : scoped(backend) {
    auto owned = std::make_unique<ScriptedSource>();
    source = owned.get();
    guard = std::make_unique<WindowsInputGuard>(monitoring, events, std::move(owned));
  }

  std::vector<UiEvent> drain() {
    std::vector<UiEvent> out;
    while (auto event = events.get_nowait()) out.push_back(std::move(*event));
    return out;
  }
  // Waits until the guard has taken `count` messages into its loop.
  void settle(int gets) { ASSERT_TRUE(source->wait_for_gets(gets)); }

  testing::RecordingBackend backend;
  ScopedPlatformBackend scoped;
  Flag monitoring;
  UiEventQueue events;
  ScriptedSource* source = nullptr;
  std::unique_ptr<WindowsInputGuard> guard;
};

TEST_F(InputGuard, RegistersInOrderAndCleansUpAfterTheLoop) {
  guard->start();
  settle(1);
  EXPECT_TRUE(guard->stop());
  std::vector<std::string> expected = {"thread_id",
                                       "hook",
                                       "register 997 0 114",
                                       "register 1097 4 114",
                                       "register 1000 0 118",
                                       "register 1001 0 113",
                                       "register 1101 4 113",
                                       "get",
                                       "quit 4242",
                                       "unregister 997",
                                       "unregister 1097",
                                       "unregister 1000",
                                       "unregister 1001",
                                       "unregister 1101",
                                       "unhook"};
  EXPECT_EQ(source->calls(), expected);
  EXPECT_TRUE(drain().empty());
}

TEST_F(InputGuard, TurnsHotkeysIntoEvents) {
  struct Case {
    int hotkey;
    bool running;
    UiEventKind event;
  };
  using K = UiEventKind;
  const std::vector<Case> cases = {
      {HOTKEY_MENU, false, K::menu},           {HOTKEY_MENU_SHIFT, true, K::menu},
      {HOTKEY_PICK, false, K::pick},           {HOTKEY_TOGGLE, false, K::toggle},
      {HOTKEY_TOGGLE_SHIFT, false, K::toggle}, {HOTKEY_TOGGLE, true, K::stopped},
      {HOTKEY_TOGGLE_SHIFT, true, K::stopped},
  };
  guard->start();
  int gets = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotkey);
    if (c.running) monitoring.set();
    source->press_hotkey(c.hotkey);
    settle(++gets);
    EXPECT_EQ(drain(), (std::vector<UiEvent>{{c.event, {}}}));
    bool stops = c.event == K::stopped;
    // A stop in place clears the flag; other hotkeys leave it alone.
    EXPECT_EQ(monitoring.is_set(), c.running && !stops);
    monitoring.clear();
  }
  // A message that is no hotkey is dispatched and posts nothing.
  source->post({0x0400, 0, 0});
  settle(++gets);
  EXPECT_TRUE(drain().empty());
  guard->stop();
}

TEST_F(InputGuard, F2StopReleasesEveryHeldInputBeforePostingStopped) {
  guard->start();
  monitoring.set();
  source->press_hotkey(HOTKEY_TOGGLE);
  settle(2);
  EXPECT_FALSE(monitoring.is_set());
  std::vector<std::string> releases;
  for (const InputEvent& event : backend.events()) {
    releases.push_back(testing::RecordingBackend::describe(event));
    EXPECT_EQ(event.extra_info, CLICK_GUARD_EXTRA_INFO);
  }
  EXPECT_EQ(releases, (std::vector<std::string>{"left_up", "up 67", "up 18", "up 17", "up 16"}));
  EXPECT_EQ(drain(), (std::vector<UiEvent>{{UiEventKind::stopped, {}}}));
  guard->stop();
}

TEST_F(InputGuard, WithoutHookPostsHookErrorAndEndsAtOnce) {
  source->hook_fails = true;
  guard->start();
  for (int i = 0; i < 500 && !guard->finished(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(guard->finished());
  EXPECT_EQ(drain(), (std::vector<UiEvent>{{UiEventKind::hook_error, {}}}));
  EXPECT_EQ(source->calls(), (std::vector<std::string>{"thread_id", "hook"}));
  EXPECT_TRUE(guard->stop());
}

TEST_F(InputGuard, WithATakenHotkeyReportsOnceAndKeepsTheOthers) {
  source->taken_hotkeys = {HOTKEY_TOGGLE, HOTKEY_TOGGLE_SHIFT};
  guard->start();
  settle(1);
  EXPECT_EQ(drain(), (std::vector<UiEvent>{{UiEventKind::hotkey_error, {}}}));
  source->press_hotkey(HOTKEY_MENU);
  source->press_hotkey(HOTKEY_PICK);
  settle(3);
  EXPECT_EQ(drain(), (std::vector<UiEvent>{{UiEventKind::menu, {}}, {UiEventKind::pick, {}}}));
  guard->stop();
  // Every hotkey is unregistered, registered or not.
  int unregistered = 0;
  for (const auto& call : source->calls()) unregistered += call.starts_with("unregister") ? 1 : 0;
  EXPECT_EQ(unregistered, 5);
}

TEST_F(InputGuard, StoppedBeforeItHasItsThreadIdStillEnds) {
  source->id_delay = true;  // the thread is held before it can record its id
  guard->start();
  std::thread later([this] {
    std::this_thread::sleep_for(50ms);
    source->allow_id();
  });
  auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(guard->stop());
  later.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  for (const auto& call : source->calls()) {
    EXPECT_NE(call, "get");  // the loop never waited for a message
    EXPECT_FALSE(call.starts_with("quit"));
  }
  EXPECT_EQ(source->calls().back(), "unhook");
}

TEST_F(InputGuard, StopClearsTheRunFlagsAndIsSafeTwice) {
  guard->start();
  settle(1);
  monitoring.set();
  EXPECT_TRUE(guard->stop());
  EXPECT_FALSE(monitoring.is_set());
  EXPECT_TRUE(guard->stop());
  EXPECT_TRUE(guard->finished());
}

TEST_F(InputGuard, MouseHookHoldsBackNothing) {
  guard->start();
  settle(1);
  monitoring.set();  // not even during a run
  EXPECT_FALSE(source->mouse(GUARD_WM_LBUTTONDOWN, 0));
  EXPECT_FALSE(source->mouse(GUARD_WM_LBUTTONDOWN, CLICK_GUARD_EXTRA_INFO));
  EXPECT_FALSE(source->mouse(GUARD_WM_LBUTTONUP, 0));
  guard->stop();
}

}  // namespace
}  // namespace halvorn
