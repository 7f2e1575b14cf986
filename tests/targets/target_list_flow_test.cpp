// The add, edit and remove flows of the target list behind the library and table buttons: the
// boxes without a highlighted row, the value dialog's answer (or its cancel), the first
// highlighted row only, and the table refilled before the search and the save.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "item_data/modifier_catalog.h"
#include "targets/target_limits_entry.h"
#include "targets/target_list.h"

namespace halvorn {
namespace {

class BoxRecorder final : public Dialogs {
 public:
  void show_info(const std::string& title, const std::string& text) override {
    boxes.push_back("info " + title + ": " + text);
  }
  void show_warning(const std::string& title, const std::string& text) override {
    boxes.push_back("warning " + title + ": " + text);
  }
  void show_error(const std::string& title, const std::string& text) override {
    boxes.push_back("error " + title + ": " + text);
  }
  std::vector<std::string> boxes;
};

ModifierRecord record(const std::string& id, const std::string& text) {
  ModifierRecord r;
  r.id = id;
  r.text = text;
  r.category = "Item / Prefix";
  r.source = "RePoE2";
  r.details.generation = "prefix";
  return r;
}

struct Flow {
  TargetList list;
  BoxRecorder dialogs;
  std::vector<std::string> calls;
  std::vector<std::string> asked;      // the texts the dialog was opened for
  std::vector<TargetLimits> shown;     // the limits it showed
  std::optional<TargetLimits> answer;  // absent: the player cancels
  Flow() {
    // The search and the save are registered first (the controller does so at start-up), the
    // table later (the page); the table still comes first.
    list.add_change_listener([this] { calls.push_back("search"); });
    list.set_save([this] { calls.push_back("save"); });
    list.set_refresh_target_tree([this] { calls.push_back("table"); });
    list.set_limits_prompt([this](const std::string& text, const TargetLimits& initial) {
      asked.push_back(text);
      shown.push_back(initial);
      return answer;
    });
  }
};

TEST(TargetListFlows, AddAsksForLimitsAndRefreshesTheTableBeforeSearchAndSave) {
  Flow f;
  const ModifierRecord life = record("life", "+# to maximum Life");
  f.answer = TargetLimits{40.0, std::nullopt};
  f.list.add_catalog_target(&life, "Fractured", f.dialogs);
  ASSERT_EQ(f.asked, std::vector<std::string>{"+# to maximum Life"});
  EXPECT_FALSE(f.shown[0].min_value || f.shown[0].max_value);  // no initial values
  ASSERT_EQ(f.list.selected_targets().size(), 1u);
  EXPECT_EQ(f.list.selected_targets()[0].state(), "Fractured");
  EXPECT_EQ(f.list.rows()[0].value, "At least 40");
  EXPECT_EQ(f.calls, (std::vector<std::string>{"table", "search", "save"}));
  EXPECT_TRUE(f.dialogs.boxes.empty());
}

TEST(TargetListFlows, CancelAndMissingSelectionChangeNothing) {
  Flow f;
  const ModifierRecord life = record("life", "+# to maximum Life");
  f.answer = std::nullopt;
  f.list.add_catalog_target(&life, "Any", f.dialogs);
  EXPECT_TRUE(f.list.selected_targets().empty());
  EXPECT_TRUE(f.calls.empty());

  f.list.add_catalog_target(nullptr, "Any", f.dialogs);
  f.list.edit_target_value(f.dialogs);
  EXPECT_EQ(f.dialogs.boxes,
            (std::vector<std::string>{"info Modifier Library: Select a modifier first.",
                                      "info Target value: Select a target first."}));
  EXPECT_EQ(f.asked.size(), 1u);  // neither box opened the value dialog
  EXPECT_TRUE(f.calls.empty());
}

TEST(TargetListFlows, EditChangesOnlyTheFirstHighlightedRowAndShowsItsLimits) {
  Flow f;
  f.answer = TargetLimits{10.0, 20.0};
  for (const char* id : {"a", "b", "c"}) {
    const ModifierRecord r = record(id, std::string(id) + " # to Strength");
    f.list.add_catalog_target(&r, "Any", f.dialogs);
  }
  f.calls.clear();
  f.list.set_highlighted_rows({2, 1});  // the table reports them in any order
  f.answer = TargetLimits{5.0, 5.0};
  f.list.edit_target_value(f.dialogs);
  EXPECT_EQ(f.asked.back(), "b # to Strength");
  EXPECT_EQ(f.shown.back().min_value, 10.0);
  EXPECT_EQ(f.shown.back().max_value, 20.0);
  std::vector<std::string> values;
  for (const TargetRow& row : f.list.rows()) values.push_back(row.value);
  EXPECT_EQ(values, (std::vector<std::string>{"10 to 20", "Exactly 5", "10 to 20"}));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"table", "search", "save"}));
  EXPECT_TRUE(f.list.highlighted_rows().empty());  // the table was refilled

  // Cancel while editing keeps the limits.
  f.list.set_highlighted_rows({0});
  f.answer = std::nullopt;
  f.list.edit_target_value(f.dialogs);
  EXPECT_EQ(f.list.rows()[0].value, "10 to 20");
}

TEST(TargetListFlows, RemoveTakesEveryHighlightedRow) {
  Flow f;
  f.answer = TargetLimits{};
  for (const char* id : {"a", "b", "c", "d"}) {
    const ModifierRecord r = record(id, id);
    f.list.add_catalog_target(&r, "Any", f.dialogs);
  }
  f.list.set_highlighted_rows({3, 0, 1});
  f.list.remove_target();
  ASSERT_EQ(f.list.rows().size(), 1u);
  EXPECT_EQ(f.list.rows()[0].modifier, "c");
}

TEST(TargetListValueEntries, ReadsTrimmedDecimalsWithCommasAndRefusesTheRest) {
  struct Case {
    const char* minimum;
    const char* maximum;
    std::optional<double> low, high;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {"50", "10", {}, {}, MIN_ABOVE_MAX_TEXT},
      {"12,5", "", 12.5, {}, nullptr},
      {" 7 ", "", 7.0, {}, nullptr},
      {"abc", "", {}, {}, INVALID_LIMIT_TEXT},
      {"", "1x", {}, {}, INVALID_LIMIT_TEXT},
      {"", "", {}, {}, nullptr},
      {"30", "30", 30.0, 30.0, nullptr},
      {"-3.5", "+4", -3.5, 4.0, nullptr},
      {"nan", "", {}, {}, INVALID_LIMIT_TEXT},
      {"inf", "", {}, {}, INVALID_LIMIT_TEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + " / " + c.maximum);
    auto read = read_target_limits(c.minimum, c.maximum);
    if (c.error) {
      ASSERT_TRUE(std::holds_alternative<std::string>(read));
      EXPECT_EQ(std::get<std::string>(read), c.error);
    } else {
      ASSERT_TRUE(std::holds_alternative<TargetLimits>(read));
      EXPECT_EQ(std::get<TargetLimits>(read).min_value, c.low);
      EXPECT_EQ(std::get<TargetLimits>(read).max_value, c.high);
    }
  }
  EXPECT_EQ(limit_entry_text(30.0), "30");
  EXPECT_EQ(limit_entry_text(12.5), "12.5");
  EXPECT_EQ(limit_entry_text(std::nullopt), "");
}

}  // namespace
}  // namespace halvorn
