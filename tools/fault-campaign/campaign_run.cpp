#include "tools/fault-campaign/campaign_run.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

#include "run/input_guard.h"
#include "platform/platform.h"
#include "sandbox/qt/sandbox_environment.h"

namespace halvorn {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {




std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

CraftTarget life_target(double minimum) {
  CraftTarget target;
  target.set_id("life");
  target.set_text("# to maximum Life");
  target.set_category("Life");
  target.set_source("explicit");
  target.set_generation("prefix");
  target.set_state("Any");
  target.set_min_value(minimum);
  return target;
}


}  // namespace

const char* fault_name(Fault fault) {
  static const char* names[FAULT_KINDS + 1] = {"focus loss",
                                           "game window closed",
                                           "busy clipboard",
                                           "empty clipboard",
                                           "input refused",
                                           "input partly taken",
                                           "F2 during verification",
                                           "F2 twice",
                                           "modal box",
                                           "no-op clicks",
                                           "late copy",
                                           "settings folder read-only",
                                           "second instance",
                                           "unreadable settings at start"};
  return names[static_cast<int>(fault)];
}

double percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

CampaignRun::CampaignRun(std::uint64_t seed, const fs::path& data) : seed_(seed), random_(seed) {
  folder_ = fs::temp_directory_path() /
            ("halvorn-campaign-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  SandboxSceneOptions options;
  options.seed = seed;
  options.data_dir = data;
  options.clock = clock_;
  scene_ = make_default_scene(options);
  backend_ = std::make_unique<SandboxPlatformBackend>(*scene_.desktop);
  install_platform_backend(backend_.get());
  board_ = std::make_unique<SandboxHotkeyBoard>(*scene_.desktop);
}

CampaignRun::~CampaignRun() {
  if (app_) {
    app_->close();
    app_.reset();
  }
  delete root_.data();
  instance_.reset();
  install_platform_backend(nullptr);
  std::error_code ignored;
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(folder_, ignored);
}

bool CampaignRun::pump_until(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (condition()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return condition();
}

void CampaignRun::pump_for(std::chrono::milliseconds duration) {
  pump_until([] { return false; }, duration);
}

int CampaignRun::random_between(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_);
}

int CampaignRun::clicks() const {
  int n = 0;
  for (const auto& event : scene_.desktop->events()) {
    n += event.event.kind == InputEventKind::left_down ? 1 : 0;
  }
  return n;
}

bool CampaignRun::nothing_held() const {
  return scene_.desktop->keys_down().empty() && !scene_.desktop->left_button_down();
}

bool CampaignRun::monitoring() const { return app_->run.monitoring.is_set(); }

void CampaignRun::violation(Outcome& outcome, const std::string& what) {
  outcome.violations.push_back("seed " + std::to_string(seed_) + ": " + what +
                               " (faults: " + faults_text_ + "; status \"" +
                               (app_ ? app_->run.status_var.get() : std::string("-")) + "\")");
}

void CampaignRun::start_program() {
  instance_ = std::make_unique<SingleInstance>(folder_);
  instance_->on_show_request([this] {
    ++show_requests_;
    scene_.desktop->bring_to_front(scene_.halvorn_window);  // the window comes to the front
  });
  root_ = new QMainWindow;
  app_ = std::make_unique<Controller>(
      *root_, sandbox_app_environment(AppPaths::under(folder_), dialogs_, *board_));
  app_->vars.auto_click_var.set(true);
  app_->vars.auto_click_min_var.set_number(0.05);
  app_->vars.auto_click_max_var.set_number(0.08);
  app_->vars.currency_var.set("Chaos Orb");
  // Mostly a goal that is never met, so the faults meet a run under way.
  const double minimum = random_between(0, 3) == 0 ? 60 : 100000;
  app_->targets.replace_all({life_target(minimum)}, /*follow_up=*/true);
  pump_until([&] { return board_->hotkey_registered(GUARD_MOD_SHIFT, VK_F2_KEY); }, 10s);
  pump_for(60ms);  // a tick takes the values
}

// A stop that the fault causes must come, and soon.
void CampaignRun::expect_stop(Clock::time_point since, double since_virtual, Outcome& outcome) {
  if (!pump_until([&] { return !monitoring(); }, 5s)) {
    violation(outcome, "the run did not stop");
    return;
  }
  outcome.stops.push_back(
      {std::chrono::duration<double, std::milli>(Clock::now() - since).count(),
       clock_->now_ms() - since_virtual});
}

// The player presses F2 until nothing runs. A run can stop by itself between the look and the
// press; the press then rightly starts a new run (the guard starts one only when it finds none
// running), which the next press stops. A run that starts without such a press is a violation.
void CampaignRun::stop_as_the_player(Outcome& outcome) {
  constexpr auto settle = std::chrono::milliseconds(3 * UI_TICK_MS);  // a pending start goes through
  Flag& running = app_->run.monitoring;
  pump_for(settle);
  for (int press = 0; monitoring(); ++press) {
    if (press == 3) {
      violation(outcome, "the run did not stop for three presses of F2");
      return;
    }
    const std::uint64_t starts = running.times_set();
    const std::size_t stops = outcome.stops.size();
    auto pressed = Clock::now();
    double pressed_virtual = clock_->now_ms();
    board_->press(VK_F2_KEY);
    expect_stop(pressed, pressed_virtual, outcome);
    pump_for(settle);
    if (running.times_set() == starts) continue;
    if (running.times_set() != starts + 1) {
      violation(outcome, "more than one run started after one press of F2");
      return;
    }
    outcome.stops.resize(stops);  // the press met no run: it stopped nothing
  }
}

void CampaignRun::inject(Fault fault, Outcome& outcome) {
  ++outcome.faults;
  if (!faults_text_.empty()) faults_text_ += ", ";
  faults_text_ += fault_name(fault);
  SandboxDesktop& desktop = *scene_.desktop;
  const int game = scene_.game_window;
  switch (fault) {
    case Fault::focus_loss: {
      int other = desktop.add_window("Untitled - Notepad", "notepad.exe");
      desktop.bring_to_front(other);
      pump_for(std::chrono::milliseconds(random_between(50, 300)));
      desktop.bring_to_front(game);
      break;
    }
    case Fault::game_closed:
      desktop.set_window_title(game, "");
      desktop.set_process_openable(game, false);
      desktop.clear_foreground();
      pump_for(std::chrono::milliseconds(random_between(50, 300)));
      break;
    case Fault::clipboard_busy:
      desktop.make_clipboard_busy(random_between(1, 200));
      break;
    case Fault::clipboard_empty: {
      auto area = desktop.with_game(
          [&](SandboxGame& g) { return g.item_cells()[scene_.empty_item_cell].area; });
      desktop.place_pointer(area.center());
      break;
    }
    case Fault::input_refused:
    case Fault::input_partial: {
      SandboxFaults faults = desktop.faults();
      if (fault == Fault::input_refused)
        faults.refuse_input = true;
      else
        faults.insert_at_most = 1;
      desktop.set_faults(faults);
      pump_for(std::chrono::milliseconds(random_between(50, 300)));
      desktop.set_faults(SandboxFaults{});
      break;
    }
    case Fault::f2_during_verification: {
      // Right after a click, while its read is under way.
      int before = clicks();
      pump_until([&] { return clicks() > before || !monitoring(); }, 2s);
      if (!monitoring()) break;  // it stopped by itself: F2 now would start a run
      auto pressed = Clock::now();
      double pressed_virtual = clock_->now_ms();
      board_->press(VK_F2_KEY);
      expect_stop(pressed, pressed_virtual, outcome);
      break;
    }
    case Fault::f2_twice: {
      board_->press(VK_F2_KEY);
      std::this_thread::sleep_for(std::chrono::milliseconds(random_between(0, 30)));
      board_->press(VK_F2_KEY);
      // The first press stops the run on the guard's thread; the second starts a new one
      // through the UI thread's tick, which the pumping here lets happen.
      pump_for(200ms);
      break;
    }
    case Fault::modal_box: {
      // The UI thread is held, as by a modal box; F2 must still stop the run at once.
      std::this_thread::sleep_for(std::chrono::milliseconds(random_between(20, 200)));
      bool was_running = monitoring();
      auto pressed = Clock::now();
      double pressed_virtual = clock_->now_ms();
      board_->press(VK_F2_KEY);
      while (monitoring() && Clock::now() - pressed < 2s) std::this_thread::sleep_for(1ms);
      if (was_running && monitoring())
        violation(outcome, "F2 did not stop the run under a modal box");
      if (was_running) {
        outcome.stops.push_back(
            {std::chrono::duration<double, std::milli>(Clock::now() - pressed).count(),
             clock_->now_ms() - pressed_virtual});
      }
      int then = clicks();
      std::this_thread::sleep_for(200ms);
      if (was_running && clicks() != then) violation(outcome, "a click after F2 under a modal box");
      break;
    }
    case Fault::no_op_clicks:
      desktop.with_game([](SandboxGame& g) {
        g.set_cursor_currency(g.currency_cell_named("Orb of Transmutation"));
      });
      break;
    case Fault::late_copy:
      desktop.with_game([&](SandboxGame& g) {
        g.options().copy_delay = std::chrono::milliseconds(random_between(200, 5000));
      });
      break;
    case Fault::second_instance:
      start_second_instance(outcome);
      break;
    case Fault::settings_unreadable_at_start: {
      // Before the program starts: the file an older version's crash cut short.
      unreadable_settings_ = "{\n  \"interval_ms\": 40,\n  \"hold_sh";
      std::ofstream(folder_ / "settings.json", std::ios::binary) << unreadable_settings_;
      break;
    }
    case Fault::settings_read_only: {
      // The folder refuses new files, then a save is asked for. A folder also sits under the
      // old fixed temporary name, which a save must leave alone. Root writes into the folder
      // anyway: then the file must only stay whole.
      const std::string before = file_text(folder_ / "settings.json");
      std::error_code ignored;
      fs::create_directory(folder_ / "settings.json.tmp", ignored);
      fs::permissions(folder_,
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove, ignored);
      if (folder_refuses_new_files()) {
        if (!settings_faulted_) settings_at_fault_ = before;
        settings_faulted_ = true;
      }
      app_->vars.hold_shift_var.set(!app_->vars.hold_shift_var.get());
      app_->targets.replace_all({life_target(100000)}, /*follow_up=*/true);
      pump_for(50ms);
      break;
    }
  }
}

// A second start of the program in the same folder, as its start-up runs it: it must find the
// folder's instance, ask it to show its window and end there, before it could touch the settings
// or register a hotkey. The first one's window then comes to the front over the game, so the run
// must not click until the player brings the game back.
void CampaignRun::start_second_instance(Outcome& outcome) {
  const std::string settings_before = file_text(folder_ / "settings.json");
  const int requests_before = show_requests_;
  {
    SingleInstance second(folder_);
    if (second.first()) {
      violation(outcome, "a second start in the folder became a second instance");
      return;
    }
    if (!second.ask_first_to_show()) {
      violation(outcome, "the second start could not reach the first one");
      return;
    }
  }
  if (file_text(folder_ / "settings.json") != settings_before) {
    violation(outcome, "the second start touched the settings file");
  }
  if (!pump_until([&] { return show_requests_ > requests_before; }, 2s)) {
    violation(outcome, "the first instance did not show its window for the second start");
  }
  pump_for(std::chrono::milliseconds(random_between(50, 300)));
  scene_.desktop->bring_to_front(scene_.game_window);  // the player goes back to the game
}

// The file cut short at start is kept, byte for byte, under a name of its own, and the player
// was told.
void CampaignRun::check_unreadable_file_kept(Outcome& outcome) {
  int kept = 0;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder_, ignored)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("settings.unreadable-")) continue;
    ++kept;
    if (file_text(entry.path()) != unreadable_settings_) {
      violation(outcome, "the unreadable settings file was not kept unchanged: " + name);
    }
  }
  if (kept != 1) violation(outcome, "the unreadable settings file was not moved aside once");
  if (dialogs_.count("Settings file") != 1) {
    violation(outcome, "the player was not told that the settings file could not be read");
  }
}

