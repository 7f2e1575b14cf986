#include "settings/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <type_traits>
#include <variant>

#include "settings/settings_table.h"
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

SettingsJson load_settings_file(const fs::path& file) {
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

namespace {

// One setting read from the file into `values`, or left at its default when missing.
void read_setting(const SettingDescriptor& setting, const Reader& read,
                  const SettingsVocabulary& vocabulary, SettingsValues& values) {
  const std::string_view key = setting.key;
  std::visit(
      [&](auto member) {
        using Member = std::remove_reference_t<decltype(values.*member)>;
        Member& field = values.*member;
        if constexpr (std::is_same_v<Member, bool>) {
          field = read.truth(key, field);
        } else if constexpr (std::is_same_v<Member, long long>) {
          field = read.whole(key, field);
          if (setting.rule == SettingRule::at_least_one) field = std::max(1LL, field);
        } else if constexpr (std::is_same_v<Member, double>) {
          // The click delays are read as a pair once every other key is read.
          if (setting.rule != SettingRule::click_delay) field = read.real(key, field);
        } else if constexpr (std::is_same_v<Member, std::string>) {
          switch (setting.rule) {
            case SettingRule::craft_mode:
              field = read.text(key, field);
              if (!is_one_of(field, vocabulary.craft_modes)) field = std::string(std::get<std::string_view>(setting.fallback));
              break;
            case SettingRule::mode_currency:
              // The craft mode comes first in the table, so its default currency is known.
              field = read.text(key, vocabulary.default_currency_of
                                         ? vocabulary.default_currency_of(values.craft_mode)
                                         : field);
              break;
            case SettingRule::league:
              field = read.text(key, field);
              if (!is_one_of(field, vocabulary.exchange_leagues)) field = std::string(std::get<std::string_view>(setting.fallback));
              break;
            default:
              field = read.text(key, field);
          }
        } else if constexpr (std::is_same_v<Member, SettingsJson>) {
          if (const SettingsJson* stored = read.find(key)) {
            if (setting.rule == SettingRule::item_slots && !stored->is_array()) {
              fail(key, *stored, "a list of queued items");
            }
            if (setting.rule == SettingRule::currency_cells && !stored->is_object()) {
              fail(key, *stored, "a map of currency cells");
            }
            field = *stored;
          }
        } else {
          if (const SettingsJson* targets = read.find(key)) {
            // Taken as stored; an entry that is no object cannot be a target and is left out.
            field.clear();
            if (targets->is_array()) {
              for (const auto& target : *targets) {
                if (target.is_object()) field.emplace_back(target);
              }
            }
          }
        }
      },
      setting.value);
}

}  // namespace

SettingsValues read_settings(const SettingsJson& stored, const SettingsVocabulary& vocabulary) {
  if (!stored.is_object()) {
    throw SettingsError("The settings file does not hold a JSON object (it holds " + shown(stored) +
                        ").");
  }
  Reader read(stored);
  SettingsValues values;
  for (const SettingDescriptor& setting : settings_table()) {
    read_setting(setting, read, vocabulary, values);
  }
  // The delay pair is repaired rather than refused, so it never fails the file.
  const SettingDescriptor* low = find_setting("auto_click_min_seconds");
  const SettingDescriptor* high = find_setting("auto_click_max_seconds");
  const SettingsJson* stored_low = read.find(low->key);
  const SettingsJson* stored_high = read.find(high->key);
  std::tie(values.auto_click_min_seconds, values.auto_click_max_seconds) = normalized_click_range(
      stored_low ? *stored_low : SettingsJson(std::get<double>(low->fallback)),
      stored_high ? *stored_high : SettingsJson(std::get<double>(high->fallback)));
  return values;
}

// ---- writing ------------------------------------------------------------------------------

SettingsJson settings_object(const SettingsValues& values) {
  SettingsJson out = SettingsJson::object();
  for (const SettingDescriptor& setting : settings_table()) {
    std::visit(
        [&](auto member) {
          using Member = std::remove_cv_t<std::remove_reference_t<decltype(values.*member)>>;
          const Member& field = values.*member;
          SettingsJson& slot = out[std::string(setting.key)];
          if constexpr (std::is_same_v<Member, long long>) {
            slot = std::max(setting.write_minimum, field);
          } else if constexpr (std::is_same_v<Member, std::vector<CraftTarget>>) {
            slot = SettingsJson::array();
            for (const CraftTarget& target : field) slot.push_back(target.json());
          } else {
            slot = field;
          }
        },
        setting.value);
  }
  return out;
}

std::string settings_text(const SettingsValues& values) {
  // ensure_ascii writes every other character as \u escapes; text that somehow is not UTF-8 is
  // replaced rather than failing the save.
  return settings_object(values).dump(2, ' ', true, SettingsJson::error_handler_t::replace);
}

}  // namespace halvorn
