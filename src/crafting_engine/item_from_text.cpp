#include "crafting_engine/item_from_text.h"

#include <string>
#include <vector>

#include "common/text.h"
#include "crafting_engine/range_tokens.h"

namespace halvorn {
namespace {

bool is_separator(std::string_view line) { return starts_with(line, "--------"); }

// Removes a trailing "(marker)" and tells whether it was there.
bool take_marker(std::string& line, std::string_view marker) {
  const std::string suffix = " (" + std::string(marker) + ")";
  if (ends_with(fold(line), suffix)) {
    line = trim(std::string_view(line).substr(0, line.size() - suffix.size()));
    return true;
  }
  return false;
}

struct OpenBlock {
  CraftModifier modifier;
  std::vector<std::string> lines;
};

OpenBlock block_from_header(std::string_view header) {
  OpenBlock block;
  CraftModifier& modifier = block.modifier;
  const std::string folded = fold(header);
  if (contains(folded, "implicit modifier")) {
    modifier.generation = "implicit";
  } else if (contains(folded, "prefix modifier")) {
    modifier.generation = "prefix";
  } else if (contains(folded, "suffix modifier")) {
    modifier.generation = "suffix";
  } else if (contains(folded, "enhancement")) {
    modifier.generation = "enhancement";
  } else {
    modifier.generation = "unique";
  }
  modifier.fractured = contains(folded, "fractured");
  modifier.desecrated = contains(folded, "desecrated");
  if (const auto open = header.find('"'); open != std::string_view::npos) {
    if (const auto close = header.find('"', open + 1); close != std::string_view::npos) {
      modifier.name = std::string(header.substr(open + 1, close - open - 1));
    }
  }
  if (const auto tier = header.find("(Tier: "); tier != std::string_view::npos) {
    modifier.tier = std::atoi(std::string(header.substr(tier + 7)).c_str());
  }
  return block;
}

class TextReader {
 public:
  TextReader(const CraftingRules& rules, CraftItem& item) : rules_(rules), item_(item) {}

  void add_block(OpenBlock block) {
    CraftModifier& modifier = block.modifier;
    std::vector<std::string> templates;
    for (std::string line : block.lines) {
      take_marker(line, "implicit");
      take_marker(line, "crafted");
      if (take_marker(line, "fractured")) modifier.fractured = true;
      if (take_marker(line, "desecrated")) modifier.desecrated = true;
      DisplayedLine displayed = split_displayed_line(line);
      templates.push_back(std::move(displayed.text_template));
      for (double value : displayed.values) modifier.values.push_back(value);
    }
    if (templates.empty()) return;
    modifier.text_template = join(templates, "\n");
    const std::string generation = modifier.is_explicit() ? modifier.generation : std::string();
    if (const ExportModifier* match =
            rules_.match_wording(modifier.text_template, generation, modifier.name)) {
      modifier.mod_id = match->id;
      modifier.groups = match->groups;
      modifier.required_level = match->required_level;
      if (modifier.name.empty() && modifier.is_explicit()) modifier.name = match->name;
    } else {
      modifier.groups = {"verbatim:" + fold(modifier.text_template)};
    }
    store(std::move(modifier));
  }

  // A stat line of a plain copy: its tier when one matches, else the line as it stands.
  void add_plain_line(std::string line) {
    CraftModifier modifier;
    if (take_marker(line, "implicit")) modifier.generation = "implicit";
    if (take_marker(line, "enchant")) modifier.generation = "enhancement";
    take_marker(line, "crafted");
    if (take_marker(line, "fractured")) modifier.fractured = true;
    if (take_marker(line, "desecrated")) modifier.desecrated = true;
    const std::optional<std::size_t> index =
        modifier.generation.empty() ? rules_.match_plain_line(line, item_) : std::nullopt;
    if (index) {
      const ExportModifier* match = &rules_.data().modifiers[*index];
      modifier.mod_id = match->id;
      modifier.generation = match->generation_type;
      modifier.name = match->name;
      modifier.tier = rules_.tier_of(*index, item_);
      modifier.groups = match->groups;
      modifier.required_level = match->required_level;
      modifier.text_template = game_display_template(match->text);
      for (const WordingNumber& number : wording_numbers(line)) {
        modifier.values.push_back(number.value);
      }
      // Only the numbers at the tier's ranges are rolled values; fixed ones are in the wording.
      const auto slots = wording_numbers(without_links(match->text));
      std::vector<double> rolled;
      for (std::size_t i = 0; i < slots.size() && i < modifier.values.size(); ++i) {
        if (slots[i].is_range) rolled.push_back(modifier.values[i]);
      }
      modifier.values = std::move(rolled);
    } else {
      modifier.text_template = line;
      modifier.groups = {"verbatim:" + fold(line)};
      if (modifier.generation.empty()) {
        modifier.generation = item_.rarity == "Unique"                                 ? "unique"
                              : item_.prefix_count() < std::max(1, item_.max_prefixes) ? "prefix"
                                                                                       : "suffix";
      }
    }
    store(std::move(modifier));
  }

