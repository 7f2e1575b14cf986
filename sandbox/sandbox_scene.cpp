#include "sandbox/sandbox_scene.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "crafting_engine/item_from_text.h"
#include "sandbox/sample_items.h"

namespace halvorn {
namespace {

// Without the data files the practice scene still shows a readable item, taken verbatim.
constexpr std::string_view FALLBACK_RARE_RING =
    "Item Class: Rings\n"
    "Rarity: Rare\n"
    "Storm Loop\n"
    "Sapphire Ring\n"
    "--------\n"
    "Item Level: 82\n"
    "--------\n"
    "{ Implicit Modifier }\n"
    "+24(20-30)% to Cold Resistance\n"
    "--------\n"
    "{ Prefix Modifier \"Rotund\" (Tier: 2) }\n"
    "+90(85-99) to maximum Life\n"
    "{ Suffix Modifier \"of the Furnace\" (Tier: 4) }\n"
    "+29(26-30)% to Fire Resistance\n";

constexpr int INVENTORY_LEFT = 1270;
constexpr int INVENTORY_TOP = 590;
constexpr int STASH_LEFT = 40;
constexpr int STASH_TOP = 160;
constexpr int STASH_COLUMNS = 8;

}  // namespace

std::shared_ptr<const CraftingRules> load_sandbox_rules(const std::filesystem::path& data_dir) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const CraftingRules>> loaded;
  std::lock_guard lock(mutex);
  auto& rules = loaded[data_dir];
  if (!rules) rules = std::make_shared<const CraftingRules>(load_game_export(data_dir));
  return rules;
}

std::filesystem::path default_sandbox_data_dir() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder =
      error ? std::filesystem::current_path(error) : executable.parent_path();
  return folder / "assets" / "data";
}

CraftItem make_sandbox_item(const CraftingRules& rules, CraftRng& rng, std::string_view base_name,
                            int item_level, std::string_view rarity,
                            const std::vector<std::string>& modifier_ids) {
  auto base = rules.base_named(base_name);
  if (!base)
    throw SandboxSceneError("The base item list has no \"" + std::string(base_name) + "\".");
  CraftItem item = rules.make_item(*base, item_level, rng);
  item.rarity = std::string(rarity);
  bool implicits_replaced = false;
  for (const auto& id : modifier_ids) {
    auto modifier = rules.roll_modifier(id, item, rng);
    if (!modifier) throw SandboxSceneError("The modifier export has no \"" + id + "\".");
    if (modifier->generation == "implicit") {
      if (!implicits_replaced) item.implicits.clear();
      implicits_replaced = true;
      item.implicits.push_back(std::move(*modifier));
    } else if (modifier->generation == "enhancement") {
      item.enhancements.push_back(std::move(*modifier));
    } else {
      item.explicits.push_back(std::move(*modifier));
    }
  }
  if (item.rarity == "Rare") item.name = rules.rare_name(item, rng);
  return item;
}

CraftItem sandbox_item_from_game_text(const CraftingRules& rules, std::string_view text) {
  auto item = craft_item_from_text(rules, text);
  if (!item) throw SandboxSceneError("The text is not an item text.");
  return std::move(*item);
}

SandboxRect inventory_cell_area(int column, int row) {
  return {INVENTORY_LEFT + column * SANDBOX_CELL_SIZE, INVENTORY_TOP + row * SANDBOX_CELL_SIZE,
          SANDBOX_CELL_SIZE, SANDBOX_CELL_SIZE};
}

SandboxRect stash_cell_area(int index) {
  return {STASH_LEFT + (index % STASH_COLUMNS) * (SANDBOX_CELL_SIZE + 8),
          STASH_TOP + (index / STASH_COLUMNS) * (SANDBOX_CELL_SIZE + 8), SANDBOX_CELL_SIZE,
          SANDBOX_CELL_SIZE};
}

