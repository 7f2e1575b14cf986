#include "app/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "common/text.h"
#include "crafting/craft_vocabulary.h"

namespace halvorn {

namespace fs = std::filesystem;

std::vector<CraftTarget> default_selected_targets() {
  CraftTarget target;
  target.set_id("explicit.stat_124131830");
  target.set_text("# to Level of all Spell Skills");
  target.set_category("Explicit");
  target.set_source("Official Trade");
  return {target};
}

// ---- conversions -------------------------------------------------------------------------

namespace {

constexpr long long kMaxWhole = std::numeric_limits<long long>::max();
constexpr long long kMinWhole = std::numeric_limits<long long>::min();

long long saturate(double value) {
  double cut = std::trunc(value);
  if (cut >= 9.2233720368547758e18) return kMaxWhole;
  if (cut <= -9.2233720368547758e18) return kMinWhole;
  return static_cast<long long>(cut);
}

}  // namespace

bool settings_truth(const SettingsJson& value) {
  switch (value.type()) {
    case SettingsJson::value_t::null:
      return false;
    case SettingsJson::value_t::boolean:
      return value.get<bool>();
    case SettingsJson::value_t::number_integer:
      return value.get<long long>() != 0;
    case SettingsJson::value_t::number_unsigned:
      return value.get<unsigned long long>() != 0;
    case SettingsJson::value_t::number_float:
      return value.get<double>() != 0.0;
    case SettingsJson::value_t::string:
      return !value.get_ref<const std::string&>().empty();
    case SettingsJson::value_t::array:
    case SettingsJson::value_t::object:
      return !value.empty();
    default:
      return true;
  }
}

std::optional<long long> read_whole_number(std::string_view text) {
  std::string_view digits = trim_view(text);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  long long value = 0;
  bool overflow = false;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    if (value > (kMaxWhole - (c - '0')) / 10) overflow = true;
    if (!overflow) value = value * 10 + (c - '0');
  }
  if (overflow) return negative ? kMinWhole : kMaxWhole;
  return negative ? -value : value;
}

std::optional<double> read_real_number(std::string_view text) {
  std::string_view number = trim_view(text);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  if (number.empty() || number.front() == '+') return std::nullopt;
  double value = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  // "inf" and "nan" read as numbers but can be neither clamped nor written as JSON.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> settings_whole_number(const SettingsJson& value) {
  switch (value.type()) {
    case SettingsJson::value_t::number_integer:
      return value.get<long long>();
    case SettingsJson::value_t::number_unsigned: {
      auto number = value.get<unsigned long long>();
      return number > static_cast<unsigned long long>(kMaxWhole) ? kMaxWhole
                                                                 : static_cast<long long>(number);
    }
    case SettingsJson::value_t::number_float:
      return saturate(value.get<double>());
    case SettingsJson::value_t::string:
      return read_whole_number(value.get_ref<const std::string&>());
    default:
      return std::nullopt;
  }
}

std::optional<double> settings_real_number(const SettingsJson& value) {
  switch (value.type()) {
    case SettingsJson::value_t::number_integer:
    case SettingsJson::value_t::number_unsigned:
    case SettingsJson::value_t::number_float:
      return value.get<double>();
    case SettingsJson::value_t::string:
      return read_real_number(value.get_ref<const std::string&>());
    default:
      return std::nullopt;
  }
}

std::string real_number_text(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return format_g(value);
  return std::string(buffer, end);
}

std::pair<double, double> normalized_click_range(std::optional<double> min_seconds,
                                                 std::optional<double> max_seconds) {
  if (!min_seconds || !max_seconds) return {1.0, 3.0};
  double low = std::clamp(*min_seconds, 0.1, 3600.0);
  double high = std::clamp(*max_seconds, 0.1, 3600.0);
  if (low <= high) return {low, high};
  return {high, low};
}

std::pair<double, double> normalized_click_range(const SettingsJson& min_seconds,
                                                 const SettingsJson& max_seconds) {
  return normalized_click_range(settings_real_number(min_seconds),
                                settings_real_number(max_seconds));
}

// ---- reading ------------------------------------------------------------------------------

