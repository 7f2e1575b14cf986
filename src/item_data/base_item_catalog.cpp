#include "item_data/base_item_catalog.h"

#include <cmath>

#include "common/text.h"
#include "crafting/item_class.h"

namespace halvorn {
namespace {

bool is_word_byte(unsigned char c) {
  // Bytes of non-ASCII characters count as word characters, so a match never splits one.
  return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
         (c >= 'A' && c <= 'Z');
}

bool is_space_byte(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

size_t code_points(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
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

std::vector<std::string> equipment_class_tags(std::string_view item_class) {
  std::string key = canonical_item_class(item_class);
  for (const auto& entry : EQUIPMENT_CLASS_TAGS) {
    if (entry.item_class != key) continue;
    std::vector<std::string> tags;
    for (auto tag : entry.tag_slots)
      if (!tag.empty()) tags.emplace_back(tag);
    return tags;
  }
  return {};
}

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
    if (!name.empty()) by_name_[name] = records_.size() - 1;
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
  // robe") contain their base's name: try every piece that starts and ends on a word edge.
  const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
  const size_t n = key.size();
  auto starts_word_edge = [&](size_t i) {
    return !is_space_byte(bytes[i]) &&
           (i == 0 || !is_word_byte(bytes[i - 1]) || !is_word_byte(bytes[i]));
  };
  auto ends_word_edge = [&](size_t j) {
    return !is_space_byte(bytes[j - 1]) &&
           (j == n || !is_word_byte(bytes[j]) || !is_word_byte(bytes[j - 1]));
  };
  size_t best_length = 0;
  size_t best_index = 0;
  bool found = false;
  std::string piece;
  for (size_t i = 0; i < n; ++i) {
    if (!starts_word_edge(i) || (bytes[i] & 0xC0) == 0x80) continue;
    for (size_t j = n; j > i; --j) {
      if (!ends_word_edge(j) || (j < n && (bytes[j] & 0xC0) == 0x80)) continue;
      piece.assign(key, i, j - i);
      auto it = by_name_.find(piece);
      if (it == by_name_.end()) continue;
      size_t length = code_points(piece);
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
