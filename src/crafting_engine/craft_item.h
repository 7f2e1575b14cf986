#pragma once
// The crafting engine's item, as the simulated game holds it and the estimator rolls it: its base,
// rarity, names, item level and rolled modifiers, and the two texts the game puts on the clipboard
// for it (Ctrl+Alt+C advanced, Ctrl+C plain).

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

// What the item is made from, as the base item list describes it.
struct CraftBase {
  std::string name;                    // "Sapphire Ring"
  std::string item_class;              // the export's class id: "Ring", "Body Armour", "LifeFlask"
  std::set<std::string> tags;          // spawn tags, "default" included
  std::vector<std::string> tag_order;  // the same tags in the list's order (first match wins)
  std::string domain = "item";         // which modifier domain rolls on it: "item", "flask", "misc"
  int drop_level = 1;
  std::vector<std::string> implicit_ids;
};

// One rolled modifier. `text_template` holds the wording as the game shows its ranges, one
// line per stat line ("+(85-99) to maximum Life"); `values` holds one rolled number per range.
struct CraftModifier {
  std::string mod_id;      // the export's id; empty for a modifier taken verbatim from a text
  std::string generation;  // "prefix", "suffix", "implicit", "enhancement" or "unique"
  std::string name;        // affix name shown in the header ("Rotund", "of the Bear")
  int tier = 0;            // 0 shows no tier
  std::string text_template;
  std::vector<double> values;
  std::vector<std::string> groups;  // one modifier per group on an item
  int required_level = 0;
  bool fractured = false;
  bool desecrated = false;

  bool is_explicit() const { return generation == "prefix" || generation == "suffix"; }
};

struct CraftItem {
  CraftBase base;
  std::string rarity = "Normal";  // "Normal", "Magic", "Rare" or "Unique"
  std::string name;               // rare or unique name; empty for normal and magic items
  int item_level = 1;
  std::vector<CraftModifier> enhancements;  // corruption enhancements
  std::vector<CraftModifier> implicits;
  std::vector<CraftModifier> explicits;  // prefixes, suffixes and unique modifiers, rolled order
  bool corrupted = false;
  int max_prefixes = 3;  // rare capacity on this base (implicits may change it)
  int max_suffixes = 3;

  int prefix_count() const;
  int suffix_count() const;
  bool fractured() const;
  bool has_desecrated() const;
  // Open prefix and suffix slots for the item's rarity (a magic item holds one of each).
  int open_prefixes() const;
  int open_suffixes() const;
  // The name lines of the first section, in order.
  std::vector<std::string> name_lines() const;
};

// The displayed item class for an export class id ("Ring" -> "Rings", "Warstaff" ->
// "Quarterstaves"); the class id itself when it has no known display name.
std::string display_item_class(std::string_view class_id);
// The reverse, for texts: "Body Armours" -> "Body Armour"; empty when unknown.
std::string class_id_for_display(std::string_view display_class);

// Number shown for a rolled value: rounded to `decimals`, trailing zeros dropped ("4.8").
std::string format_rolled_value(double value, int decimals);
// Decimals a range's bounds are written with ("4.41" -> 2).
int range_decimals(std::string_view low, std::string_view high);
// Decimals a value rolled in that range carries: the game rolls fractional stats in hundredths
// ("7.59(7-7.9)"), whole ones in whole numbers.
int value_decimals(std::string_view low, std::string_view high);

// One stat line of a modifier as the game shows it: advanced with "value(range)", plain with
// the value alone.
std::vector<std::string> modifier_lines(const CraftModifier& modifier, bool advanced);
// The same lines handed to `line` one by one, without a list (the text a call gets lasts until
// the next call).
void write_modifier_lines(const CraftModifier& modifier, bool advanced,
                          const std::function<void(std::string_view)>& line);

// The advanced header line of a modifier ("{ Prefix Modifier \"Rotund\" (Tier: 2) }").
std::string modifier_header(const CraftModifier& modifier);

// A modifier block as a reader of the advanced text finds it: the stat lines joined with single
// spaces, the generation ("prefix", "suffix", "implicit") and the state ("standard",
// "fractured", "desecrated"). Corruption enhancements and unique modifiers sit outside these
// blocks and are not listed.
struct CraftModifierView {
  std::string text;
  std::string generation;
  std::string state;
  friend bool operator==(const CraftModifierView&, const CraftModifierView&) = default;
};
std::vector<CraftModifierView> modifier_views(const CraftItem& item);

struct ItemTextStyle {
  bool crlf = true;              // the Windows clipboard carries CR LF line breaks
  bool trailing_newline = true;  // the text ends with a line break
};

// The advanced text written piece by piece, for a caller that wants it in another shape (the
// cost estimate keeps each modifier's block ready): `line` gets every line outside the modifier
// blocks, the "--------" between sections included, and `block` each modifier whose block (its
// header and stat lines, modifier_header and modifier_lines) stands there, in text order.
class AdvancedTextWriter {
 public:
  virtual ~AdvancedTextWriter() = default;
  virtual void line(std::string_view text) = 0;
  virtual void block(const CraftModifier& modifier) = 0;
};
void write_advanced_text(const CraftItem& item, AdvancedTextWriter& writer);

// The clipboard texts the game gives for the item.
std::string advanced_item_text(const CraftItem& item, const ItemTextStyle& style = {});
std::string plain_item_text(const CraftItem& item, const ItemTextStyle& style = {});

}  // namespace halvorn
