#include "item_data/modifier_catalog.h"

#include <re2/re2.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <utility>

#include "common/text.h"
#include "crafting/modifier_pattern.h"
#include "item_data/modifier_pattern_set.h"

namespace halvorn {
namespace {

bool kept_domain(const std::string& domain) {
  return domain == "item" || domain == "crafted" || domain == "desecrated";
}

bool kept_generation(const std::string& generation) {
  return generation == "prefix" || generation == "suffix" || generation == "corrupted" ||
         generation == "instilled";
}

// "desecrated" -> "Desecrated"; the kept domains and generations are single lower-case words.
std::string capitalised(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// Fields are joined with control characters no export text carries, so that distinct
// identities never collide.
std::string identity_key(const std::string& folded_template, const std::string& generation,
                         const std::vector<std::string>& groups, const std::string& domain) {
  std::string key = folded_template;
  key += '\x1f';
  key += generation;
  key += '\x1f';
  for (const auto& group : groups) {
    key += group;
    key += '\x1e';
  }
  key += '\x1f';
  key += domain;
  return key;
}

bool shares_tag(const std::vector<std::string>& sorted_tags, const ItemTagSet& item_tags) {
  for (const auto& tag : sorted_tags)
    if (item_tags.count(tag)) return true;
  return false;
}


ModifierVariant variant_of(const ExportModifier& mod, std::string cleaned_text) {
  ModifierVariant variant;
  variant.id = mod.id;
  variant.name = mod.name;
  variant.required_level = mod.required_level;
  variant.stats = mod.stats;
  for (const auto& weight : mod.spawn_weights)
    if (!weight.tag.empty() && weight.weight > 0) variant.spawn_tags.push_back(weight.tag);
  std::sort(variant.spawn_tags.begin(), variant.spawn_tags.end());
  variant.text = std::move(cleaned_text);
  return variant;
}

// The export's tiers of one modifier, gathered under one record.
struct GroupedRecords {
  std::vector<ModifierRecord> records;
  std::vector<std::string> sort_texts;  // folded template per record
};

GroupedRecords group_by_identity(const GameExport& game_export) {
  GroupedRecords grouped;
  std::unordered_map<std::string, size_t> by_identity;
  for (const ExportModifier& mod : game_export.modifiers) {
    // Most of the export (unique, flask, misc tiers) is never kept: test that before cleaning.
    if (!kept_domain(mod.domain) || !kept_generation(mod.generation_type)) continue;
    std::string cleaned = clean_modifier_text(mod.text);
    if (cleaned.empty()) continue;
    std::vector<std::string> groups = mod.groups;
    std::sort(groups.begin(), groups.end());
    std::string tier_template = modifier_tier_template(cleaned);
    std::string folded_template = fold(tier_template);
    auto [it, is_new] = by_identity.try_emplace(
        identity_key(folded_template, mod.generation_type, groups, mod.domain),
        grouped.records.size());
    if (is_new) {
      ModifierRecord record;
      record.category = capitalised(mod.domain) + " / " + capitalised(mod.generation_type);
      record.id = mod.id;
      record.text = std::move(tier_template);
      record.details.domain = mod.domain;
      record.details.generation = mod.generation_type;
      record.details.groups = std::move(groups);
      grouped.records.push_back(std::move(record));
      grouped.sort_texts.push_back(std::move(folded_template));
    }
    grouped.records[it->second].details.variants.push_back(variant_of(mod, std::move(cleaned)));
  }
  return grouped;
}

// Tiers from the lowest required level up; the record's level range and tags follow from them.
void summarise_tiers(ModifierDetails& details) {
  std::stable_sort(details.variants.begin(), details.variants.end(),
                   [](const ModifierVariant& a, const ModifierVariant& b) {
                     return a.required_level < b.required_level;
                   });
  details.tier_count = static_cast<int>(details.variants.size());
  if (!details.variants.empty()) {
    details.required_level = details.variants.front().required_level;
    details.max_required_level = details.variants.back().required_level;
  }
  std::set<std::string> tags;
  for (const auto& variant : details.variants)
    tags.insert(variant.spawn_tags.begin(), variant.spawn_tags.end());
  details.spawn_tags.assign(tags.begin(), tags.end());
}

// By generation, then by folded text.
std::vector<ModifierRecord> in_library_order(GroupedRecords grouped) {
  auto& built = grouped.records;
  for (ModifierRecord& record : built) summarise_tiers(record.details);
  std::vector<size_t> order(built.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const auto& ga = built[a].details.generation;
    const auto& gb = built[b].details.generation;
    if (ga != gb) return ga < gb;
    return grouped.sort_texts[a] < grouped.sort_texts[b];
  });
  std::vector<ModifierRecord> ordered;
  ordered.reserve(built.size());
  for (size_t i : order) ordered.push_back(std::move(built[i]));
  return ordered;
}

}  // namespace

std::string modifier_tier_template(std::string_view cleaned_text) {
  static const RE2 range(R"(\([+-]?\d+(?:\.\d+)?\s*-\s*[+-]?\d+(?:\.\d+)?\))");
  std::string out(cleaned_text);
  RE2::GlobalReplace(&out, range, "#");
  return out;
}

struct ModifierCatalog::LazyPatterns {
  std::once_flag once;
  std::unique_ptr<ModifierPatternSet> set;
};

ModifierCatalog::ModifierCatalog() : patterns_(std::make_unique<LazyPatterns>()) {}
ModifierCatalog::ModifierCatalog(ModifierCatalog&&) noexcept = default;
ModifierCatalog& ModifierCatalog::operator=(ModifierCatalog&&) noexcept = default;
ModifierCatalog::~ModifierCatalog() = default;

ModifierCatalog ModifierCatalog::from_data_dir(const std::filesystem::path& data_dir) {
  auto decoded = load_game_export(data_dir);
  return decoded ? ModifierCatalog(*decoded) : ModifierCatalog();
}

ModifierCatalog::ModifierCatalog(const GameExport& game_export)
    : patterns_(std::make_unique<LazyPatterns>()) {
  records_ = in_library_order(group_by_identity(game_export));
  build_search_index();
}

// Search and eligibility run on every keystroke and capture: fold the haystacks and turn the
// tags into bit masks once, here.
void ModifierCatalog::build_search_index() {
  for (const auto& record : records_)
    for (const auto& variant : record.details.variants)
      for (const auto& tag : variant.spawn_tags)
        tag_numbers_.try_emplace(tag, static_cast<uint32_t>(tag_numbers_.size()));
  words_per_mask_ = std::max<size_t>(1, (tag_numbers_.size() + 63) / 64);
  haystacks_.reserve(records_.size());
  variant_masks_.reserve(records_.size());
  for (const auto& record : records_) {
    haystacks_.push_back(fold(record.text + " " + record.id + " " + record.category));
    std::vector<std::pair<int, uint32_t>> masks;
    masks.reserve(record.details.variants.size());
    for (const auto& variant : record.details.variants) {
      auto offset = static_cast<uint32_t>(mask_words_.size());
      mask_words_.resize(mask_words_.size() + words_per_mask_, 0);
      for (const auto& tag : variant.spawn_tags) {
        uint32_t bit = tag_numbers_.at(tag);
        mask_words_[offset + bit / 64] |= uint64_t{1} << (bit % 64);
      }
      masks.emplace_back(variant.required_level, offset);
    }
    variant_masks_.push_back(std::move(masks));
  }
}

std::vector<uint64_t> ModifierCatalog::item_mask(const ItemTagSet& item_tags) const {
  std::vector<uint64_t> mask(words_per_mask_, 0);
  for (const auto& tag : item_tags) {
    auto it = tag_numbers_.find(tag);
    if (it != tag_numbers_.end()) mask[it->second / 64] |= uint64_t{1} << (it->second % 64);
  }
  return mask;
}

bool ModifierCatalog::eligible_at(size_t index, const std::vector<uint64_t>& mask,
                                  int item_level) const {
  for (const auto& [level, offset] : variant_masks_[index]) {
    if (item_level != 0 && level > item_level) continue;
    for (size_t w = 0; w < words_per_mask_; ++w)
      if (mask_words_[offset + w] & mask[w]) return true;
  }
  return false;
}

std::optional<size_t> ModifierCatalog::index_of(const ModifierRecord& record) const {
  std::less<const ModifierRecord*> before;
  const ModifierRecord* first = records_.data();
  if (records_.empty() || before(&record, first) || !before(&record, first + records_.size()))
    return std::nullopt;
  return static_cast<size_t>(&record - first);
}

bool ModifierCatalog::eligible(const ModifierRecord& record, const ItemTagSet* item_tags,
                                int item_level) const {
  if (!item_tags || item_tags->empty()) return true;
  if (auto index = index_of(record)) return eligible_at(*index, item_mask(*item_tags), item_level);
  for (const auto& variant : record.details.variants) {
    if (item_level != 0 && variant.required_level > item_level) continue;
    if (shares_tag(variant.spawn_tags, *item_tags)) return true;
  }
  return false;
}

std::vector<const ModifierRecord*> ModifierCatalog::search(std::string_view query, size_t limit,
                                                           const ItemTagSet* item_tags,
                                                           int item_level) const {
  std::vector<std::string> words;
  for (std::string_view word : split_words(query)) words.push_back(fold(word));
  bool filtered = item_tags && !item_tags->empty();
  std::vector<uint64_t> mask = filtered ? item_mask(*item_tags) : std::vector<uint64_t>{};

  std::vector<const ModifierRecord*> results;
  for (size_t i = 0; i < records_.size() && results.size() < limit; ++i) {
    if (filtered && !eligible_at(i, mask, item_level)) continue;
    const std::string& haystack = haystacks_[i];
    bool all = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
      return haystack.find(word) != std::string::npos;
    });
    if (all) results.push_back(&records_[i]);
  }
  return results;
}

const ModifierPatternSet& ModifierCatalog::patterns() const {
  std::call_once(patterns_->once, [this] {
    std::vector<std::string> texts;
    texts.reserve(records_.size());
    for (const auto& record : records_) texts.push_back(record.text);
    patterns_->set = std::make_unique<ModifierPatternSet>(texts);
  });
  return *patterns_->set;
}

std::vector<const ModifierRecord*> ModifierCatalog::records_matching(
    std::string_view compact_text) const {
  std::vector<const ModifierRecord*> out;
  if (!patterns_ || records_.empty()) return out;  // moved-from or empty
  for (size_t index : patterns().matches(compact_text)) out.push_back(&records_[index]);
  return out;
}

}  // namespace halvorn
