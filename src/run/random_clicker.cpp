#include "run/random_clicker.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>
#include <utility>

#include "crafting/craft_goal_key.h"
#include "crafting/modifier_matching.h"
#include "platform/platform.h"

namespace halvorn {

namespace {

constexpr double IDLE_WAIT = 0.05;
constexpr double SHORTEST_WAIT = 0.01;
constexpr double READ_SETTLE_WAIT = 0.14;
constexpr double REREAD_WAIT = 0.08;
constexpr int MAX_READS = 5;
constexpr const char* ITEM_MARKER = "Item Class:";

double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool is_item_text(const std::string& text) { return text.find(ITEM_MARKER) != std::string::npos; }

bool game_in_front() {
  ForegroundWindow window = foreground_window();
  return is_poe_window(window.title, window.process_name);
}

}  // namespace

// Everything the thread touches. It is shared with the thread, so a thread that outlives the
// bounded join never reaches freed memory of its own.
struct RandomClicker::Loop {
  Loop(Flag& monitoring_flag, Flag& stop_flag, SettingsProvider provider, UiEventQueue& queue)
      : monitoring(monitoring_flag),
        stop_event(stop_flag),
        settings_provider(std::move(provider)),
        events(queue),
        random(std::random_device{}()) {}

  void run();
  void pass();
  bool start_session(const ClickerSettings& settings);
  // Returns false when the click's verification stopped the run.
  bool click(const ClickerSettings& settings);
  // Returns false when the run was stopped by the verification.
  bool verify_click(const ClickerSettings& settings);
  // Clears `monitoring`, releases all input, posts the event and ends the session.
  void stop_run(UiEvent event);
  void end_session();
  static bool verifies(const ClickerSettings& settings) {
    return settings.verify && !settings.targets.empty();
  }
  void report_input_error(const InputError& error);
  double draw_delay(const ClickerSettings& settings);
  bool may_click() { return same_run() && game_in_front(); }
  // The run this session began with still goes on: not stopped, and not stopped and started
  // again (a new run makes its own start read and owns no read of the one before).
  bool same_run() const { return monitoring.is_set() && monitoring.times_set() == session_run; }

  Flag& monitoring;
  Flag& stop_event;
  SettingsProvider settings_provider;
  UiEventQueue& events;
  Flag finished;

