#pragma once
// The simulated game window's contents and how the game answers input: an inventory of item
// cells and a stash of currency cells at screen positions, the currency or item on the cursor,
// currency applied by clicks, and the copy shortcuts. Not thread-safe by itself; the desktop
// that owns it guards every access with its lock.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crafting_engine/craft_item.h"
#include "crafting_engine/crafting_rules.h"
#include "platform/platform_backend.h"

namespace halvorn {

struct SandboxRect {
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
  bool contains(ScreenPoint point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  ScreenPoint center() const { return {x + width / 2, y + height / 2}; }
};

struct SandboxItemCell {
  SandboxRect area;
  std::optional<CraftItem> item;
};

struct SandboxCurrencyCell {
  SandboxRect area;
  std::string name;
  int count = 0;
};

// One left click of a currency on an item, as the game handled it.
struct SandboxApplication {
  std::string currency;
  std::size_t item_cell = 0;
  bool applied = false;
  std::string reason;  // why the item refused it
};

struct SandboxGameOptions {
  // The game answers a copy shortcut this long after C goes down (it answers asynchronously).
  std::chrono::milliseconds copy_delay{15};
  ItemTextStyle text_style;
};

class SandboxGame {
 public:
  SandboxGame(std::shared_ptr<const CraftingRules> rules, std::uint64_t seed,
              SandboxGameOptions options = {});

  const CraftingRules& rules() const { return *rules_; }
  CraftRng& rng() { return rng_; }
  SandboxGameOptions& options() { return options_; }
  const SandboxGameOptions& options() const { return options_; }

  // ---- the scene ------------------------------------------------------------------------
  std::size_t add_item_cell(SandboxRect area, std::optional<CraftItem> item = std::nullopt);
  std::size_t add_currency_cell(SandboxRect area, std::string name, int count);
  std::vector<SandboxItemCell>& item_cells() { return item_cells_; }
  const std::vector<SandboxItemCell>& item_cells() const { return item_cells_; }
  std::vector<SandboxCurrencyCell>& currency_cells() { return currency_cells_; }
  const std::vector<SandboxCurrencyCell>& currency_cells() const { return currency_cells_; }
  std::optional<std::size_t> currency_cell_named(std::string_view name) const;
  std::optional<std::size_t> item_cell_at(ScreenPoint point) const;
  std::optional<std::size_t> currency_cell_at(ScreenPoint point) const;

  // The currency on the cursor (its name), and the stash cell its units come from.
  std::optional<std::string> cursor_currency() const;
  std::optional<std::size_t> cursor_cell() const { return cursor_cell_; }
  void set_cursor_currency(std::optional<std::size_t> currency_cell) {
    cursor_cell_ = currency_cell;
  }
  const std::optional<CraftItem>& held_item() const { return held_item_; }
  const std::vector<SandboxApplication>& applications() const { return applications_; }

  // ---- input ----------------------------------------------------------------------------
  // What the game does with one event that reached its window, the keys down as they are after
  // the event. Returns the text a copy shortcut puts on the clipboard, if any.
  std::optional<std::string> on_input(InputEventKind kind, std::uint16_t virtual_key,
                                      ScreenPoint pointer, const std::set<std::uint16_t>& keys);

  // The text the game copies for what is under the pointer: an item's advanced or plain text,
  // a currency stack's text, nothing over empty space.
  std::optional<std::string> copy_text_at(ScreenPoint point, bool advanced) const;

 private:
  void left_press(ScreenPoint pointer, bool shift_held);
  void right_press(ScreenPoint pointer);

  std::shared_ptr<const CraftingRules> rules_;
  CraftRng rng_;
  SandboxGameOptions options_;
  std::vector<SandboxItemCell> item_cells_;
  std::vector<SandboxCurrencyCell> currency_cells_;
  std::optional<std::size_t> cursor_cell_;
  std::optional<CraftItem> held_item_;
  std::vector<SandboxApplication> applications_;
};

// The clipboard text of a currency stack, as the game gives it.
std::string currency_stack_text(std::string_view name, int count, const ItemTextStyle& style);

}  // namespace halvorn
