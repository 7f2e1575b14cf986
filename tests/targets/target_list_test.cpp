// The target list's rules: overwrite by identity in place, removal from the highest index,
// edits inside the list only, and the follow-ups after every change in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_data/modifier_catalog.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

ModifierRecord record(const std::string& id, const std::string& text, const std::string& side) {
  ModifierRecord r;
  r.id = id;
  r.text = text;
  r.category = "Item / " + side;
  r.details.generation = side == "Prefix" ? "prefix" : "suffix";
  return r;
}

struct Recorded {
  TargetList list;
  std::vector<std::string> calls;
  Recorded() {
    list.add_change_listener([this] { calls.push_back("table"); });
    list.add_change_listener([this] { calls.push_back("search"); });
    list.set_save([this] { calls.push_back("save"); });
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& t : list.selected_targets()) out.push_back(t.text());
    return out;
  }
};

TEST(TargetList, ReAddingARecordOverwritesItInPlace) {
  Recorded r;
  r.list.add_catalog_target(record("a", "+# to maximum Life", "Prefix"), "Any", {});
  r.list.add_catalog_target(record("b", "#% increased Rarity", "Suffix"), "Any", {30.0, {}});
  CraftTarget::Json extra = r.list.selected_targets()[0].json();
  extra["note"] = "kept";
  std::vector<CraftTarget> with_note = r.list.selected_targets();
  with_note[0] = CraftTarget(extra);
  r.list.replace_all(with_note, /*follow_up=*/false);

  r.calls.clear();
  r.list.add_catalog_target(record("a", "+# to maximum Life", "Prefix"), "Fractured", {60.0, 80.0});
  ASSERT_EQ(r.texts(), (std::vector<std::string>{"+# to maximum Life", "#% increased Rarity"}));
  const CraftTarget& life = r.list.selected_targets()[0];
  EXPECT_EQ(life.state(), "Fractured");
  EXPECT_EQ(life.min_value(), 60.0);
  EXPECT_EQ(life.max_value(), 80.0);
  EXPECT_EQ(life.json()["note"], "kept");
  EXPECT_EQ(r.calls, (std::vector<std::string>{"table", "search", "save"}));

  // The same text under another id is another target.
  r.list.add_catalog_target(record("c", "+# to maximum Life", "Prefix"), "Any", {});
  EXPECT_EQ(r.list.selected_targets().size(), 3u);
}

TEST(TargetList, RemovesFromTheHighestIndexAndPassesOverIndicesOutsideTheList) {
  Recorded r;
  for (const char* text : {"a", "b", "c", "d"}) {
    r.list.add_catalog_target(record(text, text, "Prefix"), "Any", {});
  }
  r.calls.clear();
  r.list.remove_target({0, 2, 9, 2});
  EXPECT_EQ(r.texts(), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(r.calls, (std::vector<std::string>{"table", "search", "save"}));
  r.calls.clear();
  r.list.remove_target({});  // nothing highlighted still refreshes and saves
  EXPECT_EQ(r.calls.size(), 3u);
}

TEST(TargetList, EditsOnlyInsideTheListAndShowsTheLimitsInItsRows) {
  Recorded r;
  r.list.add_catalog_target(record("a", "+# to maximum Life", "Prefix"), "Any", {});
  r.calls.clear();
  EXPECT_FALSE(r.list.edit_target_value(1, {1.0, 2.0}));
  EXPECT_TRUE(r.calls.empty());
  EXPECT_FALSE(r.list.limits_of(1).has_value());

  ASSERT_EQ(r.list.rows().size(), 1u);
  EXPECT_EQ(r.list.rows()[0].value, "Any value");
  EXPECT_TRUE(r.list.edit_target_value(0, {30.0, 30.0}));
  EXPECT_EQ(r.list.rows()[0].value, "Exactly 30");
  EXPECT_EQ(r.list.rows()[0].affix, "Prefix");
  EXPECT_EQ(r.list.rows()[0].state, "Any");
  EXPECT_EQ(r.list.limits_of(0)->min_value, 30.0);
  EXPECT_TRUE(r.list.contains("a", "+# to maximum Life"));
}

}  // namespace
}  // namespace halvorn
