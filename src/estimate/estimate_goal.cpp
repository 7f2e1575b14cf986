#include "estimate/estimate_goal.h"

#include <algorithm>

#include "crafting/item_parser.h"
#include "crafting/modifier_pattern.h"

namespace halvorn {
namespace {

// A line whose whitespace compact_for_matching leaves as it is: printable ASCII and single
// spaces inside. Its roll ranges are still to be removed, when it has a parenthesis after a digit.
enum class LineShape { spaced, plain, with_ranges };
LineShape line_shape(std::string_view line) {
  if (line.empty() || line.front() == ' ' || line.back() == ' ') return LineShape::spaced;
  LineShape shape = LineShape::plain;
  char previous = 0;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || (c == ' ' && previous == ' ')) return LineShape::spaced;
    if (c == '(' && previous >= '0' && previous <= '9') shape = LineShape::with_ranges;
    previous = c;
  }
  return shape;
}

// A line made one line for matching, added to `out` after a space. An item text made one line
// is the same as its lines each made one line and joined with single spaces, leaving out the
// ones left empty: whitespace runs never reach across a line break, and neither does a roll
// range, which has no space in it and follows its digit directly.
void append_compacted(std::string& out, std::string_view line) {
  const LineShape shape = line_shape(line);
  if (shape != LineShape::spaced) {
    // Not empty once its ranges are gone: a range follows a digit, which stays.
    if (!out.empty()) out.push_back(' ');
    if (shape == LineShape::plain) {
      out.append(line);
    } else {
      append_without_roll_ranges(out, line);
    }
    return;
  }
  const std::string compacted = compact_for_matching(line);
  if (compacted.empty()) return;
  if (!out.empty()) out.push_back(' ');
  out += compacted;
}

}  // namespace

EstimateGoal::EstimateGoal(const std::vector<CraftTarget>& targets, std::string_view rule,
                           long long count, std::string_view affix_filter)
    : kept_(eligible_targets(targets, affix_filter)) {
  // A target with an unreadable limit stops the clicker rather than meeting the goal.
  if (craft_goal_error(targets, affix_filter)) return;
  required_ = required_match_count(rule, count, static_cast<long long>(kept_.size()));
}

// Whether the block written from `modifier` reads as the one written from `source`.
bool EstimateGoalReader::same_block(const BlockSource& source, const CraftModifier& modifier) {
  return source.tier == modifier.tier && source.fractured == modifier.fractured &&
         source.desecrated == modifier.desecrated && source.values == modifier.values &&
         source.generation == modifier.generation && source.name == modifier.name &&
         source.text_template == modifier.text_template;
}

EstimateGoalReader::EstimateGoalReader(const EstimateGoal& goal) : goal_(goal) {
  for (const CraftTarget& target : goal_.kept_) matchers_.emplace_back(target, true);
}

const std::string& EstimateGoalReader::block_text(const CraftModifier& modifier) {
  auto kept = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& block) {
    return !block.text.empty() && same_block(block.source, modifier);
  });
  if (kept != blocks_.end()) {
    next_blocks_.push_back(std::move(*kept));
    kept->text.clear();  // taken: a second equal modifier writes its own
  } else if (auto lasting = std::find_if(
                 kept_blocks_.begin(), kept_blocks_.end(),
                 [&](const Block& block) { return same_block(block.source, modifier); });
             lasting != kept_blocks_.end()) {
    next_blocks_.push_back(*lasting);
  } else {
    next_blocks_.push_back(written_block(modifier));
  }
  return next_blocks_.back().text;
}

void EstimateGoalReader::keep_blocks_of(const CraftItem& item) {
  kept_blocks_.clear();
  for (const auto* section : {&item.enhancements, &item.implicits, &item.explicits}) {
    for (const CraftModifier& modifier : *section) kept_blocks_.push_back(written_block(modifier));
  }
}

EstimateGoalReader::Block EstimateGoalReader::written_block(const CraftModifier& modifier) {
  Block block{{modifier.generation, modifier.name, modifier.text_template, modifier.values,
                modifier.tier, modifier.fractured, modifier.desecrated},
               {}};
  append_compacted(block.text, modifier_header(modifier));
  write_modifier_lines(modifier, true,
                       [&block](std::string_view line) { append_compacted(block.text, line); });
  return block;
}

const std::string& EstimateGoalReader::one_line_text(const CraftItem& item) {
  class OneLine final : public AdvancedTextWriter {
   public:
    explicit OneLine(EstimateGoalReader& reader) : reader_(reader) {}
    void line(std::string_view text) override {
      // The lines outside the blocks mostly read the same on every application: the one at
      // this place last time is made one line again only when it changed.
      auto& lines = reader_.lines_;
      if (next_ == lines.size()) lines.emplace_back();
      Line& kept = lines[next_++];
      if (!kept.read || kept.raw != text) {
        kept.raw.assign(text);
        kept.compacted.clear();
        append_compacted(kept.compacted, text);
        kept.read = true;
      }
      if (kept.compacted.empty()) return;
      if (!reader_.text_.empty()) reader_.text_.push_back(' ');
      reader_.text_ += kept.compacted;
    }
    void block(const CraftModifier& modifier) override {
      const std::string& text = reader_.block_text(modifier);
      if (text.empty()) return;
      if (!reader_.text_.empty()) reader_.text_.push_back(' ');
      reader_.text_ += text;
    }

   private:
    EstimateGoalReader& reader_;
    std::size_t next_ = 0;  // the place of the next line among lines_
  };
  text_.clear();
  next_blocks_.clear();
  OneLine writer(*this);
  write_advanced_text(item, writer);
  std::swap(blocks_, next_blocks_);
  return text_;
}

bool EstimateGoalReader::met(const CraftItem& item) {
  if (goal_.required_ <= 0) return false;
  const std::string& whole = one_line_text(item);
  std::optional<std::string> item_text;  // written only for a target that reads one state
  long long found = 0;
  const auto total = static_cast<long long>(matchers_.size());
  for (std::size_t i = 0; i < matchers_.size(); ++i) {
    const TargetMatcher& matcher = matchers_[i];
    bool matched = false;
    if (matcher.reads_whole_text()) {
      matched = matcher.matches(whole);
    } else {
      if (!item_text) item_text = advanced_item_text(item, ItemTextStyle{false, false});
      matched =
          matcher.matches(compact_for_matching(text_for_state(*item_text, goal_.kept_[i].state())));
    }
    if (matched && ++found >= goal_.required_) return true;
    // The targets left cannot make up the count any more.
    if (found + (total - static_cast<long long>(i) - 1) < goal_.required_) return false;
  }
  return false;
}

}  // namespace halvorn
