#pragma once
// The goal of an estimate, judged on the rolled item after every simulated application. It
// answers exactly as evaluate_craft_goal over the item's advanced text does (the goal the
// clicker checks), only without writing and re-reading that text each time: each target is
// compiled once, each modifier's block is made one line once and kept while the modifier stays
// on the item, and the one-line text a target of the "Any" state reads is put together from
// those blocks. A target of another state still reads the item's text as the clicker would.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/craft_target.h"
#include "crafting/modifier_matching.h"
#include "crafting_engine/craft_item.h"

namespace halvorn {

// The targets, the rule and the filter, compiled once; shared by every thread of an estimate.
class EstimateGoal {
 public:
  EstimateGoal(const std::vector<CraftTarget>& targets, std::string_view rule, long long count,
               std::string_view affix_filter);

 private:
  friend class EstimateGoalReader;
  std::vector<CraftTarget> kept_;        // the targets the filter keeps, in order
  std::vector<TargetMatcher> matchers_;  // one per kept target
  long long required_ = 0;               // 0: never met
};

// One thread's reading of the goal, with the blocks it keeps between applications.
class EstimateGoalReader {
 public:
  explicit EstimateGoalReader(const EstimateGoal& goal);
  // evaluate_craft_goal(advanced_item_text(item, {false, false}), ...).met() for the goal.
  bool met(const CraftItem& item);
  // The one-line text the "Any" state reads: compact_for_matching of the advanced text.
  const std::string& one_line_text(const CraftItem& item);
  // Keeps the blocks of this item for good: every simulated craft starts from the same item, so
  // its modifiers come back at the start of each craft.
  void keep_blocks_of(const CraftItem& item);

 private:
  // What of a modifier its block is written from.
  struct BlockSource {
    std::string generation;
    std::string name;
    std::string text_template;
    std::vector<double> values;
    int tier = 0;
    bool fractured = false;
    bool desecrated = false;
  };
  struct Block {
    BlockSource source;
    std::string text;  // its header and stat lines made one line
  };
  static bool same_block(const BlockSource& source, const CraftModifier& modifier);
  const std::string& block_text(const CraftModifier& modifier);
  static Block written_block(const CraftModifier& modifier);

  const EstimateGoal& goal_;
  std::vector<TargetMatcher> matchers_;  // one per kept target, with expressions of its own
  std::vector<Block> blocks_;            // the blocks of the item last read
  std::vector<Block> next_blocks_;       // the blocks of the item being read
  std::vector<Block> kept_blocks_;       // keep_blocks_of's, copied from and never taken
  // A line outside the blocks as last written at its place, and made one line.
  struct Line {
    bool read = false;
    std::string raw;
    std::string compacted;
  };
  std::vector<Line> lines_;
  std::string text_;
};

}  // namespace halvorn
