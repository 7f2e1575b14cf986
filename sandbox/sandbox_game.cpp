#include "sandbox/sandbox_game.h"

#include <utility>

namespace halvorn {
namespace {

std::string currency_description(std::string_view name) {
  switch (currency_kind(name).action) {
    case CurrencyAction::TRANSMUTE:
      return "Upgrades a normal item to a magic item";
    case CurrencyAction::AUGMENT:
      return "Augments a magic item with a new random modifier";
    case CurrencyAction::REGAL:
      return "Upgrades a magic item to a rare item, adding one modifier";
    case CurrencyAction::EXALT:
      return "Augments a rare item with a new random modifier";
    case CurrencyAction::CHAOS:
      return "Removes a random modifier and augments a rare item with a new random modifier";
    case CurrencyAction::ANNUL:
      return "Removes a random modifier from an item";
    case CurrencyAction::DIVINE:
      return "Randomises the numeric values of modifiers on an item";
    case CurrencyAction::FRACTURE:
      return "Fractures a random modifier on a rare item with at least 4 modifiers, locking it in "
             "place";
    case CurrencyAction::VAAL:
      return "Corrupts an item, modifying it unpredictably";
    case CurrencyAction::BONE:
      return "Desecrates a rare item, adding a random Desecrated modifier";
    case CurrencyAction::UNKNOWN:
      break;
  }
  return "";
}

}  // namespace

std::string currency_stack_text(std::string_view name, int count, const ItemTextStyle& style) {
  const std::string newline = style.crlf ? "\r\n" : "\n";
  std::string text = "Item Class: Stackable Currency" + newline + "Rarity: Currency" + newline +
                     std::string(name) + newline + "--------" + newline +
                     "Stack Size: " + std::to_string(count) + "/20" + newline;
  if (const std::string description = currency_description(name); !description.empty()) {
    text += "--------" + newline + description + newline;
  }
  text += "--------" + newline + "Right click this item then left click an item to apply it." +
          newline + "Shift click to unstack.";
  if (style.trailing_newline) text += newline;
  return text;
}

SandboxGame::SandboxGame(std::shared_ptr<const CraftingRules> rules, std::uint64_t seed,
                         SandboxGameOptions options)
    : rules_(rules ? std::move(rules) : std::make_shared<const CraftingRules>(nullptr)),
      rng_(seed),
      options_(options) {}

std::size_t SandboxGame::add_item_cell(SandboxRect area, std::optional<CraftItem> item) {
  item_cells_.push_back({area, std::move(item)});
  return item_cells_.size() - 1;
}

std::size_t SandboxGame::add_currency_cell(SandboxRect area, std::string name, int count) {
  currency_cells_.push_back({area, std::move(name), count});
  return currency_cells_.size() - 1;
}

std::optional<std::size_t> SandboxGame::currency_cell_named(std::string_view name) const {
  for (std::size_t i = 0; i < currency_cells_.size(); ++i) {
    if (currency_cells_[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> SandboxGame::item_cell_at(ScreenPoint point) const {
  for (std::size_t i = 0; i < item_cells_.size(); ++i) {
    if (item_cells_[i].area.contains(point)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> SandboxGame::currency_cell_at(ScreenPoint point) const {
  for (std::size_t i = 0; i < currency_cells_.size(); ++i) {
    if (currency_cells_[i].area.contains(point)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> SandboxGame::cursor_currency() const {
  if (!cursor_cell_ || *cursor_cell_ >= currency_cells_.size()) return std::nullopt;
  return currency_cells_[*cursor_cell_].name;
}

std::optional<std::string> SandboxGame::copy_text_at(ScreenPoint point, bool advanced) const {
  if (auto cell = item_cell_at(point)) {
    const auto& item = item_cells_[*cell].item;
    if (!item) return std::nullopt;
    return advanced ? advanced_item_text(*item, options_.text_style)
                    : plain_item_text(*item, options_.text_style);
  }
  if (auto cell = currency_cell_at(point)) {
    const auto& stack = currency_cells_[*cell];
    if (stack.count <= 0) return std::nullopt;
    return currency_stack_text(stack.name, stack.count, options_.text_style);
  }
  return std::nullopt;
}

std::optional<std::string> SandboxGame::on_input(InputEventKind kind, std::uint16_t virtual_key,
                                                 ScreenPoint pointer,
                                                 const std::set<std::uint16_t>& keys) {
  const bool shift = keys.count(VK_SHIFT_KEY) != 0;
  switch (kind) {
    case InputEventKind::left_down:
      left_press(pointer, shift);
      return std::nullopt;
    case InputEventKind::right_down:
      right_press(pointer);
      return std::nullopt;
    case InputEventKind::key_down:
      // The game copies when C goes down while Ctrl is held; Alt asks for the advanced text.
      if (virtual_key == VK_C_KEY && keys.count(VK_CONTROL_KEY) != 0) {
        return copy_text_at(pointer, keys.count(VK_MENU_KEY) != 0);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void SandboxGame::left_press(ScreenPoint pointer, bool shift_held) {
  const auto cell_index = item_cell_at(pointer);
  if (!cell_index) return;
  SandboxItemCell& cell = item_cells_[*cell_index];
  if (cursor_cell_) {
    SandboxCurrencyCell& stack = currency_cells_[*cursor_cell_];
    if (!cell.item) return;  // a currency is not dropped into an inventory cell
    SandboxApplication record{stack.name, *cell_index, false, {}};
    if (stack.count <= 0) {
      record.reason = "No units left in the stack.";
      cursor_cell_.reset();
    } else {
      const CurrencyOutcome outcome = rules_->apply_currency(stack.name, *cell.item, rng_);
      record.applied = outcome.applied;
      record.reason = outcome.reason;
      if (outcome.applied) {
        --stack.count;
        // Shift keeps the currency on the cursor for the next unit of the same stack.
        if (!shift_held || stack.count <= 0) cursor_cell_.reset();
      }
    }
    applications_.push_back(std::move(record));
    return;
  }
  // With nothing on the cursor a click lifts the item, or puts a held one down (swapping).
  std::swap(held_item_, cell.item);
}

void SandboxGame::right_press(ScreenPoint pointer) {
  if (held_item_) return;
  if (const auto stack = currency_cell_at(pointer)) {
    if (currency_cells_[*stack].count > 0) cursor_cell_ = *stack;
    return;
  }
  // A right click elsewhere puts the currency back.
  cursor_cell_.reset();
}

}  // namespace halvorn
