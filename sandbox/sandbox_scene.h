#pragma once
// Building scenes for the simulated game: the crafting rules over a data folder, items by base
// and modifier ids or from a real item text, the inventory and stash layout, and the default
// scene (the game in front, a rare item hovered, Chaos Orbs on the cursor) that the practice
// mode and the end-to-end tests start from.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "crafting_engine/crafting_rules.h"
#include "sandbox/sandbox_clock.h"
#include "sandbox/sandbox_desktop.h"
#include "sandbox/sandbox_game.h"

namespace halvorn {

// The rules over `data_dir` (repoe_mods.min.json and base_items.min.json); one decoding per
// folder for the whole process. A missing folder gives rules without data.
std::shared_ptr<const CraftingRules> load_sandbox_rules(const std::filesystem::path& data_dir);

// Thrown when a scene asks for a base or modifier the data does not have.
class SandboxSceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An item of that base and rarity carrying exactly these export tiers (prefixes, suffixes or
// implicits; the base's own implicits are rolled unless one of `modifier_ids` is an implicit).
// A rare item gets a rare name. Throws SandboxSceneError for an unknown base or modifier id.
CraftItem make_sandbox_item(const CraftingRules& rules, CraftRng& rng, std::string_view base_name,
                            int item_level, std::string_view rarity = "Normal",
                            const std::vector<std::string>& modifier_ids = {});

// The item a real item text describes; throws SandboxSceneError when it is not an item.
CraftItem sandbox_item_from_game_text(const CraftingRules& rules, std::string_view text);

// The screen layout of the game window: a 12 x 5 inventory on the right and a row of stash
// currency cells on the left, as on a 1920 x 1080 screen.
inline constexpr int SANDBOX_CELL_SIZE = 52;
SandboxRect inventory_cell_area(int column, int row);
SandboxRect stash_cell_area(int index);

// The whole inventory (60 empty cells, column by column) and one stash cell per currency and
// bone name with `stack` units each. Returns the game for chaining.
SandboxGame& add_standard_layout(SandboxGame& game, int stack = 20);

// The inventory cell index of (column, row) in the standard layout.
inline std::size_t inventory_index(int column, int row) {
  return static_cast<std::size_t>(column * 5 + row);
}

struct SandboxSceneOptions {
  std::uint64_t seed = 1;
  std::filesystem::path data_dir;       // empty: assets/data beside the executable
  std::shared_ptr<SandboxClock> clock;  // empty: real time
  int chaos_orbs = 250;
  bool chaos_on_cursor = true;
  SandboxGameOptions game;
};

struct SandboxScene {
  std::unique_ptr<SandboxDesktop> desktop;
  int game_window = 0;
  int halvorn_window = 0;            // the window the program's own main window stands for
  std::size_t rare_item_cell = 0;    // the hovered rare item
  std::size_t magic_item_cell = 0;   // a magic item beside it
  std::size_t normal_item_cell = 0;  // a normal item beside that
  std::size_t empty_item_cell = 0;
  std::size_t chaos_cell = 0;
  // Real items copied from the game, on the inventory's second row (a cell stays empty when
  // the data lacks its base): a rare ring with open prefixes, a magic helmet with a prefix and a
  // suffix, a unique ring, a normal belt and a magic charm (a class the item class selector does
  // not offer).
  std::size_t real_rare_ring_cell = 0;
  std::size_t real_magic_helmet_cell = 0;
  std::size_t real_unique_ring_cell = 0;
  std::size_t real_normal_belt_cell = 0;
  std::size_t real_magic_charm_cell = 0;
};

// The game in front with the standard layout, a rare ring hovered (Chaos Orbs on the cursor
// unless switched off), a magic and a normal item beside it, the real items below them and the
// stash stocked.
SandboxScene make_default_scene(const SandboxSceneOptions& options = {});

// A scene as a scene file describes it: items placed from a real item text or rolled from a
// base, and the stash's currency stacks in order.
struct SandboxSceneItem {
  int column = 0;
  int row = 0;
  std::string text;  // a real item text; empty: rolled from `base`
  std::string base;
  int item_level = 1;
  std::string rarity = "Normal";  // "Normal", "Magic" or "Rare" for a rolled item
  std::string member;             // where the scene names it ("inventory[1]"), for errors
};

struct SandboxSceneCurrency {
  std::string name;
  int count = 0;
  std::string member;
};

struct SandboxSceneDescription {
  std::uint64_t seed = 1;
  std::vector<SandboxSceneItem> inventory;
  std::vector<SandboxSceneCurrency> currency;
};

// A scene that names something the game or its data does not have; `member` says where.
class SandboxSceneMemberError : public SandboxSceneError {
 public:
  SandboxSceneMemberError(std::string member, const std::string& problem)
      : SandboxSceneError(problem), member_(std::move(member)) {}
  const std::string& member() const { return member_; }

 private:
  std::string member_;
};

inline constexpr int SANDBOX_INVENTORY_COLUMNS = 12;
inline constexpr int SANDBOX_INVENTORY_ROWS = 5;

// The game in front with the whole inventory, the described items in their cells, one stash
// cell per described stack, nothing on the cursor and the pointer over the first item. Throws
// SandboxSceneMemberError for an unknown base, currency or text, a cell outside the inventory
// or used twice, and a count below 0. `options.seed` is ignored: the description has its own.
SandboxScene make_scene(const SandboxSceneDescription& description,
                        const SandboxSceneOptions& options = {});

// The data folder the practice mode reads: assets/data beside the running executable.
std::filesystem::path default_sandbox_data_dir();

}  // namespace halvorn