 private:
  void store(CraftModifier modifier) {
    if (modifier.generation == "implicit") {
      item_.implicits.push_back(std::move(modifier));
    } else if (modifier.generation == "enhancement") {
      item_.enhancements.push_back(std::move(modifier));
    } else {
      item_.explicits.push_back(std::move(modifier));
    }
  }

  const CraftingRules& rules_;
  CraftItem& item_;
};

// Lines that are flags, properties or notes rather than stat lines of a plain copy.
bool is_plain_stat_line(std::string_view line) {
  static const std::vector<std::string_view> flags{"Corrupted", "Fractured Item", "Unidentified",
                                                   "Mirrored", "Unmodifiable"};
  for (auto flag : flags) {
    if (line == flag) return false;
  }
  if (contains(line, ": ") || ends_with(line, ":")) return false;
  if (ends_with(fold(line), "(rune)")) return false;
  return true;
}

}  // namespace

std::optional<CraftItem> craft_item_from_text(const CraftingRules& rules, std::string_view text) {
  std::vector<std::string> lines;
  for (auto line : split_lines(text)) lines.push_back(trim(line));

  std::string item_class, rarity;
  std::size_t rarity_line = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (item_class.empty() && starts_with(lines[i], "Item Class:")) {
      item_class = trim(std::string_view(lines[i]).substr(11));
    }
    if (starts_with(lines[i], "Rarity:")) {
      rarity = trim(std::string_view(lines[i]).substr(7));
      rarity_line = i;
      break;
    }
  }
  if (rarity_line == lines.size()) return std::nullopt;

  std::vector<std::string> names;
  std::size_t cursor = rarity_line + 1;
  for (; cursor < lines.size() && !is_separator(lines[cursor]); ++cursor) {
    if (!lines[cursor].empty()) names.push_back(lines[cursor]);
  }
  if (names.empty()) return std::nullopt;

  CraftItem item;
  item.rarity = rarity;
  std::string base_name = names.back();
  if (rarity == "Normal" && starts_with(base_name, "Superior ")) base_name = base_name.substr(9);
  std::optional<CraftBase> base = rules.base_named(base_name);
  if (!base && rarity == "Magic") base = rules.base_within(base_name);
  std::string class_id = class_id_for_display(item_class);
  if (class_id.empty()) class_id = item_class;
  item.base = base ? *base : rules.unlisted_base(base_name, class_id);
  if ((rarity == "Rare" || rarity == "Unique") && names.size() >= 2) item.name = names.front();
  rules.set_capacity(item);

  TextReader reader(rules, item);
  bool has_headers = false;
  std::size_t level_line = lines.size();
  for (std::size_t i = cursor; i < lines.size(); ++i) {
    if (starts_with(lines[i], "Item Level:")) {
      item.item_level = std::atoi(lines[i].c_str() + 11);
      level_line = i;
    }
    if (lines[i] == "Corrupted") item.corrupted = true;
    if (starts_with(lines[i], "{")) has_headers = true;
  }

  if (has_headers) {
    std::optional<OpenBlock> open;
    auto flush = [&] {
      if (open) reader.add_block(std::move(*open));
      open.reset();
    };
    for (std::size_t i = cursor; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (starts_with(line, "{")) {
        flush();
        open = block_from_header(line);
      } else if (is_separator(line)) {
        flush();
      } else if (open && !line.empty()) {
        open->lines.push_back(line);
      }
    }
    flush();
  } else {
    // A plain copy: the stat lines follow the item level's section.
    std::size_t i = level_line;
    while (i < lines.size() && !is_separator(lines[i])) ++i;
    for (; i < lines.size(); ++i) {
      if (is_separator(lines[i]) || lines[i].empty() || !is_plain_stat_line(lines[i])) continue;
      reader.add_plain_line(lines[i]);
    }
  }
  return item;
}

}  // namespace halvorn