const SettingsVocabulary& program_settings_vocabulary() {
  static const SettingsVocabulary vocabulary = [] {
    SettingsVocabulary v;
    for (const CraftMode& mode : CRAFT_MODES) v.craft_modes.emplace_back(mode.name);
    v.default_currency_of = [](const std::string& mode) {
      return std::string(mode_metadata(mode).default_currency);
    };
    return v;
  }();
  return vocabulary;
}

SettingsJson _load_settings(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return SettingsJson::object();
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !is_valid_utf8(bytes)) return SettingsJson::object();
  SettingsJson parsed = SettingsJson::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return SettingsJson::object();
  return parsed;
}

namespace {

std::string shown(const SettingsJson& value) {
  std::string text = value.dump(-1, ' ', true, SettingsJson::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

[[noreturn]] void fail(std::string_view key, const SettingsJson& value, std::string_view what) {
  throw SettingsError("The settings file holds an unreadable value for \"" + std::string(key) +
                      "\": " + shown(value) + " is not " + std::string(what) + ".");
}

class Reader {
 public:
  explicit Reader(const SettingsJson& stored) : stored_(stored) {}

  const SettingsJson* find(std::string_view key) const {
    auto it = stored_.find(std::string(key));
    return it == stored_.end() ? nullptr : &*it;
  }

  bool truth(std::string_view key, bool fallback) const {
    const SettingsJson* value = find(key);
    return value ? settings_truth(*value) : fallback;
  }

  long long whole(std::string_view key, long long fallback) const {
    const SettingsJson* value = find(key);
    if (!value) return fallback;
    auto number = settings_whole_number(*value);
    if (!number) fail(key, *value, "a whole number");
    return *number;
  }

  double real(std::string_view key, double fallback) const {
    const SettingsJson* value = find(key);
    if (!value) return fallback;
    auto number = settings_real_number(*value);
    if (!number) fail(key, *value, "a number");
    return *number;
  }

  // A text key holding another JSON value takes that value's JSON text (5 reads as "5"); null
  // counts as absent.
  std::string text(std::string_view key, const std::string& fallback) const {
    const SettingsJson* value = find(key);
    if (!value || value->is_null()) return fallback;
    if (value->is_string()) return value->get<std::string>();
    return value->dump(-1, ' ', false, SettingsJson::error_handler_t::replace);
  }

 private:
  const SettingsJson& stored_;
};

bool is_one_of(const std::string& text, const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), text) != names.end();
}

}  // namespace