SandboxGame& add_standard_layout(SandboxGame& game, int stack) {
  for (int column = 0; column < 12; ++column) {
    for (int row = 0; row < 5; ++row) game.add_item_cell(inventory_cell_area(column, row));
  }
  int index = 0;
  for (const auto& name : game_currency_names()) {
    game.add_currency_cell(stash_cell_area(index++), name, stack);
  }
  return game;
}

SandboxScene make_default_scene(const SandboxSceneOptions& options) {
  const auto rules =
      load_sandbox_rules(options.data_dir.empty() ? default_sandbox_data_dir() : options.data_dir);
  auto game = std::make_unique<SandboxGame>(rules, options.seed, options.game);
  add_standard_layout(*game);

  SandboxScene scene;
  scene.rare_item_cell = inventory_index(0, 0);
  scene.magic_item_cell = inventory_index(1, 0);
  scene.normal_item_cell = inventory_index(2, 0);
  scene.empty_item_cell = inventory_index(3, 0);
  auto& cells = game->item_cells();
  if (rules->loaded() && rules->base_named("Sapphire Ring")) {
    CraftRng& rng = game->rng();
    CraftItem ring = make_sandbox_item(*rules, rng, "Sapphire Ring", 82);
    for (const char* currency : {"Orb of Transmutation", "Orb of Augmentation", "Regal Orb",
                                 "Exalted Orb", "Exalted Orb"}) {
      rules->apply_currency(currency, ring, rng);
    }
    cells[scene.rare_item_cell].item = std::move(ring);
    CraftItem amulet = make_sandbox_item(*rules, rng, "Gold Amulet", 75);
    rules->apply_currency("Orb of Transmutation", amulet, rng);
    cells[scene.magic_item_cell].item = std::move(amulet);
    cells[scene.normal_item_cell].item = make_sandbox_item(*rules, rng, "Utility Belt", 81);
    const struct {
      std::size_t* cell;
      std::string_view text;
    } real_items[] = {
        {&scene.real_rare_ring_cell, SAMPLE_RARE_RING},
        {&scene.real_magic_helmet_cell, SAMPLE_MAGIC_HELMET},
        {&scene.real_unique_ring_cell, SAMPLE_UNIQUE_RING},
        {&scene.real_normal_belt_cell, SAMPLE_NORMAL_BELT},
        {&scene.real_magic_charm_cell, SAMPLE_MAGIC_CHARM},
    };
    int column = 0;
    for (const auto& real : real_items) {
      *real.cell = inventory_index(column++, 1);
      if (auto item = craft_item_from_text(*rules, real.text)) {
        cells[*real.cell].item = std::move(*item);
      }
    }
  } else {
    cells[scene.rare_item_cell].item = sandbox_item_from_game_text(*rules, FALLBACK_RARE_RING);
  }
  scene.chaos_cell = *game->currency_cell_named("Chaos Orb");
  game->currency_cells()[scene.chaos_cell].count = options.chaos_orbs;
  if (options.chaos_on_cursor) game->set_cursor_currency(scene.chaos_cell);

  scene.desktop = std::make_unique<SandboxDesktop>(options.clock);
  scene.halvorn_window = scene.desktop->add_window("Halvorn", "halvorn-sandbox");
  scene.game_window = scene.desktop->attach_game(std::move(game));
  scene.desktop->place_pointer(inventory_cell_area(0, 0).center());
  return scene;
}

namespace {

// A rolled item of that rarity, crafted up the way a player would: a magic item from a
// transmutation (and sometimes an augmentation), a rare one from a regal and an exalted orb
// or two on top.
CraftItem rolled_scene_item(const CraftingRules& rules, CraftRng& rng,
                            const SandboxSceneItem& entry) {
  CraftItem item = make_sandbox_item(rules, rng, entry.base, entry.item_level);
  if (entry.rarity == "Normal") return item;
  rules.apply_currency("Orb of Transmutation", item, rng);
  if (entry.rarity == "Magic") {
    if (rng() % 2 == 0) rules.apply_currency("Orb of Augmentation", item, rng);
    return item;
  }
  rules.apply_currency("Orb of Augmentation", item, rng);
  rules.apply_currency("Regal Orb", item, rng);
  const int exalts = 1 + static_cast<int>(rng() % 2);
  for (int i = 0; i < exalts; ++i) rules.apply_currency("Exalted Orb", item, rng);
  return item;
}

}  // namespace

