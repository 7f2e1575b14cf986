#pragma once
// The auto-craft loop: the thread "random-clicker". While a run is active, timed clicking is
// on and the game is in front, it holds Shift, clicks at a random moment between the shortest
// and the longest delay, reads the hovered item back and stops the run the moment the item
// meets the goal or a read does not prove that the click changed the item.
//
// It reads the player's choices only through the settings snapshot, reports only through UI
// events and acts on the game only through the platform operations. Every wait is a wait on
// `stop_event`, so closing cuts it short.
//
// Whatever goes wrong, the thread keeps running and a run never clicks on without proof:
//   - a key press of the start read that the system refuses counts as a failed start read: the
//     run stops before any click with the "No currency was used." message;
//   - a key press of a read after a click that the system refuses is reported once as an input
//     error and counts as a read that showed no new roll, so five such reads stop the run
//     before another click instead of clicking on unverified;
//   - a target whose value limit is not a number stops the run with that target's error, before
//     the first click or before the next one (the goal cannot be tested, so no click is spent);
//   - a click the system took only half of has its button released at once;
//   - against a game running elevated while Halvorn is not, whose window Windows shields from
//     our input, the run ends with a "run_refused" event before it sends anything.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "common/threads.h"
#include "run/clicker_settings.h"
#include "run/long_lived_worker.h"
#include "run/verified_roll.h"

namespace halvorn {

// The two texts of a "verification_failed" event.
inline constexpr const char* START_READ_FAILED_MESSAGE =
    "Could not read the hovered item before crafting. No currency was used.";
inline constexpr const char* ROLL_NOT_CONFIRMED_MESSAGE =
    "The item tooltip did not confirm a new roll. Stopped safely before another currency "
    "click.";
// A target whose value limit is not a number cannot be evaluated. The run then stops, with
// the target's error followed by one of these, rather than spend currency on a goal it cannot
// test: before the first click of a run, or before the next one.
inline constexpr const char* NO_CURRENCY_USED_SUFFIX = "No currency was used.";
inline constexpr const char* NO_FURTHER_CLICK_SUFFIX =
    "Stopped safely before another currency click.";

// Timed clicking without Shift held: the currency leaves the cursor after the first
// application, and the next click would pick the item up.
inline constexpr const char* SHIFT_OFF_TITLE = "Hold Shift for entire run";
inline constexpr const char* SHIFT_OFF_REFUSAL =
    "Timed clicking needs \"Hold Shift for entire run\": without Shift the currency leaves the "
    "cursor after the first click, and the next click would pick the item up. Tick it, or untick "
    "\"Enable timed clicking\" to only watch. No currency was used.";

class RandomClicker final : public LongLivedWorker {
 public:
  using SettingsProvider = std::function<ClickerSettings()>;

  // Creates the loop and its thread without starting it. The flags and the queue must
  // outlive the clicker.
  RandomClicker(Flag& monitoring, Flag& stop_event, SettingsProvider settings_provider,
                UiEventQueue& events);
  ~RandomClicker() override;
  RandomClicker(const RandomClicker&) = delete;
  RandomClicker& operator=(const RandomClicker&) = delete;

  // Where each read that confirmed a new roll goes (the roll history); set before start().
  void set_roll_sink(RollSink sink);

  void start() override;
  // Waits for the thread to end, at most `timeout_seconds`; returns whether it has ended.
  // The thread ends only once `stop_event` is set (a verification under way finishes first).
  bool join(double timeout_seconds = 2.0);
  // For the controller's close: `stop_event` is already set, so this is the bounded wait.
  bool stop(std::chrono::milliseconds timeout) override {
    return join(std::chrono::duration<double>(timeout).count());
  }

 private:
  struct Loop;
  std::shared_ptr<Loop> loop_;
  std::thread thread_;
  bool started_ = false;
};

}  // namespace halvorn