bool CampaignRun::folder_refuses_new_files() const {
  const fs::path probe = folder_ / "campaign-probe";
  std::FILE* file = std::fopen(probe.string().c_str(), "wb");
  if (!file) return true;
  std::fclose(file);
  std::error_code ignored;
  fs::remove(probe, ignored);
  return false;
}

std::optional<StopTime> CampaignRun::start_and_stop(Fault fault) {
  if (!stop_runs_ready_) {
    // A goal that is never met, so only the fault stops the run.
    app_->targets.replace_all({life_target(100000)}, /*follow_up=*/true);
    // A full stack of Chaos Orbs on the cursor, so no run ends for want of currency.
    scene_.desktop->with_game([](SandboxGame& game) {
      auto cell = game.currency_cell_named("Chaos Orb");
      if (cell) game.currency_cells()[*cell].count = 5000;
      game.set_cursor_currency(cell);
    });
    pump_for(60ms);  // a tick takes the values
    stop_runs_ready_ = true;
  }
  if (!monitoring()) board_->press(VK_F2_KEY);
  if (!pump_until([&] { return monitoring(); }, 5s)) return std::nullopt;
  pump_for(std::chrono::milliseconds(random_between(20, 120)));
  Outcome outcome;
  inject(fault, outcome);
  if (outcome.stops.empty() || !outcome.violations.empty()) return std::nullopt;
  return outcome.stops.back();
}