SandboxScene make_scene(const SandboxSceneDescription& description,
                        const SandboxSceneOptions& options) {
  const auto rules =
      load_sandbox_rules(options.data_dir.empty() ? default_sandbox_data_dir() : options.data_dir);
  auto game = std::make_unique<SandboxGame>(rules, description.seed, options.game);
  for (int column = 0; column < SANDBOX_INVENTORY_COLUMNS; ++column) {
    for (int row = 0; row < SANDBOX_INVENTORY_ROWS; ++row) {
      game->add_item_cell(inventory_cell_area(column, row));
    }
  }
  auto& cells = game->item_cells();
  std::optional<std::size_t> first_item;
  for (const auto& entry : description.inventory) {
    if (entry.column < 0 || entry.column >= SANDBOX_INVENTORY_COLUMNS)
      throw SandboxSceneMemberError(
          entry.member + ".column",
          "must be 0 to " + std::to_string(SANDBOX_INVENTORY_COLUMNS - 1));
    if (entry.row < 0 || entry.row >= SANDBOX_INVENTORY_ROWS)
      throw SandboxSceneMemberError(entry.member + ".row",
                                    "must be 0 to " + std::to_string(SANDBOX_INVENTORY_ROWS - 1));
    const std::size_t index = inventory_index(entry.column, entry.row);
    if (cells[index].item)
      throw SandboxSceneMemberError(entry.member, "the cell (" + std::to_string(entry.column) +
                                                      ", " + std::to_string(entry.row) +
                                                      ") is already used by another item");
    if (!entry.text.empty()) {
      auto item = craft_item_from_text(*rules, entry.text);
      if (!item)
        throw SandboxSceneMemberError(entry.member + ".text",
                                      "is not an item text the game knows (is the base in the "
                                      "base item list?)");
      cells[index].item = std::move(*item);
    } else {
      if (!rules->base_named(entry.base))
        throw SandboxSceneMemberError(entry.member + ".base",
                                      "the base item list has no \"" + entry.base + "\"");
      if (entry.rarity != "Normal" && entry.rarity != "Magic" && entry.rarity != "Rare")
        throw SandboxSceneMemberError(entry.member + ".rarity",
                                      "must be \"Normal\", \"Magic\" or \"Rare\"");
      if (entry.item_level < 1 || entry.item_level > 100)
        throw SandboxSceneMemberError(entry.member + ".item_level", "must be 1 to 100");
      cells[index].item = rolled_scene_item(*rules, game->rng(), entry);
    }
    if (!first_item) first_item = index;
  }
  const auto& known = game_currency_names();
  int stash_index = 0;
  for (const auto& stack : description.currency) {
    if (std::find(known.begin(), known.end(), stack.name) == known.end())
      throw SandboxSceneMemberError(stack.member + ".name",
                                    "the game has no currency \"" + stack.name + "\"");
    if (stack.count < 0) throw SandboxSceneMemberError(stack.member + ".count", "is below 0");
    if (game->currency_cell_named(stack.name))
      throw SandboxSceneMemberError(stack.member + ".name",
                                    "\"" + stack.name + "\" has a stash cell already");
    game->add_currency_cell(stash_cell_area(stash_index++), stack.name, stack.count);
  }

  SandboxScene scene;
  scene.rare_item_cell = first_item.value_or(0);
  const ScreenPoint hovered = cells[scene.rare_item_cell].area.center();
  scene.desktop = std::make_unique<SandboxDesktop>(options.clock);
  scene.halvorn_window = scene.desktop->add_window("Halvorn", "halvorn-sandbox");
  scene.game_window = scene.desktop->attach_game(std::move(game));
  scene.desktop->place_pointer(hovered);
  return scene;
}

}  // namespace halvorn
