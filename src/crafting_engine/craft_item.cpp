#include "crafting_engine/craft_item.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/text.h"
#include "crafting_engine/range_tokens.h"

namespace halvorn {
namespace {

constexpr std::string_view SEPARATOR = "--------";

constexpr std::array<std::pair<std::string_view, std::string_view>, 34> CLASS_DISPLAY{{
    {"Amulet", "Amulets"},
    {"Ring", "Rings"},
    {"Belt", "Belts"},
    {"Helmet", "Helmets"},
    {"Body Armour", "Body Armours"},
    {"Gloves", "Gloves"},
    {"Boots", "Boots"},
    {"Shield", "Shields"},
    {"Buckler", "Bucklers"},
    {"Focus", "Foci"},
    {"Wand", "Wands"},
    {"Staff", "Staves"},
    {"Warstaff", "Quarterstaves"},
    {"Sceptre", "Sceptres"},
    {"Bow", "Bows"},
    {"Crossbow", "Crossbows"},
    {"Quiver", "Quivers"},
    {"Jewel", "Jewels"},
    {"One Hand Mace", "One Hand Maces"},
    {"Two Hand Mace", "Two Hand Maces"},
    {"One Hand Sword", "One Hand Swords"},
    {"Two Hand Sword", "Two Hand Swords"},
    {"One Hand Axe", "One Hand Axes"},
    {"Two Hand Axe", "Two Hand Axes"},
    {"Spear", "Spears"},
    {"Dagger", "Daggers"},
    {"Claw", "Claws"},
    {"Flail", "Flails"},
    {"Talisman", "Talismans"},
    {"LifeFlask", "Life Flasks"},
    {"ManaFlask", "Mana Flasks"},
    {"UtilityFlask", "Charms"},
    {"TrapTool", "Traps"},
    {"FishingRod", "Fishing Rods"},
}};

std::string join_sections(const std::vector<std::vector<std::string>>& sections,
                          const ItemTextStyle& style) {
  const std::string_view newline = style.crlf ? "\r\n" : "\n";
  std::string out;
  bool first = true;
  for (const auto& section : sections) {
    if (section.empty()) continue;
    if (!first) {
      out += SEPARATOR;
      out += newline;
    }
    first = false;
    for (const auto& line : section) {
      out += line;
      out += newline;
    }
  }
  if (!style.trailing_newline && ends_with(out, newline)) out.resize(out.size() - newline.size());
  return out;
}

int requirement_level(const CraftItem& item) {
  int highest = 0;
  for (const auto& modifier : item.explicits) highest = std::max(highest, modifier.required_level);
  return std::max(item.base.drop_level, highest * 4 / 5);
}

std::vector<std::string> identity_section(const CraftItem& item) {
  std::vector<std::string> lines{"Item Class: " + display_item_class(item.base.item_class),
                                 "Rarity: " + item.rarity};
  for (auto& line : item.name_lines()) lines.push_back(std::move(line));
  return lines;
}

std::vector<const CraftModifier*> explicit_order(const CraftItem& item) {
  std::vector<const CraftModifier*> order;
  for (const char* generation : {"prefix", "suffix", "unique"}) {
    for (const auto& modifier : item.explicits) {
      if (modifier.generation == generation) order.push_back(&modifier);
    }
  }
  return order;
}

std::vector<std::vector<std::string>> common_head(const CraftItem& item) {
  std::vector<std::vector<std::string>> sections{identity_section(item)};
  if (const int level = requirement_level(item); level > 1) {
    sections.push_back({"Requires: Level " + std::to_string(level)});
  }
  sections.push_back({"Item Level: " + std::to_string(item.item_level)});
  return sections;
}

void add_tail(const CraftItem& item, std::vector<std::vector<std::string>>& sections) {
  if (item.corrupted) sections.push_back({"Corrupted"});
  if (item.fractured()) sections.push_back({"Fractured Item"});
}

}  // namespace

int CraftItem::prefix_count() const {
  return static_cast<int>(std::count_if(explicits.begin(), explicits.end(),
                                        [](const auto& m) { return m.generation == "prefix"; }));
}

int CraftItem::suffix_count() const {
  return static_cast<int>(std::count_if(explicits.begin(), explicits.end(),
                                        [](const auto& m) { return m.generation == "suffix"; }));
}

bool CraftItem::fractured() const {
  return std::any_of(explicits.begin(), explicits.end(), [](const auto& m) { return m.fractured; });
}

bool CraftItem::has_desecrated() const {
  return std::any_of(explicits.begin(), explicits.end(),
                     [](const auto& m) { return m.desecrated; });
}

int CraftItem::open_prefixes() const {
  const int capacity = rarity == "Magic" ? 1 : rarity == "Rare" ? max_prefixes : 0;
  return std::max(0, capacity - prefix_count());
}

int CraftItem::open_suffixes() const {
  const int capacity = rarity == "Magic" ? 1 : rarity == "Rare" ? max_suffixes : 0;
  return std::max(0, capacity - suffix_count());
}

std::vector<std::string> CraftItem::name_lines() const {
  if (rarity == "Magic") {
    std::string prefix, suffix;
    for (const auto& modifier : explicits) {
      if (modifier.generation == "prefix" && prefix.empty()) prefix = modifier.name;
      if (modifier.generation == "suffix" && suffix.empty()) suffix = modifier.name;
    }
    std::string line = base.name;
    if (!prefix.empty()) line = prefix + " " + line;
    if (!suffix.empty()) line += " " + suffix;
    return {line};
  }
  if ((rarity == "Rare" || rarity == "Unique") && !name.empty()) return {name, base.name};
  return {base.name};
}

std::string display_item_class(std::string_view class_id) {
  for (const auto& [id, display] : CLASS_DISPLAY) {
    if (id == class_id) return std::string(display);
  }
  return std::string(class_id);
}

std::string class_id_for_display(std::string_view display_class) {
  const std::string wanted = fold(trim(display_class));
  for (const auto& [id, display] : CLASS_DISPLAY) {
    if (fold(display) == wanted || fold(id) == wanted) return std::string(id);
  }
  return {};
}

int range_decimals(std::string_view low, std::string_view high) {
  auto decimals = [](std::string_view text) {
    const auto dot = text.find('.');
    return dot == std::string_view::npos ? 0 : static_cast<int>(text.size() - dot - 1);
  };
  return std::max(decimals(low), decimals(high));
}

int value_decimals(std::string_view low, std::string_view high) {
  const int decimals = range_decimals(low, high);
  return decimals == 0 ? 0 : std::max(2, decimals);
}

std::string format_rolled_value(double value, int decimals) {
  // Written as "%.*f" writes it (both round the exact binary value), without printf's cost: an
  // estimate formats every value of every application.
  char buffer[512];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               std::clamp(decimals, 0, 6));
  if (written.ec != std::errc()) {
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 6), value);
    written.ptr = buffer + std::strlen(buffer);
  }
  std::string text(buffer, written.ptr);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::vector<std::string> modifier_lines(const CraftModifier& modifier, bool advanced) {
  std::vector<std::string> lines;
  write_modifier_lines(modifier, advanced,
                       [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void write_modifier_lines(const CraftModifier& modifier, bool advanced,
                          const std::function<void(std::string_view)>& write) {
  std::size_t value_index = 0;
  std::string out;
  for (std::string_view line : split_lines(modifier.text_template)) {
    out.clear();
    std::size_t cursor = 0;
    for (const RangeToken& token : scan_ranges(line)) {
      out.append(line.substr(cursor, token.position - cursor));
      const double value =
          value_index < modifier.values.size() ? modifier.values[value_index] : token.low;
      ++value_index;
      out += format_rolled_value(value, value_decimals(token.low_text, token.high_text));
      if (advanced) out.append(line.substr(token.position, token.length));
      cursor = token.position + token.length;
    }
    out.append(line.substr(cursor));
    if (!advanced) {
      if (modifier.fractured) {
        out += " (fractured)";
      } else if (modifier.desecrated) {
        out += " (desecrated)";
      }
    }
    write(out);
  }
}

std::string modifier_header(const CraftModifier& modifier) {
  if (modifier.generation == "implicit") return "{ Implicit Modifier }";
  if (modifier.generation == "enhancement") return "{ Corruption Enhancement }";
  if (modifier.generation == "unique") return "{ Unique Modifier }";
  std::string header = "{ ";
  if (modifier.fractured) {
    header += "Fractured ";
  } else if (modifier.desecrated) {
    header += "Desecrated ";
  }
  header += modifier.generation == "prefix" ? "Prefix Modifier \"" : "Suffix Modifier \"";
  header += modifier.name + "\"";
  if (modifier.tier > 0) header += " (Tier: " + std::to_string(modifier.tier) + ")";
  header += " }";
  return header;
}

std::vector<CraftModifierView> modifier_views(const CraftItem& item) {
  std::vector<CraftModifierView> views;
  auto add = [&views](const CraftModifier& modifier) {
    const std::string state = modifier.fractured    ? "fractured"
                              : modifier.desecrated ? "desecrated"
                                                    : "standard";
    views.push_back({join(modifier_lines(modifier, true), " "), modifier.generation, state});
  };
  for (const auto& modifier : item.implicits) add(modifier);
  for (const CraftModifier* modifier : explicit_order(item)) {
    if (modifier->is_explicit()) add(*modifier);
  }
  return views;
}

void write_advanced_text(const CraftItem& item, AdvancedTextWriter& writer) {
  // The lines are put together in one buffer: the estimate writes every item it rolls.
  std::string line;
  line.reserve(64);
  line.assign("Item Class: ").append(display_item_class(item.base.item_class));
  writer.line(line);
  line.assign("Rarity: ").append(item.rarity);
  writer.line(line);
  for (const std::string& name : item.name_lines()) writer.line(name);
  if (const int level = requirement_level(item); level > 1) {
    writer.line(SEPARATOR);
    line.assign("Requires: Level ").append(std::to_string(level));
    writer.line(line);
  }
  writer.line(SEPARATOR);
  line.assign("Item Level: ").append(std::to_string(item.item_level));
  writer.line(line);
  for (const std::vector<CraftModifier>* section : {&item.enhancements, &item.implicits}) {
    if (section->empty()) continue;
    writer.line(SEPARATOR);
    for (const CraftModifier& modifier : *section) writer.block(modifier);
  }
  bool any_explicit = false;
  for (const char* generation : {"prefix", "suffix", "unique"}) {
    for (const CraftModifier& modifier : item.explicits) {
      if (modifier.generation != generation) continue;
      if (!any_explicit) writer.line(SEPARATOR);
      any_explicit = true;
      writer.block(modifier);
    }
  }
  if (item.corrupted) {
    writer.line(SEPARATOR);
    writer.line("Corrupted");
  }
  if (item.fractured()) {
    writer.line(SEPARATOR);
    writer.line("Fractured Item");
  }
}

std::string advanced_item_text(const CraftItem& item, const ItemTextStyle& style) {
  class Joined final : public AdvancedTextWriter {
   public:
    explicit Joined(std::string_view newline) : newline_(newline) {}
    void line(std::string_view text) override {
      out.append(text);
      out.append(newline_);
    }
    void block(const CraftModifier& modifier) override {
      line(modifier_header(modifier));
      for (const auto& stat : modifier_lines(modifier, true)) line(stat);
    }
    std::string out;

   private:
    std::string_view newline_;
  };
  Joined joined(style.crlf ? "\r\n" : "\n");
  write_advanced_text(item, joined);
  std::string out = std::move(joined.out);
  const std::string_view newline = style.crlf ? "\r\n" : "\n";
  if (!style.trailing_newline && ends_with(out, newline)) out.resize(out.size() - newline.size());
  return out;
}

std::string plain_item_text(const CraftItem& item, const ItemTextStyle& style) {
  auto sections = common_head(item);
  std::vector<std::string> enhancements, implicits, explicits;
  for (const auto& modifier : item.enhancements) {
    for (const auto& line : modifier_lines(modifier, false))
      enhancements.push_back(line + " (enchant)");
  }
  for (const auto& modifier : item.implicits) {
    for (const auto& line : modifier_lines(modifier, false))
      implicits.push_back(line + " (implicit)");
  }
  for (const CraftModifier* modifier : explicit_order(item)) {
    for (auto& line : modifier_lines(*modifier, false)) explicits.push_back(std::move(line));
  }
  sections.push_back(std::move(enhancements));
  sections.push_back(std::move(implicits));
  sections.push_back(std::move(explicits));
  add_tail(item, sections);
  return join_sections(sections, style);
}

}  // namespace halvorn