  // Private state of the loop, touched by the loop thread only.
  std::mt19937_64 random;
  std::optional<double> next_click;
  bool error_reported = false;
  bool shift_held = false;
  std::string last_verified_text;
  bool session_active = false;
  std::uint64_t session_run = 0;  // monitoring.times_set() when the session began
  std::string session_label;      // when the session began, for the roll history
  RollSink roll_sink;
};

void RandomClicker::Loop::run() {
  set_current_thread_name("random-clicker");
  while (!stop_event.is_set()) {
    try {
      pass();
    } catch (const std::exception&) {
      // A failure nobody expected (for example a settings snapshot that could not be taken)
      // must not end the thread; the next pass tries again.
      stop_event.wait_seconds(IDLE_WAIT);
    }
  }
  if (shift_held) {
    release_shift_key();
    shift_held = false;
  }
  finished.set();
}

void RandomClicker::Loop::pass() {
  const ClickerSettings settings = settings_provider();

  // The window is examined only when the cheaper tests pass.
  bool active = settings.enabled && monitoring.is_set() && game_in_front();
  if (!active) {
    if (shift_held) {
      release_shift_key();
      shift_held = false;
    }
    // A stop while the system refused input left a release unsent: send it until it goes in.
    if (releases_owed()) release_all_inputs();
    next_click.reset();
    if (!monitoring.is_set()) end_session();
    stop_event.wait_seconds(IDLE_WAIT);
    return;
  }

  if (session_active && monitoring.times_set() != session_run) end_session();
  // Switched off while a run clicks, too: the run ends before a click without Shift.
  if (!settings.hold_shift) {
    stop_run({UiEventKind::run_refused, SHIFT_OFF_REFUSAL});
    return;
  }
  if (!session_active && !start_session(settings)) return;

  if (settings.hold_shift && !shift_held) {
    try {
      send_key(VK_SHIFT_KEY);
      shift_held = true;
    } catch (const InputError& error) {
      report_input_error(error);
      stop_event.wait_seconds(IDLE_WAIT);
      return;
    }
  } else if (!settings.hold_shift && shift_held) {
    release_shift_key();
    shift_held = false;
  }

  double now = now_seconds();
  if (!next_click) {
    next_click = now + draw_delay(settings);
  } else if (now >= *next_click && !click(settings)) {
    return;  // the run has stopped: the next pass begins at once
  }

  double wait = IDLE_WAIT;
  if (next_click) wait = std::max(SHORTEST_WAIT, std::min(IDLE_WAIT, *next_click - now_seconds()));
  stop_event.wait_seconds(wait);
}

bool RandomClicker::Loop::start_session(const ClickerSettings& settings) {
  // Windows would drop every key and click without a word: the run ends before any input.
  if (auto refusal = elevated_game_refusal()) {
    monitoring.clear();
    events.put({UiEventKind::run_refused, *refusal});
    end_session();
    return false;
  }
  session_active = true;
  session_run = monitoring.times_set();
  session_label = utc_timestamp(std::chrono::system_clock::now());
  if (!verifies(settings)) return true;
  if (auto error = craft_goal_error(settings.targets, settings.affix_filter)) {
    stop_run({UiEventKind::verification_failed, *error + " " + NO_CURRENCY_USED_SUFFIX});
    return false;
  }
  std::string text;
  try {
    text = copy_hovered_item_text();
  } catch (const InputError&) {
    // The copy keys could not be sent, so nothing is known about the item: this is a failed
    // start read, and the run stops before any click.
    text.clear();
  }
  last_verified_text = text;
  if (is_item_text(text)) return true;
  // The start read clears `monitoring` only (no click was sent, so nothing else changed).
  monitoring.clear();
  release_all_inputs();
  events.put({UiEventKind::verification_failed, START_READ_FAILED_MESSAGE});
  end_session();
  return false;
}

bool RandomClicker::Loop::click(const ClickerSettings& settings) {
  // Targets may have changed since the start read: never click for a goal that cannot be
  // tested.
  if (verifies(settings)) {
    if (auto error = craft_goal_error(settings.targets, settings.affix_filter)) {
      stop_run({UiEventKind::verification_failed, *error + " " + NO_FURTHER_CLICK_SUFFIX});
      return false;
    }
  }
  // Nothing is sent without testing the flags and the window immediately before it.
  if (may_click()) {
    bool clicked = false;
    try {
      send_left_click();
      clicked = true;
    } catch (const InputError& error) {
      // A click the system took only half of may have left the button down.
      release_left_button();
      report_input_error(error);
    }
    if (clicked) {
      error_reported = false;
      // With verification the attempt counts once a read shows the new roll.
      if (!verifies(settings)) events.put({UiEventKind::craft_attempt, settings.currency});
      if (verifies(settings) && !verify_click(settings)) return false;
    }
  }
  if (monitoring.is_set()) {
    next_click = now_seconds() + draw_delay(settings);
  } else {
    next_click.reset();
  }
  return true;
}

bool RandomClicker::Loop::verify_click(const ClickerSettings& settings) {
  // The copy keys must not be combined with Shift.
  if (shift_held) {
    release_shift_key();
    shift_held = false;
  }
  stop_event.wait_seconds(READ_SETTLE_WAIT);

  std::optional<std::string> accepted;
  for (int read = 0; read < MAX_READS; ++read) {
    // F2 during the verification: no further copy, and nothing posted, since the stop has
    // already said why the run ended.
    if (!same_run()) {
      end_session();
      return false;
    }
    std::string text;
    try {
      text = copy_hovered_item_text();
    } catch (const InputError& error) {
      // A read whose keys could not be sent proves nothing: it counts as a read that showed
      // no new roll, so a click is never followed by another without a confirmed read.
      report_input_error(error);
      text.clear();
    }
    if (is_item_text(text) && text != last_verified_text) {
      accepted = std::move(text);
      break;
    }
    stop_event.wait_seconds(REREAD_WAIT);
  }

  if (!same_run()) {
    end_session();
    return false;
  }
  if (!accepted) {
    stop_run({UiEventKind::verification_failed, ROLL_NOT_CONFIRMED_MESSAGE});
    return false;
  }

  last_verified_text = *accepted;
  events.put({UiEventKind::craft_attempt, settings.currency});
  events.put({UiEventKind::clipboard_check, {}});

  CraftGoalEvaluation goal =
      evaluate_craft_goal(last_verified_text, settings.targets, settings.match_rule,
                          settings.required_count, settings.affix_filter);
  if (goal.invalid_target_error) {
    stop_run({UiEventKind::verification_failed,
              *goal.invalid_target_error + " " + NO_FURTHER_CLICK_SUFFIX});
    return false;
  }
  if (roll_sink) {
    roll_sink({std::chrono::system_clock::now(), session_label, settings.currency,
               last_verified_text, goal.met(),
               craft_goal_key(settings.targets, settings.match_rule, settings.required_count,
                              settings.affix_filter)});
  }
  if (goal.met()) {
    monitoring.clear();
    release_all_inputs();
    play_ding();
    events.put({UiEventKind::target_found, *goal.stop_text});
    next_click.reset();
    end_session();
    return false;
  }
  return true;
}

void RandomClicker::Loop::stop_run(UiEvent event) {
  monitoring.clear();
  release_all_inputs();
  shift_held = false;  // released with everything else
  events.put(std::move(event));
  next_click.reset();
  end_session();
}

void RandomClicker::Loop::end_session() {
  // The loop's own stops end the session at once rather than on the next pass, so that a run
  // started again immediately still makes its own start read.
  session_active = false;
  last_verified_text.clear();
}

void RandomClicker::Loop::report_input_error(const InputError& error) {
  if (error_reported) return;
  error_reported = true;
  events.put({UiEventKind::auto_click_error, error.what()});
}

double RandomClicker::Loop::draw_delay(const ClickerSettings& settings) {
  double low = std::min(settings.low, settings.high);
  double high = std::max(settings.low, settings.high);
  if (!(high > low)) return low;
  return std::uniform_real_distribution<double>(low, high)(random);
}

RandomClicker::RandomClicker(Flag& monitoring, Flag& stop_event, SettingsProvider settings_provider,
                             UiEventQueue& events)
    : loop_(std::make_shared<Loop>(monitoring, stop_event, std::move(settings_provider), events)) {}

void RandomClicker::set_roll_sink(RollSink sink) { loop_->roll_sink = std::move(sink); }

RandomClicker::~RandomClicker() {
  if (!thread_.joinable()) return;
  if (loop_->finished.is_set()) {
    thread_.join();
  } else {
    // Still running (stop_event not set, or a verification still under way): it ends on its
    // own and keeps the loop state alive through its own reference.
    thread_.detach();
  }
}

void RandomClicker::start() {
  if (started_) return;
  started_ = true;
  thread_ = std::thread([loop = loop_] { loop->run(); });
}

bool RandomClicker::join(double timeout_seconds) {
  if (!started_) return true;
  bool ended = loop_->finished.wait_seconds(timeout_seconds);
  if (ended && thread_.joinable()) thread_.join();
  return ended;
}

}  // namespace halvorn
