#include "sandbox/game_window/game_view.h"

#include <algorithm>
#include <cctype>

namespace halvorn {

std::optional<std::size_t> GameView::hovered_item() const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].item && items[i].area.contains(pointer)) return i;
  }
  return std::nullopt;
}

bool GameView::differs_from(const GameView& other) const {
  if (applications != other.applications || !(pointer == other.pointer) ||
      cursor_cell != other.cursor_cell || held_item.has_value() != other.held_item.has_value() ||
      shift_down != other.shift_down || front_window != other.front_window ||
      items.size() != other.items.size() || currency.size() != other.currency.size()) {
    return true;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].item.has_value() != other.items[i].item.has_value()) return true;
  }
  for (std::size_t i = 0; i < currency.size(); ++i) {
    if (currency[i].count != other.currency[i].count) return true;
  }
  return false;
}

GameView take_game_view(SandboxDesktop& desktop, std::size_t known_applications) {
  GameView view;
  view.pointer = desktop.pointer();
  view.shift_down = desktop.key_down(VK_SHIFT_KEY);
  view.front_window = desktop.foreground_window_id();
  view.game_in_front = view.front_window == desktop.game_window_id();
  desktop.with_game([&view, known_applications](SandboxGame& game) {
    view.items = game.item_cells();
    view.currency = game.currency_cells();
    view.cursor_cell = game.cursor_cell();
    view.held_item = game.held_item();
    view.applications = game.applications().size();
    const auto& applications = game.applications();
    if (!applications.empty()) view.last_application = applications.back();
    for (std::size_t i = std::min(known_applications, applications.size()); i < applications.size();
         ++i) {
      view.recent_applications.push_back(applications[i]);
    }
  });
  return view;
}

std::vector<std::string> game_changes(const GameView& before, const GameView& after) {
  std::vector<std::string> lines;
  for (const auto& application : after.recent_applications) {
    const auto& cell = after.items[application.item_cell].area;
    const std::string where =
        "cell " + std::to_string((cell.x - after.items[0].area.x) / std::max(1, cell.width)) + "," +
        std::to_string((cell.y - after.items[0].area.y) / std::max(1, cell.height));
    std::string left;
    if (auto stack = std::find_if(
            after.currency.begin(), after.currency.end(),
            [&](const SandboxCurrencyCell& c) { return c.name == application.currency; });
        stack != after.currency.end()) {
      left = " (" + std::to_string(stack->count) + " left)";
    }
    lines.push_back(application.applied ? application.currency + " applied to " + where + left
                                        : application.currency + " not applied to " + where + ": " +
                                              application.reason);
  }
  if (before.cursor_cell != after.cursor_cell) {
    if (after.cursor_cell && *after.cursor_cell < after.currency.size()) {
      const auto& stack = after.currency[*after.cursor_cell];
      lines.push_back("on the cursor: " + stack.name + " (" + std::to_string(stack.count) + ")");
    } else {
      lines.push_back("nothing on the cursor");
    }
  }
  if (before.shift_down != after.shift_down)
    lines.push_back(after.shift_down ? "Shift held" : "Shift released");
  return lines;
}

std::string currency_icon_file(const std::string& name) {
  std::string file;
  for (char c : name) {
    file += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return file + ".png";
}

}  // namespace halvorn
