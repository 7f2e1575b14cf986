// The sandbox's item texts read, through the item parser, as the item the sandbox holds; the
// game answers clicks and copies the way the clicker relies on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "sandbox/backend/sandbox_backend.h"
#include "common/text.h"
#include "crafting/item_parser.h"
#include "sandbox_test_support.h"
#include "support/shipped_data.h"

namespace halvorn {
namespace {

using sandbox_test::rules;

struct CraftPath {
  const char* base;
  int item_level;
  std::vector<const char*> currencies;
};

// Paths through every kind of item text: normal, magic, rare, fractured, desecrated, corrupted,
// jewels and flasks.
const std::vector<CraftPath> CRAFT_PATHS{
    {"Utility Belt", 81, {}},
    {"Gold Amulet", 75, {"Orb of Transmutation", "Orb of Augmentation"}},
    {"Sapphire Ring",
     82,
     {"Orb of Transmutation", "Regal Orb", "Exalted Orb", "Exalted Orb", "Greater Exalted Orb"}},
    {"Soldier Cuirass",
     80,
     {"Orb of Transmutation", "Orb of Augmentation", "Regal Orb", "Exalted Orb", "Exalted Orb",
      "Fracturing Orb", "Preserved Rib"}},
    {"Siege Crossbow",
     82,
     {"Orb of Transmutation", "Orb of Augmentation", "Regal Orb", "Ancient Jawbone", "Vaal Orb"}},
    {"Emerald", 60, {"Orb of Transmutation", "Regal Orb", "Gnawed Cranium", "Chaos Orb"}},
    {"Ultimate Life Flask", 70, {"Orb of Transmutation", "Orb of Augmentation"}},
};

void expect_reads_as(const CraftItem& item, const std::string& text, bool advanced) {
  const ItemSnapshot snapshot = parse_item_text(text);
  EXPECT_EQ(snapshot.item_class, display_item_class(item.base.item_class));
  EXPECT_EQ(snapshot.rarity, item.rarity);
  EXPECT_EQ(snapshot.name, join(item.name_lines(), " "));
  EXPECT_EQ(snapshot.base_type, item.name_lines().back());
  EXPECT_EQ(snapshot.item_level, item.item_level);
  EXPECT_EQ(snapshot.fractured, item.fractured());
  EXPECT_EQ(snapshot.corrupted, item.corrupted);
  std::vector<CraftModifierView> parsed;
  for (const auto& modifier : snapshot.modifiers) {
    parsed.push_back({modifier.text, modifier.generation, modifier.state});
  }
  // The plain copy has no modifier headers, so a reader finds no blocks in it.
  const auto expected = advanced ? modifier_views(item) : std::vector<CraftModifierView>{};
  ASSERT_EQ(parsed.size(), expected.size()) << text;
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    EXPECT_EQ(parsed[i].text, expected[i].text) << text;
    EXPECT_EQ(parsed[i].generation, expected[i].generation) << text;
    EXPECT_EQ(parsed[i].state, expected[i].state) << text;
  }
}

TEST(SandboxFidelity, AdvancedAndPlainTextsParseIntoTheItemTheSandboxHolds) {
  SANDBOX_REQUIRE_GAME_DATA();
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    CraftRng rng(seed);
    for (const auto& path : CRAFT_PATHS) {
      SCOPED_TRACE(std::string(path.base) + " seed " + std::to_string(seed));
      CraftItem item = make_sandbox_item(*rules(), rng, path.base, path.item_level);
      for (const char* currency : path.currencies) {
        const CurrencyOutcome outcome = rules()->apply_currency(currency, item, rng);
        ASSERT_TRUE(outcome.applied) << currency << ": " << outcome.reason;
      }
      expect_reads_as(item, advanced_item_text(item), true);
      expect_reads_as(item, plain_item_text(item), false);
    }
  }
}

TEST(SandboxFidelity, CraftedStatesShowInTheParsedModifiers) {
  SANDBOX_REQUIRE_GAME_DATA();
  CraftRng rng(3);
  CraftItem item = make_sandbox_item(*rules(), rng, "Soldier Cuirass", 80);
  for (const char* currency : CRAFT_PATHS[3].currencies)
    rules()->apply_currency(currency, item, rng);
  const ItemSnapshot snapshot = parse_item_text(advanced_item_text(item));
  int fractured = 0, desecrated = 0;
  for (const auto& modifier : snapshot.modifiers) {
    fractured += modifier.state == "fractured";
    desecrated += modifier.state == "desecrated" || modifier.state == "fractured";
  }
  EXPECT_EQ(fractured, 1);
  EXPECT_GE(desecrated, 1);
  EXPECT_EQ(snapshot.explicit_modifiers().size(), 6u);
  EXPECT_TRUE(snapshot.fractured);
}

class SandboxFidelityInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_SHIPPED_DATA(sandbox_test::have_game_data(), "The game data export is missing.");
    scene_ = make_default_scene(sandbox_test::virtual_time_scene());
    backend_ = std::make_unique<SandboxPlatformBackend>(*scene_.desktop);
    installed_ = std::make_unique<ScopedPlatformBackend>(*backend_);
  }

  SandboxDesktop& desktop() { return *scene_.desktop; }
  ScreenPoint cell_center(std::size_t cell) {
    return desktop().with_game(
        [&](SandboxGame& game) { return game.item_cells()[cell].area.center(); });
  }
  ScreenPoint stash_center(const char* name) {
    return desktop().with_game([&](SandboxGame& game) {
      return game.currency_cells()[*game.currency_cell_named(name)].area.center();
    });
  }
  int stack(const char* name) {
    return desktop().with_game([&](SandboxGame& game) {
      return game.currency_cells()[*game.currency_cell_named(name)].count;
    });
  }
  std::optional<std::string> cursor() {
    return desktop().with_game([](SandboxGame& game) { return game.cursor_currency(); });
  }

  SandboxScene scene_;
  std::unique_ptr<SandboxPlatformBackend> backend_;
  std::unique_ptr<ScopedPlatformBackend> installed_;
};

TEST_F(SandboxFidelityInGame, ShiftHeldChaosSpamChangesTheItemOnEveryClickAndKeepsTheCurrency) {
  const int before = stack("Chaos Orb");
  std::string previous = copy_hovered_item_text();
  ASSERT_TRUE(contains(previous, "Item Class:"));
  send_key(VK_SHIFT_KEY);
  constexpr int CLICKS = 40;
  for (int click = 0; click < CLICKS; ++click) {
    send_left_click();
    const std::string text = copy_hovered_item_text();
    ASSERT_TRUE(contains(text, "Item Class:")) << "click " << click;
    EXPECT_NE(text, previous) << "click " << click;
    EXPECT_EQ(cursor(), "Chaos Orb") << "click " << click;
    previous = text;
  }
  release_all_inputs();
  EXPECT_EQ(stack("Chaos Orb"), before - CLICKS);
  EXPECT_FALSE(desktop().key_down(VK_SHIFT_KEY));
}

TEST_F(SandboxFidelityInGame, WithoutShiftOneClickAppliesOneUnitAndEmptiesTheCursor) {
  const std::string before = copy_hovered_item_text();
  send_left_click();
  EXPECT_FALSE(cursor().has_value());
  EXPECT_NE(copy_hovered_item_text(), before);
  // The next click has nothing to apply: it lifts the item, and a copy then finds nothing.
  send_left_click();
  EXPECT_EQ(copy_hovered_item_text(), "");
}

TEST_F(SandboxFidelityInGame, RightClickOnACurrencyCellPicksUpOneUnitForTheNextLeftClick) {
  desktop().with_game([](SandboxGame& game) {
    game.set_cursor_currency(std::nullopt);
    return 0;
  });
  const int before = stack("Orb of Augmentation");
  move_pointer(stash_center("Orb of Augmentation").x, stash_center("Orb of Augmentation").y);
  send_right_click();
  EXPECT_EQ(cursor(), "Orb of Augmentation");
  EXPECT_EQ(stack("Orb of Augmentation"), before);  // taken from the stack when applied
  const ScreenPoint magic = cell_center(scene_.magic_item_cell);
  move_pointer(magic.x, magic.y);
  const ItemSnapshot was = parse_item_text(copy_hovered_item_text());
  send_left_click();
  const ItemSnapshot now = parse_item_text(copy_hovered_item_text());
  EXPECT_EQ(now.explicit_modifiers().size(), was.explicit_modifiers().size() + 1);
  EXPECT_EQ(stack("Orb of Augmentation"), before - 1);
  EXPECT_FALSE(cursor().has_value());
}

TEST_F(SandboxFidelityInGame, ACurrencyTheItemRefusesLeavesItsTextAndTheStackUnchanged) {
  struct Case {
    const char* currency;
    std::size_t cell;
  };
  const std::vector<Case> cases{{"Chaos Orb", scene_.normal_item_cell},
                                {"Orb of Transmutation", scene_.rare_item_cell},
                                {"Fracturing Orb", scene_.magic_item_cell},
                                {"Preserved Rib", scene_.rare_item_cell}};
  for (const auto& [currency, cell] : cases) {
    SCOPED_TRACE(currency);
    const ScreenPoint stash = stash_center(currency);
    move_pointer(stash.x, stash.y);
    send_right_click();
    const ScreenPoint item = cell_center(cell);
    move_pointer(item.x, item.y);
    const std::string before = copy_hovered_item_text();
    const int units = stack(currency);
    send_key(VK_SHIFT_KEY);
    send_left_click();
    release_shift_key();
    EXPECT_EQ(copy_hovered_item_text(), before);
    EXPECT_EQ(stack(currency), units);
    const bool refused =
        desktop().with_game([](SandboxGame& game) { return !game.applications().back().applied; });
    EXPECT_TRUE(refused);
  }
}

}  // namespace
}  // namespace halvorn
