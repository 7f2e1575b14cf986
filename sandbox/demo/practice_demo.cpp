#include "sandbox/demo/practice_demo.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/controller.h"
#include "common/text.h"

namespace halvorn {
namespace {

std::string item_name(const CraftItem& item) {
  std::string name;
  for (const auto& line : item.name_lines()) name += (name.empty() ? "" : ", ") + line;
  return name + " (" + item.rarity + ")";
}

std::string number_text(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

PracticeDemo::PracticeDemo(Controller& app, SandboxScene& scene, SandboxHotkeyBoard& keyboard,
                           QWidget& game_window, QMainWindow& main_window,
                           const PracticeOptions& options, std::ostream& out, std::ostream& err)
    : app_(app),
      scene_(scene),
      keyboard_(keyboard),
      game_window_(game_window),
      main_window_(main_window),
      options_(options),
      out_(out),
      err_(err) {}

bool PracticeDemo::pump_until(const std::function<bool()>& condition, double timeout_seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(timeout_seconds * 1000));
  while (std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

// A pause a watcher can follow; the fast demo still lets the program's tick run once.
void PracticeDemo::pause(double seconds) {
  pump_until([] { return false; }, options_.fast ? 0.1 : seconds);
}

void PracticeDemo::step(const std::string& text) {
  out_ << ++step_number_ << ". " << text << std::endl;
}

int PracticeDemo::bad_option(const std::string& text) {
  err_ << "halvorn-sandbox: " << text << std::endl;
  return DEMO_BAD_OPTIONS;
}

// The hand glides to the point, so the pointer's path can be watched.
void PracticeDemo::move_pointer_to(ScreenPoint target) {
  SandboxDesktop& desktop = *scene_.desktop;
  const ScreenPoint start = desktop.pointer();
  const int steps = options_.fast ? 1 : 24;
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    desktop.place_pointer({start.x + static_cast<int>(std::lround((target.x - start.x) * t)),
                           start.y + static_cast<int>(std::lround((target.y - start.y) * t))});
    if (!options_.fast) pump_until([] { return false; }, 0.02);
  }
  QApplication::processEvents();
}

void PracticeDemo::bring_game_to_front() {
  game_window_.raise();
  game_window_.activateWindow();
  // The window system may take its time or refuse (no window manager); the simulated desktop
  // follows the demo's hand at once.
  scene_.desktop->bring_to_front(scene_.game_window);
}

void PracticeDemo::screenshot(const std::string& name) {
  if (!options_.screenshots) return;
  QApplication::processEvents();
  const QPixmap game = game_window_.grab();
  const QPixmap halvorn = main_window_.grab();
  const int gap = 16;
  QPixmap both(game.width() + halvorn.width() + gap * 3,
               std::max(game.height(), halvorn.height()) + gap * 2);
  both.fill(QColor(0x10, 0x10, 0x12));
  QPainter painter(&both);
  painter.drawPixmap(gap, gap, game);
  painter.drawPixmap(game.width() + gap * 2, gap, halvorn);
  painter.end();
  QDir().mkpath(QString::fromStdString(options_.screenshots->string()));
  const std::filesystem::path file = *options_.screenshots / (name + ".png");
  if (both.save(QString::fromStdString(file.string()))) {
    out_ << "   saved " << file.string() << std::endl;
  } else {
    err_ << "halvorn-sandbox: could not save " << file.string() << std::endl;
  }
}

int PracticeDemo::run() {
  SandboxDesktop& desktop = *scene_.desktop;
  const auto [column, row] = options_.cell.value_or(std::pair<int, int>{0, 0});
  if (column >= SANDBOX_INVENTORY_COLUMNS || row >= SANDBOX_INVENTORY_ROWS)
    return bad_option("--cell " + std::to_string(column) + "," + std::to_string(row) +
                      " is outside the inventory (12 columns, 5 rows)");
  const std::size_t cell = inventory_index(column, row);
  struct Found {
    std::optional<CraftItem> item;
    SandboxRect item_area;
    std::optional<std::size_t> stack;
    SandboxRect stack_area;
    int count = 0;
  };
  const Found found = desktop.with_game([&](SandboxGame& game) {
    Found result;
    result.item = game.item_cells()[cell].item;
    result.item_area = game.item_cells()[cell].area;
    result.stack = game.currency_cell_named(options_.currency);
    if (result.stack) {
      result.stack_area = game.currency_cells()[*result.stack].area;
      result.count = game.currency_cells()[*result.stack].count;
    }
    return result;
  });
  if (!found.item)
    return bad_option("--cell " + std::to_string(column) + "," + std::to_string(row) +
                      ": the cell holds no item");
  if (!found.stack)
    return bad_option("--currency: the scene's stash has no \"" + options_.currency + "\"");

  // Halvorn's start-up timers place its window first.
  pump_until([] { return false; }, options_.fast ? 0.6 : 1.2);
  bring_game_to_front();
  step("Hover " + item_name(*found.item) + " in inventory cell " + std::to_string(column) + "," +
       std::to_string(row) + ".");
  move_pointer_to(found.item_area.center());
  pause(0.6);

  step("Press F7: Halvorn captures the hovered item.");
  const std::string before = app_.capture.captured_item_var.get();
  keyboard_.press(VK_F7_KEY);
  if (!pump_until([&] { return app_.capture.captured_snapshot().has_value(); }, 10)) {
    err_ << "halvorn-sandbox: the capture did not arrive" << std::endl;
    out_ << app_.run.status_var.get() << std::endl;
    return DEMO_STOPPED_OTHERWISE;
  }
  pause(0.3);
  out_ << "   Halvorn shows: " << app_.capture.captured_item_var.get() << std::endl;
  (void)before;

  const std::string target_text = options_.target.value_or(DEFAULT_DEMO_TARGET);
  app_.library.catalog_search_var.set(target_text);
  app_.library.search_catalog();
  const auto& results = app_.library.catalog_results();
  std::optional<std::size_t> row_index;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i]->text == target_text) {
      row_index = i;
      break;
    }
  }
  if (!row_index) {
    const auto& all = app_.data.catalog.records();
    const bool exists = std::any_of(all.begin(), all.end(),
                                    [&](const ModifierRecord& r) { return r.text == target_text; });
    return bad_option("--target \"" + target_text + "\" " +
                      (exists ? "cannot roll on " + item_name(*found.item)
                              : std::string("names no record of the modifier library")));
  }
  app_.library.show_catalog_details(row_index);
  const ModifierRecord& record = *results[*row_index];
  if (!options_.target && !options_.min_value && !options_.max_value)
    options_.min_value = DEFAULT_DEMO_MINIMUM;
  std::string limits;
  if (options_.min_value) limits += ", at least " + number_text(*options_.min_value);
  if (options_.max_value) limits += ", at most " + number_text(*options_.max_value);
  step("Add the target \"" + record.text + "\" from the library (state " + options_.state + limits +
       ").");
  // The demo's goal is this one target alone.
  app_.targets.replace_all({});
  app_.targets.add_catalog_target(record, options_.state,
                                  TargetLimits{options_.min_value, options_.max_value});
  app_.vars.auto_click_var.set(true);
  app_.auto_click_toggle_changed();
  app_.vars.currency_var.set(options_.currency);
  if (options_.fast) {
    app_.vars.auto_click_min_var.set_number(0.1);
    app_.vars.auto_click_max_var.set_number(0.1);
  }
  pause(0.8);
  screenshot("1-capture");

