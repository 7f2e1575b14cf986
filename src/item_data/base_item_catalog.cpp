#include "item_data/base_item_catalog.h"

#include <utf8proc.h>

#include <algorithm>
#include <cmath>

#include "common/text.h"

namespace halvorn {
namespace {

// One code point of a folded name: where it starts, its length in bytes and what it is.
struct NameChar {
  size_t start;
  size_t length;
  bool word;   // a letter, a digit (or other number), a combining mark or "_"
  bool space;  // white space, which no indexed name begins or ends with
};

// Letters and digits are decided by the Unicode category of the whole code point, so a symbol
// or punctuation mark next to a name (a guillemet or a trademark sign) ends the word
// just as an ASCII one does. A combining mark belongs to the letter before it. A malformed byte
// counts as one character that is neither.
std::vector<NameChar> name_chars(std::string_view text) {
  std::vector<NameChar> chars;
  chars.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    utf8proc_int32_t cp = -1;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                              static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    size_t length = n > 0 ? static_cast<size_t>(n) : 1;
    bool word = false;
    bool space = false;
    if (n > 0) {
      switch (utf8proc_category(cp)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
          word = true;
          break;
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
          space = true;
          break;
        default:
          word = cp == '_';
          space = (cp >= 0x09 && cp <= 0x0D) || cp == 0x85;
      }
    }
    chars.push_back({i, length, word, space});
    i += length;
  }
  return chars;
}

// Integer part of a stat's max when present and not zero, else of its min, else 0.
int stat_amount(const ExportStat& stat) {
  double chosen = stat.max != 0 ? stat.max : stat.min;
  if (!std::isfinite(chosen)) return 0;
  double t = std::trunc(chosen);
  if (t > 1e6 || t < -1e6) return 0;
  return static_cast<int>(t);
}

std::string folded_name_of(const BaseItemRecord& record) {
  auto it = record.find("name");
  if (it == record.end() || !it->is_string()) return {};
  return fold(trim_view(it->get_ref<const std::string&>()));
}

}  // namespace

BaseItemCatalog::BaseItemCatalog(const std::filesystem::path& base_items_path) {
  auto data = load_game_export(base_items_path.parent_path());
  build(*data);
}

BaseItemCatalog::BaseItemCatalog(const GameExport& data) { build(data); }

void BaseItemCatalog::build(const GameExport& data) {
  records_.reserve(data.bases.size());
  for (const auto& base : data.bases) {
    records_.push_back(base.record);
    std::string name = folded_name_of(records_.back());
    if (name.empty()) continue;
    longest_name_bytes_ = std::max(longest_name_bytes_, name.size());
    by_name_[name] = records_.size() - 1;
  }
  for (const auto& mod : data.modifiers) {
    int prefix = 0;
    int suffix = 0;
    for (const auto& stat : mod.stats) {
      if (contains(stat.id, "maximum_prefixes_allowed"))
        prefix += stat_amount(stat);
      else if (contains(stat.id, "maximum_suffixes_allowed"))
        suffix += stat_amount(stat);
    }
    if (prefix != 0 || suffix != 0) implicit_affix_deltas_[mod.id] = {prefix, suffix};
  }
}

const BaseItemRecord* BaseItemCatalog::find_base(std::string_view base_type) const {
  std::string key = fold(trim_view(base_type));
  if (key.empty() || by_name_.empty()) return nullptr;
  if (auto it = by_name_.find(key); it != by_name_.end()) return &records_[it->second];

  // Magic names ("glowing sapphire ring of the whale") and tier-prefixed ones ("advanced silk
  // robe") contain their base's name: try every piece that starts and ends on a word edge. No
  // piece longer than the longest indexed name can be one, which keeps a long line cheap.
  const std::vector<NameChar> chars = name_chars(key);
  const size_t n = chars.size();
  auto starts_word_edge = [&](size_t k) {
    return !chars[k].space && (k == 0 || !chars[k - 1].word || !chars[k].word);
  };
  auto ends_word_edge = [&](size_t k) {  // the piece ends before chars[k]
    return !chars[k - 1].space && (k == n || !chars[k].word || !chars[k - 1].word);
  };
  size_t best_length = 0;
  size_t best_index = 0;
  bool found = false;
  std::string_view view(key);
  for (size_t i = 0; i < n; ++i) {
    if (!starts_word_edge(i)) continue;
    const size_t first_byte = chars[i].start;
    for (size_t j = i + 1; j <= n; ++j) {
      const size_t end_byte = j == n ? key.size() : chars[j].start;
      if (end_byte - first_byte > longest_name_bytes_) break;
      if (!ends_word_edge(j)) continue;
      auto it = by_name_.find(std::string(view.substr(first_byte, end_byte - first_byte)));
      if (it == by_name_.end()) continue;
      size_t length = j - i;  // in code points
      if (!found || length > best_length || (length == best_length && it->second < best_index)) {
        best_length = length;
        best_index = it->second;
        found = true;
      }
    }
  }
  return found ? &records_[best_index] : nullptr;
}

BaseResolution BaseItemCatalog::resolve(std::string_view base_type,
                                        std::string_view item_class) const {
  BaseResolution result;
  result.record = find_base(base_type);
  if (result.record) {
    if (auto it = result.record->find("tags"); it != result.record->end() && it->is_array()) {
      for (const auto& tag : *it)
        if (tag.is_string()) result.tags.insert(tag.get<std::string>());
    }
  }
  for (auto& tag : equipment_class_tags(item_class)) result.tags.insert(std::move(tag));
  result.tags.insert("default");
  return result;
}

ItemRules BaseItemCatalog::item_rules(std::string_view base_type,
                                      std::string_view item_class) const {
  ItemRules rules;
  BaseResolution resolution = resolve(base_type, item_class);
  rules.tags = std::move(resolution.tags);
  rules.record = resolution.record;
  if (rules.record) {
    if (auto it = rules.record->find("implicits"); it != rules.record->end() && it->is_array()) {
      for (const auto& id : *it) {
        // "each as text": a non-text id keeps its JSON spelling.
        rules.implicit_ids.push_back(id.is_string() ? id.get<std::string>() : id.dump());
      }
    }
  }
  bool rule_found = false;
  for (const auto& id : rules.implicit_ids) {
    auto it = implicit_affix_deltas_.find(id);
    if (it == implicit_affix_deltas_.end()) continue;
    rules.max_prefix_modifiers += it->second.first;
    rules.max_suffix_modifiers += it->second.second;
    rule_found = true;
  }
  if (!rule_found) {
    std::string key = fold(trim_view(base_type));
    std::string record_name = rules.record ? folded_name_of(*rules.record) : std::string();
    for (const auto& fallback : BASE_AFFIX_LIMIT_FALLBACKS) {
      if (fallback.base_type == key ||
          (!record_name.empty() && fallback.base_type == record_name)) {
        rules.max_prefix_modifiers = fallback.prefixes;
        rules.max_suffix_modifiers = fallback.suffixes;
        break;
      }
    }
  }
  if (rules.max_prefix_modifiers < 0) rules.max_prefix_modifiers = 0;
  if (rules.max_suffix_modifiers < 0) rules.max_suffix_modifiers = 0;
  return rules;
}

}  // namespace halvorn