SettingsValues read_settings(const SettingsJson& stored, const SettingsVocabulary& vocabulary) {
  if (!stored.is_object()) {
    throw SettingsError("The settings file does not hold a JSON object (it holds " + shown(stored) +
                        ").");
  }
  Reader read(stored);
  SettingsValues values;
  values.interval_ms = read.whole("interval_ms", values.interval_ms);
  values.poe_only = read.truth("poe_only", values.poe_only);
  values.auto_click_enabled = read.truth("auto_click_enabled", values.auto_click_enabled);
  {
    const SettingsJson* low = read.find("auto_click_min_seconds");
    const SettingsJson* high = read.find("auto_click_max_seconds");
    std::tie(values.auto_click_min_seconds, values.auto_click_max_seconds) =
        normalized_click_range(low ? *low : SettingsJson(0.85), high ? *high : SettingsJson(1.15));
  }
  values.hold_shift = read.truth("hold_shift", values.hold_shift);
  values.clipboard_verify = read.truth("clipboard_verify", values.clipboard_verify);
  values.dark_mode = read.truth("dark_mode", values.dark_mode);

  // The mode is validated first: a file without "currency" takes that mode's default.
  values.craft_mode = read.text("craft_mode", values.craft_mode);
  if (!is_one_of(values.craft_mode, vocabulary.craft_modes)) values.craft_mode = "Explicit Spam";
  std::string mode_currency = vocabulary.default_currency_of
                                  ? vocabulary.default_currency_of(values.craft_mode)
                                  : values.currency;
  values.currency = read.text("currency", mode_currency);

  values.item_base = read.text("item_base", values.item_base);
  values.match_rule = read.text("match_rule", values.match_rule);
  values.required_count = std::max(1LL, read.whole("required_count", values.required_count));
  values.affix_filter = read.text("affix_filter", values.affix_filter);
  values.target_state = read.text("target_state", values.target_state);
  values.exchange_budget = read.real("exchange_budget", values.exchange_budget);
  values.exchange_min_roi = read.real("exchange_min_roi", values.exchange_min_roi);
  values.exchange_league = read.text("exchange_league", values.exchange_league);
  if (!is_one_of(values.exchange_league, vocabulary.exchange_leagues)) {
    values.exchange_league = "Runes of Aldur";
  }
  values.exchange_category = read.text("exchange_category", values.exchange_category);
  values.smart_min_ilvl = read.whole("smart_min_ilvl", values.smart_min_ilvl);
  values.smart_max_ilvl = read.whole("smart_max_ilvl", values.smart_max_ilvl);
  values.smart_exalted_count = read.whole("smart_exalted_count", values.smart_exalted_count);
  values.smart_bone_tier = read.text("smart_bone_tier", values.smart_bone_tier);
  values.smart_currency = read.text("smart_currency", values.smart_currency);

  if (const SettingsJson* slots = read.find("smart_item_positions")) {
    if (!slots->is_array()) fail("smart_item_positions", *slots, "a list of queued items");
    values.smart_item_positions = *slots;
  }
  if (const SettingsJson* cells = read.find("smart_currency_positions")) {
    if (!cells->is_object()) fail("smart_currency_positions", *cells, "a map of currency cells");
    values.smart_currency_positions = *cells;
  }
  if (const SettingsJson* targets = read.find("selected_targets")) {
    // Taken as stored; an entry that is no object cannot be a target and is left out.
    values.selected_targets.clear();
    if (targets->is_array()) {
      for (const auto& target : *targets) {
        if (target.is_object()) values.selected_targets.emplace_back(target);
      }
    }
  }
  return values;
}

// ---- writing ------------------------------------------------------------------------------

SettingsJson settings_object(const SettingsValues& values) {
  SettingsJson out = SettingsJson::object();
  out["interval_ms"] = std::max(5LL, values.interval_ms);
  out["poe_only"] = values.poe_only;
  out["auto_click_enabled"] = values.auto_click_enabled;
  out["auto_click_min_seconds"] = values.auto_click_min_seconds;
  out["auto_click_max_seconds"] = values.auto_click_max_seconds;
  out["hold_shift"] = values.hold_shift;
  out["clipboard_verify"] = values.clipboard_verify;
  out["dark_mode"] = values.dark_mode;
  out["craft_mode"] = values.craft_mode;
  out["currency"] = values.currency;
  out["item_base"] = values.item_base;
  out["match_rule"] = values.match_rule;
  out["required_count"] = std::max(1LL, values.required_count);
  out["affix_filter"] = values.affix_filter;
  out["target_state"] = values.target_state;
  out["exchange_budget"] = values.exchange_budget;
  out["exchange_min_roi"] = values.exchange_min_roi;
  out["exchange_league"] = values.exchange_league;
  out["exchange_category"] = values.exchange_category;
  out["smart_min_ilvl"] = std::max(1LL, values.smart_min_ilvl);
  out["smart_max_ilvl"] = std::max(1LL, values.smart_max_ilvl);
  out["smart_exalted_count"] = std::max(0LL, values.smart_exalted_count);
  out["smart_bone_tier"] = values.smart_bone_tier;
  out["smart_currency"] = values.smart_currency;
  out["smart_item_positions"] = values.smart_item_positions;
  out["smart_currency_positions"] = values.smart_currency_positions;
  SettingsJson& targets = out["selected_targets"] = SettingsJson::array();
  for (const CraftTarget& target : values.selected_targets) targets.push_back(target.json());
  return out;
}

std::string settings_text(const SettingsValues& values) {
  // ensure_ascii writes every other character as \u escapes; text that somehow is not UTF-8 is
  // replaced rather than failing the save.
  return settings_object(values).dump(2, ' ', true, SettingsJson::error_handler_t::replace);
}

}  // namespace halvorn