  step("Right-click the " + options_.currency + " stack (" + std::to_string(found.count) +
       ") to pick it up.");
  move_pointer_to(found.stack_area.center());
  pause(0.4);
  bring_game_to_front();
  const InputEvent right_down{InputEventKind::right_down, 0, 0};
  const InputEvent right_up{InputEventKind::right_up, 0, 0};
  desktop.insert_events(std::vector<InputEvent>{right_down, right_up});
  pause(0.4);

  step("Hover the item again and press F2: Halvorn holds Shift and applies " + options_.currency +
       " until the target is found.");
  move_pointer_to(found.item_area.center());
  pause(0.5);
  keyboard_.press(VK_F2_KEY);
  const bool started = pump_until([&] { return app_.run.monitoring.is_set(); }, 5);
  if (started) {
    auto applications = [&] {
      return desktop.with_game([](SandboxGame& game) { return game.applications().size(); });
    };
    pump_until([&] { return applications() >= 3 || !app_.run.monitoring.is_set(); }, 600);
    if (app_.run.monitoring.is_set()) screenshot("2-mid-run");
    pump_until([&] { return !app_.run.monitoring.is_set(); }, 3600);
    const std::size_t clicks = applications();
    step("Halvorn stopped after " + std::to_string(clicks) + " click" + (clicks == 1 ? "" : "s") +
         ".");
  } else {
    step("Halvorn did not start.");
  }
  // The tick writes the status line from the stop's reason.
  pump_until([&] { return app_.run.status_var.get().rfind("STOPPED", 0) == 0; }, 5);
  pause(0.3);
  pump_until([] { return false; }, 0.25);
  screenshot("3-stopped");
  const std::string status = app_.run.status_var.get();
  out_ << status << std::endl;
  return status.rfind(TARGET_FOUND_PREFIX, 0) == 0 ? DEMO_TARGET_FOUND : DEMO_STOPPED_OTHERWISE;
}

}  // namespace halvorn
