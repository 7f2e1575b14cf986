#include "crafting/item_parser.h"

#include <re2/re2.h>

#include <charconv>
#include <climits>

#include "common/text.h"
#include "crafting/base_lookup.h"
#include "crafting/case_insensitive.h"
#include "crafting/equipment_class_tags.h"

namespace halvorn {
namespace {

bool is_regex_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Length of `word` (lower-case ASCII) at line[i] ignoring case, 0 when it is not there. The long
// s "ſ" counts as an "s", as it does for a case-insensitive regular expression.
size_t word_at(std::string_view line, size_t i, std::string_view word) {
  size_t j = i;
  for (char w : word) {
    if (j < line.size() && (line[j] | 0x20) == w &&
        ((line[j] >= 'a' && line[j] <= 'z') || (line[j] >= 'A' && line[j] <= 'Z'))) {
      ++j;
    } else if (w == 's' && line.substr(j, 2) == "\xC5\xBF") {
      j += 2;
    } else {
      return 0;
    }
  }
  return j - i;
}

// The header form `^\{\s*(?:(?:Fractured|Desecrated|Crafted)\s+)?(Prefix|Suffix|Implicit|
// Enchant|Corrupted|Desecrated|Unique)[^}]*\}`, ignoring case, matched by hand on a trimmed line
// because it runs on every line of every check. Current clients put one source word before the kind
// ("{ Fractured Suffix Modifier ... }"), which the bare form without it would reject. Gives the
// lower-case kind, or "" when the line is no header.
std::string_view header_kind(std::string_view line) {
  static constexpr std::string_view SOURCES[] = {"fractured", "desecrated", "crafted"};
  static constexpr std::string_view KINDS[] = {"prefix",    "suffix",     "implicit", "enchant",
                                               "corrupted", "desecrated", "unique"};
  if (line.empty() || line[0] != '{') return {};
  size_t start = 1;
  while (start < line.size() && is_regex_space(line[start])) ++start;
  auto kind_at = [&](size_t i) -> std::string_view {
    for (auto kind : KINDS) {
      size_t n = word_at(line, i, kind);
      if (n > 0 && line.find('}', i + n) != std::string_view::npos) return kind;
    }
    return {};
  };
  for (auto source : SOURCES) {
    size_t n = word_at(line, start, source);
    if (n == 0) continue;
    size_t i = start + n;
    if (i >= line.size() || !is_regex_space(line[i])) continue;
    while (i < line.size() && is_regex_space(line[i])) ++i;
    if (auto kind = kind_at(i); !kind.empty()) return kind;
  }
  return kind_at(start);
}

// The kinds that name a generation of their own; the others keep "unknown".
bool is_generation(std::string_view kind) {
  return kind == "prefix" || kind == "suffix" || kind == "implicit" || kind == "unique";
}

// What the game writes alone in the first section, after the rarity line, when the character
// cannot use the item; the names follow in the next section.
constexpr std::string_view CANNOT_USE_NOTICE =
    "You cannot use this item. Its stats will be ignored";

// The collected form of a line drops one trailing "(fractured)" or "(desecrated)" marker.
std::string_view without_marker(std::string_view line) {
  for (std::string_view marker :
       {std::string_view("(fractured)"), std::string_view("(desecrated)")}) {
    if (line.size() >= marker.size() &&
        ascii_iequals(line.substr(line.size() - marker.size()), marker)) {
      return trim_view(line.substr(0, line.size() - marker.size()));
    }
  }
  return line;
}

std::string first_group(const RE2& re, std::string_view text, std::string fallback) {
  re2::StringPiece group;
  if (!RE2::PartialMatch(text, re, &group)) return fallback;
  return trim(std::string_view(group.data(), group.size()));
}

}  // namespace

std::vector<ItemModifier> modifier_blocks(std::string_view text) {
  std::vector<ItemModifier> blocks;
  std::string generation = "unknown";
  std::string state = "standard";
  bool open = false;  // inside a block opened by a header
  std::string buffer;
  auto flush = [&] {
    if (!buffer.empty()) blocks.push_back(ItemModifier{buffer, generation, state});
    buffer.clear();
  };
  for (std::string_view raw : split_lines(text)) {
    std::string_view line = trim_view(raw);
    if (std::string_view kind = header_kind(line); !kind.empty()) {
      flush();
      std::string folded_kind(kind);
      generation = is_generation(folded_kind) ? folded_kind : "unknown";
      open = true;
      if (contains_folded(line, "fractured"))
        state = "fractured";
      else if (contains_folded(line, "desecrated") || folded_kind == "desecrated")
        state = "desecrated";
      else if (folded_kind == "corrupted")
        state = "corrupted";
      else if (folded_kind == "enchant")
        state = "enchanted";
      else
        state = "standard";
      continue;
    }
    if (starts_with(line, "--------")) {
      flush();
      generation = "unknown";
      state = "standard";
      open = false;
      continue;
    }
    if (!open || line.empty() || starts_with(line, "Item Class:") || starts_with(line, "Rarity:"))
      continue;
    if (contains_folded(line, "fractured"))
      state = "fractured";
    else if (contains_folded(line, "desecrated"))
      state = "desecrated";
    std::string_view kept = without_marker(line);
    if (kept.empty()) continue;
    if (!buffer.empty()) buffer += ' ';
    buffer.append(kept);
  }
  flush();
  return blocks;
}

std::pair<std::string, std::string> item_names(std::string_view text) {
  std::pair<std::string, std::string> defaults{"Unknown item", "Unknown base"};
  auto lines = split_lines(text);
  size_t i = 0;
  while (i < lines.size() && !starts_with(lines[i], "Rarity:")) ++i;
  if (i == lines.size()) return defaults;
  std::vector<std::string> names;
  auto collect_section = [&] {
    for (++i; i < lines.size(); ++i) {
      std::string_view line = trim_view(lines[i]);
      if (line.empty()) continue;
      if (starts_with(line, "--------")) break;
      names.emplace_back(line);
    }
  };
  collect_section();
  if (names.size() == 1 && names.front() == CANNOT_USE_NOTICE) {
    names.clear();
    collect_section();
  }
  if (names.empty()) return defaults;
  return {join(names, " "), names.back()};
}

ItemSnapshot parse_item_text(std::string_view text, const BaseLookup* bases) {
  static const RE2 class_re(R"((?im)^Item Class:\s*(.+)$)");
  static const RE2 rarity_re(R"((?im)^Rarity:\s*(.+)$)");
  static const RE2 level_re(R"((?im)^Item Level:\s*(\d+))");

  ItemSnapshot item;
  item.raw_text.assign(text);
  item.item_class = first_group(class_re, text, "Unknown");
  item.rarity = first_group(rarity_re, text, "Unknown");
  re2::StringPiece digits;
  if (RE2::PartialMatch(text, level_re, &digits)) {
    long long level = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    item.item_level = error == std::errc() ? static_cast<int>(std::min<long long>(level, INT_MAX))
                                           : INT_MAX;  // too many digits to hold
  }
  std::tie(item.name, item.base_type) = item_names(text);
  item.modifiers = modifier_blocks(text);
  item.fractured = contains_folded(text, "fractured");
  for (std::string_view line : split_lines(text)) {
    if (line.size() >= 9 && line.size() <= 40 && equals_folded(line, "corrupted")) {
      item.corrupted = true;
      break;
    }
  }
  if (bases) {
    ItemRules rules = bases->item_rules(item.base_type, item.item_class);
    // A magic item's one name line carries its affixes ("Hissing Sapphire Ring of the Jaguar"):
    // the base is the record the list found in it.
    if (rules.record && equals_folded(item.rarity, "magic")) {
      const auto name = rules.record->find("name");
      if (name != rules.record->end() && name->is_string() && !name->get<std::string>().empty())
        item.base_type = name->get<std::string>();
    }
    item.tags = std::move(rules.tags);
    item.implicit_ids = std::move(rules.implicit_ids);
    item.max_prefix_modifiers = rules.max_prefix_modifiers;
    item.max_suffix_modifiers = rules.max_suffix_modifiers;
    item.max_explicit_modifiers = rules.max_prefix_modifiers + rules.max_suffix_modifiers;
  } else {
    for (auto& tag : equipment_class_tags(item.item_class)) item.tags.insert(std::move(tag));
    item.tags.insert("default");
  }
  return item;
}

std::string text_for_state(std::string_view item_text, std::string_view requested_state) {
  std::string state = fold(trim_view(requested_state));
  if (state.empty() || state == "any") return std::string(item_text);
  return text_for_state(item_text, modifier_blocks(item_text), state);
}

std::string text_for_state(std::string_view item_text, const std::vector<ItemModifier>& blocks,
                           std::string_view requested_state) {
  std::string state = fold(trim_view(requested_state));
  if (state.empty() || state == "any") return std::string(item_text);
  if (state == "enchantment") state = "enchanted";
  if (state == "corruption") state = "corrupted";
  if (state == "standard" && blocks.empty()) return std::string(item_text);
  std::string out;
  bool first = true;
  for (const auto& block : blocks) {
    bool keep = state == "implicit" ? block.generation == "implicit" : block.state == state;
    if (!keep) continue;
    if (!first) out += '\n';
    out += block.text;
    first = false;
  }
  return out;
}

}  // namespace halvorn
