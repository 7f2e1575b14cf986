#pragma once
// What the game window draws, copied from the simulated desktop in one go (under its lock), so
// painting never holds the desktop while the clicker drives it.

#include <optional>
#include <string>
#include <vector>

#include "sandbox/sandbox_desktop.h"

namespace halvorn {

struct GameView {
  std::vector<SandboxItemCell> items;
  std::vector<SandboxCurrencyCell> currency;
  std::optional<std::size_t> cursor_cell;  // the stack whose currency is on the cursor
  std::optional<CraftItem> held_item;
  ScreenPoint pointer;
  bool shift_down = false;
  bool game_in_front = false;
  int front_window = 0;  // the simulated desktop's window in front; 0: none
  std::size_t applications = 0;
  std::optional<SandboxApplication> last_application;
  // The applications after the first `known_applications` of take_game_view, in order.
  std::vector<SandboxApplication> recent_applications;

  std::optional<std::size_t> hovered_item() const;
  // Whether anything the window shows differs from `other`.
  bool differs_from(const GameView& other) const;
};

GameView take_game_view(SandboxDesktop& desktop, std::size_t known_applications = 0);

// What changed from `before` to `after`, one line per change, as the practice log prints it
// ("Chaos Orb applied to cell 0,0 (199 left)", "Shift released").
std::vector<std::string> game_changes(const GameView& before, const GameView& after);

// The file of a currency's icon: "Chaos Orb" -> "chaos-orb.png".
std::string currency_icon_file(const std::string& name);

}  // namespace halvorn