Outcome CampaignRun::run() {
  Outcome outcome;
  const bool unreadable_at_start = random_between(0, 7) == 0;
  if (unreadable_at_start) inject(Fault::settings_unreadable_at_start, outcome);
  start_program();
  if (!instance_->first()) violation(outcome, "the run's program is not its folder's instance");
  if (unreadable_at_start) {
    pump_for(std::chrono::milliseconds(3 * UI_TICK_MS));  // the start-up warnings are shown
    check_unreadable_file_kept(outcome);
  }
  board_->press(VK_F2_KEY);
  if (!pump_until([&] { return monitoring(); }, 5s)) {
    violation(outcome, "F2 did not start a run");
    return outcome;
  }
  const int fault_count = random_between(1, 3);
  for (int i = 0; i < fault_count; ++i) {
    pump_for(std::chrono::milliseconds(random_between(0, 250)));
    inject(static_cast<Fault>(random_between(0, FAULT_KINDS - 1)), outcome);
  }
  pump_for(std::chrono::milliseconds(random_between(100, 300)));

  stop_as_the_player(outcome);
  const int at_stop = clicks();
  pump_for(250ms);
  if (clicks() != at_stop) violation(outcome, "a click after the run stopped");
  if (!nothing_held()) violation(outcome, "a key or button left down after the stop");

  const std::string status = app_->run.status_var.get();
  if (status.empty() || status == "STOPPED" || status.starts_with("MONITORING") ||
      status == "TARGET DETECTED") {
    violation(outcome, "the status line does not say why the run stopped");
  }

  // Every click reached the game with the game in front.
  for (const auto& event : scene_.desktop->events()) {
    if (event.event.kind != InputEventKind::left_down) continue;
    if (event.foreground_window != scene_.game_window || !event.reached_game) {
      violation(outcome, "a click went to another window");
      break;
    }
  }

  app_->close();  // saves the settings
  app_.reset();
  const std::string settings = file_text(folder_ / "settings.json");
  if (settings_faulted_) {
    if (settings != settings_at_fault_) {
      violation(outcome, "the settings file changed while its folder refused writes");
    }
  } else {
    auto parsed = SettingsJson::parse(settings, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      violation(outcome, "the settings file is not a whole file");
    }
  }
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder_, ignored)) {
    const std::string name = entry.path().filename().string();
    const bool temporary = name.ends_with(".tmp") || name.ends_with(".halvorn-tmp");
    if (temporary && !entry.is_directory(ignored)) {
      violation(outcome, "a partial file was left: " + name);
    }
  }
  return outcome;
}

}  // namespace halvorn
