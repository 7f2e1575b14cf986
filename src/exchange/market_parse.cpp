#include "exchange/market_parse.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include <utf8proc.h>

#include "common/text.h"
#include "exchange/flip_analysis.h"
#include "exchange/json_fields.h"

namespace halvorn {

namespace {

// Entries by id in first-seen order; a later entry with the same id replaces the content.
class OrderedById {
 public:
  void add(const ExchangeJson& entry, std::string_view what) {
    if (!entry.is_object()) return;  // an entry that is not an object names nothing
    std::string id = json_text(json_member(entry, "id"), what);
    if (id.empty()) return;
    auto [found, inserted] = index_.try_emplace(id, entries_.size());
    if (inserted) {
      entries_.push_back(entry);
    } else {
      entries_[found->second] = entry;
    }
  }
  ExchangeJson take() {
    ExchangeJson out = ExchangeJson::array();
    for (auto& entry : entries_) out.push_back(std::move(entry));
    return out;
  }

 private:
  std::vector<ExchangeJson> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

std::optional<std::string> decode_base64url(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
  };
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    int d = digit(c);
    if (d < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(d);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

double sort_key(double value) { return std::isnan(value) ? -INFINITY : value; }

}  // namespace

std::string title_case_id(std::string_view currency_id) {
  std::string out;
  out.reserve(currency_id.size());
  bool in_letters = false;
  std::size_t i = 0;
  while (i < currency_id.size()) {
    utf8proc_int32_t cp = 0;
    auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(currency_id.data() + i),
                              static_cast<utf8proc_ssize_t>(currency_id.size() - i), &cp);
    if (n <= 0) {  // a malformed byte is kept and ends the run of letters
      out.push_back(currency_id[i++]);
      in_letters = false;
      continue;
    }
    i += static_cast<std::size_t>(n);
    if (cp == '-') {
      out.push_back(' ');
      in_letters = false;
      continue;
    }
    auto category = utf8proc_category(cp);
    bool letter = category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
    utf8proc_int32_t mapped = cp;
    if (letter) mapped = in_letters ? utf8proc_tolower(cp) : utf8proc_totitle(cp);
    in_letters = letter;
    utf8proc_uint8_t buffer[4];
    auto written = utf8proc_encode_char(mapped, buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
  }
  return out;
}

std::string metadata_id_from_image(std::string_view image_url) {
  static constexpr std::string_view MARKER = "/gen/image/";
  auto start = image_url.find(MARKER);
  if (start == std::string_view::npos) return {};
  std::string_view segment = image_url.substr(start + MARKER.size());
  segment = segment.substr(0, segment.find('/'));
  std::string padded(segment);
  while (padded.size() % 4 != 0) padded.push_back('=');
  auto bytes = decode_base64url(padded);
  if (!bytes) return {};
  ExchangeJson parsed = ExchangeJson::parse(*bytes, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array() || parsed.size() < 3) return {};
  const ExchangeJson* file = json_member(parsed[2], "f");
  if (!file || !file->is_string()) return {};
  std::string_view file_id = file->get_ref<const std::string&>();
  static constexpr std::string_view ITEMS = "2DItems/";
  if (!starts_with(file_id, ITEMS)) return {};
  return "Metadata/Items/" + std::string(file_id.substr(ITEMS.size()));
}

ExchangeJson merge_overviews(const std::vector<ExchangeJson>& payloads) {
  ExchangeJson merged = ExchangeJson::object();
  if (payloads.empty()) {
    merged["core"] = ExchangeJson::object();
    merged["items"] = ExchangeJson::array();
    merged["lines"] = ExchangeJson::array();
    return merged;
  }
  for (const auto& payload : payloads) {
    if (!payload.is_object()) throw ExchangeDataError("an overview is not a JSON object");
  }
  ExchangeJson core = json_object(json_member(payloads.front(), "core"), "an overview's core");
  OrderedById items;
  OrderedById lines;
  for (const auto& payload : payloads) {
    const ExchangeJson& source = json_object(json_member(payload, "core"), "an overview's core");
    if (!json_object(json_member(source, "rates"), "an overview's rates").empty()) core = source;
    for (const auto& item : json_array(json_member(source, "items"), "an overview's items")) {
      items.add(item, "an item id");
    }
    for (const auto& item : json_array(json_member(payload, "items"), "an overview's items")) {
      items.add(item, "an item id");
    }
    for (const auto& line : json_array(json_member(payload, "lines"), "an overview's lines")) {
      lines.add(line, "a line id");
    }
  }
  core["items"] = items.take();
  merged["core"] = std::move(core);
  merged["items"] = ExchangeJson::array();
  merged["lines"] = lines.take();
  return merged;
}

LiveMarket parse_market(const std::string& league, const std::string& category,
                         const ExchangeJson& payload, double fetched_at, bool cached,
                         const ExchangeJson* history_payload, long long history_hour) {
  if (!payload.is_object()) throw ExchangeDataError("the market overview is not a JSON object");
  const ExchangeJson& core = json_object(json_member(payload, "core"), "the overview's core");
  std::vector<const ExchangeJson*> item_rows;
  for (const auto* list : {&json_array(json_member(core, "items"), "the overview's items"),
                           &json_array(json_member(payload, "items"), "the overview's items")}) {
    for (const auto& item : *list) {
      if (item.is_object()) item_rows.push_back(&item);
    }
  }

  LiveMarket market;
  market.league = league;
  market.category = category;
  market.fetched_at = fetched_at;
  market.cached = cached;
  market.history_hour = history_hour;
  std::unordered_map<std::string, std::string> metadata_ids;
  for (const ExchangeJson* item : item_rows) {
    std::string id = json_text(json_member(*item, "id"), "an item id");
    std::string name = json_text(json_member(*item, "name"), "an item name");
    if (name.empty()) name = id;
    market.names[id] = std::move(name);
    const ExchangeJson* image = json_member(*item, "image");
    metadata_ids[id] = image && image->is_string()
                           ? metadata_id_from_image(image->get_ref<const std::string&>())
                           : std::string();
  }

  for (const auto& line : json_array(json_member(payload, "lines"), "the overview's lines")) {
    if (!line.is_object()) continue;
    LiveExchangeRow row;
    row.currency_id = json_text(json_member(line, "id"), "a line id");
    auto name = market.names.find(row.currency_id);
    row.name = name != market.names.end() ? name->second : title_case_id(row.currency_id);
    row.primary_value = json_number(json_member(line, "primaryValue"), "a line's primaryValue");
    row.volume_primary =
        json_number(json_member(line, "volumePrimaryValue"), "a line's volumePrimaryValue");
    row.best_pair = json_text(json_member(line, "maxVolumeCurrency"), "a line's maxVolumeCurrency");
    row.best_pair_rate = json_number(json_member(line, "maxVolumeRate"), "a line's maxVolumeRate");
    auto metadata = metadata_ids.find(row.currency_id);
    if (metadata != metadata_ids.end()) row.metadata_id = metadata->second;
    market.rows.push_back(std::move(row));
  }
  std::stable_sort(market.rows.begin(), market.rows.end(),
                   [](const LiveExchangeRow& a, const LiveExchangeRow& b) {
                     return sort_key(a.volume_primary) > sort_key(b.volume_primary);
                   });

  std::string primary = json_text(json_member(core, "primary"), "the overview's primary");
  std::string secondary = json_text(json_member(core, "secondary"), "the overview's secondary");
  if (!primary.empty()) market.primary_id = std::move(primary);
  if (!secondary.empty()) market.secondary_id = std::move(secondary);
  for (const auto& [id, rate] :
       json_object(json_member(core, "rates"), "the overview's rates").items()) {
    market.rates[id] = json_number(&rate, "a rate");
  }

  static const ExchangeJson no_history = ExchangeJson::object();
  const ExchangeJson& history =
      history_payload && !history_payload->is_null() ? *history_payload : no_history;
  market.opportunities = build_flip_opportunities(market, history);
  return market;
}

}  // namespace halvorn
