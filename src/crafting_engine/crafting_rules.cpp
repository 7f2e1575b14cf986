#include "crafting_engine/crafting_rules.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "common/text.h"
#include "crafting/equipment_class_tags.h"
#include "crafting_engine/range_tokens.h"

namespace halvorn {
namespace {

// Spawn tags of a class, for bases the list does not know: the crafting vocabulary's class
// tag table, with the export's joined class ids ("LifeFlask") read as the names it uses.
std::vector<std::string> class_tags(std::string_view class_id) {
  std::string name;
  for (std::size_t i = 0; i < class_id.size(); ++i) {
    const char c = class_id[i];
    if (i > 0 && c >= 'A' && c <= 'Z' && class_id[i - 1] >= 'a' && class_id[i - 1] <= 'z') {
      name += ' ';
    }
    name += c;
  }
  return equipment_class_tags(name);
}

std::string family_key(const ExportModifier& modifier) {
  std::vector<std::string> groups = modifier.groups;
  std::sort(groups.begin(), groups.end());
  return modifier.domain + "/" + modifier.generation_type + "/" + join(groups, ",");
}

bool is_affix(const ExportModifier& modifier) {
  return modifier.generation_type == "prefix" || modifier.generation_type == "suffix";
}

std::string json_text(const nlohmann::ordered_json& record, const char* key) {
  auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

constexpr std::array<std::string_view, 40> RARE_FIRST_WORDS{
    "Agony",      "Apocalypse", "Armageddon", "Beast",   "Behemoth",  "Blight",   "Blood",
    "Bramble",    "Brimstone",  "Brood",      "Carrion", "Cataclysm", "Chaos",    "Corpse",
    "Corruption", "Damnation",  "Death",      "Dire",    "Dragon",    "Dread",    "Eagle",
    "Empyrean",   "Entropy",    "Fate",       "Gale",    "Ghoul",     "Gloom",    "Hate",
    "Havoc",      "Hypnotic",   "Kraken",     "Miracle", "Mind",      "Oblivion", "Pain",
    "Rapture",    "Rune",       "Skull",      "Storm",   "Victory"};

std::vector<std::string_view> rare_second_words(std::string_view class_id) {
  if (class_id == "Ring") return {"Band", "Circle", "Coil", "Grip", "Loop", "Nail", "Spiral"};
  if (class_id == "Amulet" || class_id == "Talisman")
    return {"Beads", "Charm", "Collar", "Locket", "Medallion", "Pendant", "Torc"};
  if (class_id == "Belt") return {"Bind", "Clasp", "Cord", "Lash", "Lock", "Snare", "Twine"};
  if (class_id == "Helmet") return {"Brow", "Corona", "Crown", "Horn", "Mask", "Visage"};
  if (class_id == "Body Armour") return {"Carapace", "Coat", "Mantle", "Pelt", "Shelter", "Shell"};
  if (class_id == "Gloves") return {"Claw", "Fist", "Grasp", "Hand", "Mitts", "Touch"};
  if (class_id == "Boots") return {"Hoof", "March", "Road", "Stride", "Track", "Tread"};
  if (class_id == "Bow") return {"Arch", "Bane", "Fletch", "Strike", "Thirst", "Wing"};
  if (class_id == "Crossbow") return {"Core", "Bolt", "Mechanism", "Trigger"};
  if (class_id == "Quiver") return {"Impaler", "Keep", "Quill", "Sheath", "Shell"};
  if (class_id == "Jewel") return {"Bliss", "Eye", "Ichor", "Shard", "Sliver", "Spark"};
  if (class_id == "Shield" || class_id == "Buckler") return {"Aegis", "Bastion", "Guard", "Ward"};
  if (class_id == "Warstaff" || class_id == "Staff") return {"Call", "Pillar", "Pole", "Spire"};
  if (class_id == "Wand" || class_id == "Sceptre") return {"Bite", "Crack", "Gnarl", "Song"};
  return {"Edge", "Knell", "Bane", "Blow", "Song", "Wound"};
}

}  // namespace

std::size_t pick_index(CraftRng& rng, std::size_t count) {
  return count == 0 ? 0 : static_cast<std::size_t>(rng() % count);
}

double roll_between(CraftRng& rng, double low, double high, int decimals) {
  if (high < low) std::swap(low, high);
  const double scale = std::pow(10.0, std::clamp(decimals, 0, 6));
  const auto low_steps = static_cast<long long>(std::llround(low * scale));
  const auto high_steps = static_cast<long long>(std::llround(high * scale));
  const auto span = static_cast<unsigned long long>(high_steps - low_steps) + 1;
  return static_cast<double>(low_steps + static_cast<long long>(rng() % span)) / scale;
}

CraftingRules::CraftingRules(std::shared_ptr<const GameExport> data,
                             std::shared_ptr<const ModifierWeights> weights)
    : data_(data ? std::move(data) : std::make_shared<const GameExport>()),
      weights_(std::move(weights)) {
  static std::atomic<std::uint64_t> serials{0};
  serial_ = ++serials;
  const auto& modifiers = data_->modifiers;
  weight_overrides_.resize(modifiers.size());
  for (std::size_t i = 0; i < modifiers.size(); ++i) {
    const ExportModifier& modifier = modifiers[i];
    by_id_.emplace(modifier.id, i);
    if (weights_) {
      if (auto it = weights_->weights.find(modifier.id); it != weights_->weights.end()) {
        weight_overrides_[i] = it->second;
      }
    }
    for (const auto& weight : modifier.spawn_weights) {
      if (weight.weight != 0 && weight.weight != 1) flat_spawn_weights_ = false;
    }
    std::vector<int> numbers;
    for (const std::string& group : modifier.groups) {
      numbers.push_back(
          group_number_.emplace(group, static_cast<int>(group_number_.size())).first->second);
    }
    group_numbers_.push_back(std::move(numbers));
    // A map's values stay where they are as it grows, so the family can be pointed at now.
    std::vector<std::size_t>& family = tier_families_[family_key(modifier)];
    family.push_back(i);
    families_.push_back(&family);
    display_templates_.push_back(game_display_template(modifier.text));
    std::vector<RollRange> ranges;
    for (std::string_view line : split_lines(display_templates_.back())) {
      for (const RangeToken& token : scan_ranges(line)) {
        ranges.push_back({token.low, token.high, value_decimals(token.low_text, token.high_text)});
      }
    }
    roll_ranges_.push_back(std::move(ranges));
    const std::string wording = without_links(modifier.text);
    by_wording_[fold(wording)].push_back(i);
    by_shape_[fold(wording_shape(wording))].push_back(i);
    if (modifier.generation_type == "corrupted") corrupted_pool_.push_back(i);
    if (!is_affix(modifier)) continue;
    if (modifier.domain == "desecrated") {
      desecrated_pool_.push_back(i);
    } else {
      explicit_pool_[modifier.domain].push_back(i);
    }
  }
  for (std::size_t i = 0; i < data_->bases.size(); ++i) {
    const std::string name = fold(trim(json_text(data_->bases[i].record, "name")));
    if (!name.empty()) base_by_name_[name] = i;
  }
}

std::optional<CraftBase> CraftingRules::base_named(std::string_view name) const {
  auto it = base_by_name_.find(fold(trim(name)));
  if (it == base_by_name_.end()) return std::nullopt;
  const auto& record = data_->bases[it->second].record;
  CraftBase base;
  base.name = json_text(record, "name");
  base.item_class = json_text(record, "item_class");
  if (auto tags = record.find("tags"); tags != record.end() && tags->is_array()) {
    for (const auto& tag : *tags) {
      if (tag.is_string() && base.tags.insert(tag.get<std::string>()).second) {
        base.tag_order.push_back(tag.get<std::string>());
      }
    }
  }
  if (base.tags.insert("default").second) base.tag_order.push_back("default");
  if (const std::string domain = json_text(record, "domain"); !domain.empty()) base.domain = domain;
  if (auto level = record.find("drop_level"); level != record.end() && level->is_number()) {
    base.drop_level = std::max(1, level->get<int>());
  }
  if (auto implicits = record.find("implicits");
      implicits != record.end() && implicits->is_array()) {
    for (const auto& id : *implicits) {
      if (id.is_string()) base.implicit_ids.push_back(id.get<std::string>());
    }
  }
  return base;
}

CraftBase CraftingRules::unlisted_base(std::string_view name, std::string_view class_id) const {
  CraftBase base;
  base.name = std::string(name);
  base.item_class = std::string(class_id);
  for (auto& tag : class_tags(class_id)) {
    if (base.tags.insert(tag).second) base.tag_order.push_back(tag);
  }
  base.tags.insert("default");
  base.tag_order.push_back("default");
  if (class_id == "Jewel") base.domain = "misc";
  if (ends_with(class_id, "Flask")) base.domain = "flask";
  return base;
}

const ExportModifier* CraftingRules::modifier(std::string_view id) const {
  auto it = by_id_.find(std::string(id));
  return it == by_id_.end() ? nullptr : &data_->modifiers[it->second];
}

double CraftingRules::spawn_weight(const ExportModifier& modifier, const CraftItem& item) {
  for (const auto& weight : modifier.spawn_weights) {
    if (item.base.tags.count(weight.tag) != 0) return weight.weight;
  }
  return 0;
}

int CraftingRules::tier_of(std::size_t index, const CraftItem& item) const {
  const ExportModifier& modifier = data_->modifiers[index];
  int higher = 0;
  for (std::size_t other_index : *families_[index]) {
    const ExportModifier& other = data_->modifiers[other_index];
    if (other.required_level > modifier.required_level && spawn_weight(other, item) > 0) ++higher;
  }
  return higher + 1;
}

void CraftingRules::reroll_values(CraftModifier& modifier, CraftRng& rng) const {
  modifier.values.clear();
  for (std::string_view line : split_lines(modifier.text_template)) {
    for (const RangeToken& token : scan_ranges(line)) {
      modifier.values.push_back(roll_between(rng, token.low, token.high,
                                             value_decimals(token.low_text, token.high_text)));
    }
  }
}

std::optional<CraftModifier> CraftingRules::roll_modifier(std::string_view mod_id,
                                                          const CraftItem& item,
                                                          CraftRng& rng) const {
  auto it = by_id_.find(std::string(mod_id));
  if (it == by_id_.end()) return std::nullopt;
  return roll_tier(it->second, item, rng);
}

CraftModifier CraftingRules::roll_tier(std::size_t index, const CraftItem& item, CraftRng& rng,
                                       std::optional<int> tier) const {
  const ExportModifier& source = data_->modifiers[index];
  CraftModifier rolled;
  rolled.mod_id = source.id;
  rolled.generation = is_affix(source)                        ? source.generation_type
                      : source.generation_type == "corrupted" ? "enhancement"
                                                              : "implicit";
  rolled.name = source.name;
  rolled.tier = is_affix(source) ? (tier ? *tier : tier_of(index, item)) : 0;
  rolled.text_template = display_templates_[index];
  rolled.groups = source.groups;
  rolled.required_level = source.required_level;
  rolled.desecrated = source.domain == "desecrated";
  // As reroll_values rolls them, with the template's ranges read once.
  rolled.values.reserve(roll_ranges_[index].size());
  for (const RollRange& range : roll_ranges_[index]) {
    rolled.values.push_back(roll_between(rng, range.low, range.high, range.decimals));
  }
  return rolled;
}

void CraftingRules::set_capacity(CraftItem& item) const {
  int prefixes = 3, suffixes = 3;
  if (item.base.item_class == "Jewel") prefixes = suffixes = 2;
  for (const auto& id : item.base.implicit_ids) {
    const ExportModifier* implicit = modifier(id);
    if (implicit == nullptr) continue;
    for (const auto& stat : implicit->stats) {
      const double amount = stat.max != 0 ? stat.max : stat.min;
      if (contains(stat.id, "maximum_prefixes_allowed")) prefixes += static_cast<int>(amount);
      if (contains(stat.id, "maximum_suffixes_allowed")) suffixes += static_cast<int>(amount);
    }
  }
  item.max_prefixes = std::max(0, prefixes);
  item.max_suffixes = std::max(0, suffixes);
}

CraftItem CraftingRules::make_item(const CraftBase& base, int item_level, CraftRng& rng) const {
  CraftItem item;
  item.base = base;
  item.item_level = std::max(1, item_level);
  set_capacity(item);
  for (const auto& id : base.implicit_ids) {
    if (auto implicit = roll_modifier(id, item, rng)) {
      implicit->generation = "implicit";
      implicit->desecrated = false;
      item.implicits.push_back(std::move(*implicit));
    }
  }
  return item;
}

const CraftingRules::SpawnList& CraftingRules::spawnable(const CraftItem& item,
                                                         bool desecrated_pool) const {
  constexpr std::size_t MAX_CACHED = 256;
  // The list a thread asked for last, per pool: a simulated craft asks for the same one on every
  // application, and the shared cache's lock would have every thread of an estimate wait on it.
  struct Remembered {
    std::uint64_t serial = 0;
    std::string key;
    std::shared_ptr<const SpawnList> list;
  };
  thread_local Remembered remembered[2];
  thread_local std::string key;
  key.assign(desecrated_pool ? "d" : "e");
  key += std::to_string(item.item_level);
  key += '\x1f';
  key += item.base.domain;
  for (const std::string& tag : item.base.tags) {
    key += '\x1f';
    key += tag;
  }
  Remembered& last = remembered[desecrated_pool ? 1 : 0];
  if (last.serial == serial_ && last.list && last.key == key) return *last.list;
  auto remember = [&](std::shared_ptr<const SpawnList> list) -> const SpawnList& {
    last.serial = serial_;
    last.key = key;
    last.list = std::move(list);
    return *last.list;
  };
  {
    std::lock_guard<std::mutex> hold(spawn_lock_);
    if (auto it = spawn_cache_.find(key); it != spawn_cache_.end()) return remember(it->second);
  }
  auto list = std::make_shared<SpawnList>();
  const std::vector<std::size_t>* pool = nullptr;
  if (desecrated_pool) {
    pool = &desecrated_pool_;
  } else if (auto it = explicit_pool_.find(item.base.domain); it != explicit_pool_.end()) {
    pool = &it->second;
  }
  if (pool != nullptr) {
    for (std::size_t index : *pool) {
      const ExportModifier& candidate = data_->modifiers[index];
      if (candidate.required_level > item.item_level) continue;
      double weight = spawn_weight(candidate, item);
      if (weight <= 0) continue;
      // The file changes how likely a modifier is, never where it can roll.
      if (weight_overrides_[index]) weight = *weight_overrides_[index];
      if (weight <= 0) continue;
      const std::vector<int>& groups = group_numbers_[index];
      const bool prefix = candidate.generation_type == "prefix";
      const Drawable tier{index, weight, tier_of(index, item)};
      for (SpawnSide* side : {&list->all, prefix ? &list->prefixes : &list->suffixes}) {
        if (side->runs.empty() || side->runs.back().prefix != prefix ||
            group_numbers_[side->tiers.back().index] != groups) {
          side->runs.push_back({side->tiers.size(), side->tiers.size(), prefix,
                                candidate.required_level, groups.empty() ? -1 : groups.front(),
                                groups.size() > 1 ? &groups : nullptr});
        }
        SpawnRun& run = side->runs.back();
        run.lowest_level = std::min(run.lowest_level, candidate.required_level);
        ++run.end;
        side->tiers.push_back(tier);
        side->required_levels.push_back(candidate.required_level);
      }
    }
  }
  std::shared_ptr<const SpawnList> shared = list;
  {
    std::lock_guard<std::mutex> hold(spawn_lock_);
    if (spawn_cache_.size() >= MAX_CACHED) spawn_cache_.clear();
    spawn_cache_.emplace(key, shared);
  }
  return remember(shared);
}

std::vector<int> CraftingRules::group_numbers_of(const std::vector<std::string>& groups) const {
  std::vector<int> numbers;
  for (const std::string& group : groups) {
    // A group no tier has blocks nothing.
    if (auto it = group_number_.find(group); it != group_number_.end()) {
      numbers.push_back(it->second);
    }
  }
  return numbers;
}

void CraftingRules::collect_candidates(const CraftItem& item, int minimum_level,
                                       const std::vector<int>& excluded, bool desecrated,
                                       std::vector<Drawable>& out) const {
  out.clear();
  const bool prefix_open = item.open_prefixes() > 0;
  const bool suffix_open = item.open_suffixes() > 0;
  if (!prefix_open && !suffix_open) return;
  const SpawnList& regular = spawnable(item, false);
  const SpawnList* abyssal = desecrated ? &spawnable(item, true) : nullptr;
  // The groups already on the item and the excluded ones, as a flag per group number (kept per
  // thread and cleared again after the scan, which reads it for every tier of the list).
  thread_local std::vector<unsigned char> blocked;
  if (blocked.size() < group_number_.size()) blocked.resize(group_number_.size(), 0);
  thread_local std::vector<int> marked;
  marked.clear();
  auto block = [&](int group) {
    if (group < 0 || static_cast<std::size_t>(group) >= blocked.size()) return;
    if (blocked[static_cast<std::size_t>(group)] == 0) {
      blocked[static_cast<std::size_t>(group)] = 1;
      marked.push_back(group);
    }
  };
  for (const auto& present : item.explicits) {
    for (const auto& group : present.groups) {
      if (auto it = group_number_.find(group); it != group_number_.end()) block(it->second);
    }
  }
  for (int group : excluded) block(group);
  auto is_blocked = [&](int group) {
    return group >= 0 && static_cast<std::size_t>(group) < blocked.size() &&
           blocked[static_cast<std::size_t>(group)] != 0;
  };
  auto consider = [&](const SpawnList& list) {
    const SpawnSide& side = prefix_open && suffix_open ? list.all
                            : prefix_open              ? list.prefixes
                                                       : list.suffixes;
    for (const SpawnRun& run : side.runs) {
      if (run.prefix ? !prefix_open : !suffix_open) continue;
      if (run.groups ? std::any_of(run.groups->begin(), run.groups->end(), is_blocked)
                     : run.first_group >= 0 && is_blocked(run.first_group)) {
        continue;
      }
      const auto first = side.tiers.begin() + static_cast<std::ptrdiff_t>(run.begin);
      const auto last = side.tiers.begin() + static_cast<std::ptrdiff_t>(run.end);
      if (run.lowest_level >= minimum_level) {
        out.insert(out.end(), first, last);
        continue;
      }
      for (std::size_t at = run.begin; at < run.end; ++at) {
        if (side.required_levels[at] >= minimum_level) out.push_back(side.tiers[at]);
      }
    }
  };
  consider(regular);
  // Desecration draws from the base's own modifiers and from the abyssal lords' ones.
  if (abyssal) consider(*abyssal);
  for (int group : marked) blocked[static_cast<std::size_t>(group)] = 0;
}

std::vector<CraftingRules::Candidate> CraftingRules::candidates(
    const CraftItem& item, int minimum_level, const std::set<std::string>& excluded_groups,
    bool desecrated) const {
  std::vector<Drawable> drawable;
  collect_candidates(item, minimum_level,
                     group_numbers_of({excluded_groups.begin(), excluded_groups.end()}), desecrated,
                     drawable);
  std::vector<Candidate> out;
  out.reserve(drawable.size());
  for (const Drawable& entry : drawable) {
    out.push_back({&data_->modifiers[entry.index], entry.weight});
  }
  return out;
}

bool CraftingRules::add_random(CraftItem& item, CraftRng& rng, int minimum_level,
                               const std::vector<int>& excluded_groups, bool desecrated) const {
  // Kept per thread: the scan runs on every application of an estimate.
  thread_local std::vector<Drawable> pool;
  collect_candidates(item, minimum_level, excluded_groups, desecrated, pool);
  if (pool.empty()) return false;
  double total = 0;
  for (const auto& candidate : pool) total += candidate.weight;
  double point = static_cast<double>(rng() >> 11) * 0x1.0p-53 * total;
  const Drawable* chosen = &pool.back();
  for (const auto& candidate : pool) {
    if (point < candidate.weight) {
      chosen = &candidate;
      break;
    }
    point -= candidate.weight;
  }
  CraftModifier rolled = roll_tier(chosen->index, item, rng, chosen->tier);
  rolled.desecrated = desecrated;
  item.explicits.push_back(std::move(rolled));
  return true;
}

const ExportModifier* CraftingRules::match_wording(std::string_view display_template,
                                                   std::string_view generation,
                                                   std::string_view name) const {
  auto it = by_wording_.find(fold(ascending_ranges(display_template)));
  if (it == by_wording_.end()) return nullptr;
  const ExportModifier* best = nullptr;
  int best_score = -1;
  for (std::size_t index : it->second) {
    const ExportModifier& candidate = data_->modifiers[index];
    int score = 0;
    if (!generation.empty() && candidate.generation_type == generation) score += 2;
    if (!name.empty() && candidate.name == name) score += 1;
    if (score > best_score) {
      best = &candidate;
      best_score = score;
    }
  }
  return best;
}

std::optional<std::size_t> CraftingRules::match_plain_line(std::string_view line,
                                                           const CraftItem& item) const {
  auto it = by_shape_.find(fold(wording_shape(line)));
  if (it == by_shape_.end()) return std::nullopt;
  const auto numbers = wording_numbers(line);
  std::optional<std::size_t> fallback;
  for (std::size_t index : it->second) {
    const ExportModifier& candidate = data_->modifiers[index];
    if (!is_affix(candidate) || spawn_weight(candidate, item) <= 0) continue;
    const auto slots = wording_numbers(without_links(candidate.text));
    if (slots.size() != numbers.size()) continue;
    bool holds = true;
    for (std::size_t i = 0; i < slots.size() && holds; ++i) {
      holds = numbers[i].value >= slots[i].low && numbers[i].value <= slots[i].high;
    }
    if (holds) return index;
    if (!fallback) fallback = index;
  }
  return fallback;
}

std::optional<CraftBase> CraftingRules::base_within(std::string_view name_line) const {
  const std::string folded = fold(name_line);
  std::size_t best_length = 0;
  std::string best;
  for (const auto& [name, index] : base_by_name_) {
    if (name.size() > best_length && contains(folded, name)) {
      best_length = name.size();
      best = name;
    }
  }
  if (best.empty()) return std::nullopt;
  return base_named(best);
}

std::string CraftingRules::rare_name(const CraftItem& item, CraftRng& rng) const {
  const auto second = rare_second_words(item.base.item_class);
  return std::string(RARE_FIRST_WORDS[pick_index(rng, RARE_FIRST_WORDS.size())]) + " " +
         std::string(second[pick_index(rng, second.size())]);
}

}  // namespace halvorn
