// halvorn-inspect flips --market FILE [--history FILE] [--league L] [--category C]
// [--fetched-at SECONDS] [--history-hour H] [--cached] [--min-roi N] [--select ROW --budget B]:
// the Live Exchange page as it would show a market, for checking the route analysis offline.
// FILE is one overview, a JSON array of overviews (merged as the client merges them) or the
// client's cache file.
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>

#include "command.h"
#include "common/text.h"
#include "exchange/json_fields.h"
#include "exchange/live_exchange_view.h"
#include "exchange/market_parse.h"

namespace halvorn::inspect {
namespace {

constexpr const char* USAGE =
    "flips --market FILE [--history FILE] [--league L] [--category C] [--fetched-at SECONDS] "
    "[--history-hour H] [--cached] [--min-roi N] [--select ROW --budget B]";

double real_option(const std::string& name, const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw UsageError(name + " must be a number");
  }
  return value;
}

long long whole_option(const std::string& name, const std::string& text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw UsageError(name + " must be a whole number");
  }
  return value;
}

// A document the command cannot use: printed as {"error": ...} with exit status 2.
struct DocumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

ExchangeJson read_document(const std::string& path) {
  std::string bytes;
  try {
    bytes = read_input(path);
  } catch (const UsageError& error) {
    throw DocumentError(error.what());
  }
  if (!is_valid_utf8(bytes)) throw DocumentError(path + " is not UTF-8 text");
  ExchangeJson parsed = ExchangeJson::parse(bytes, nullptr, false);
  if (parsed.is_discarded()) throw DocumentError(path + " is not a JSON document");
  return parsed;
}

struct Inputs {
  std::string market_path;
  std::optional<std::string> history_path, league, category;
  std::optional<double> fetched_at;
  std::optional<long long> history_hour;
  bool cached = false;
  double min_roi = 5.0;
  std::optional<std::string> select;
  std::optional<double> budget;
};

Inputs parse_arguments(const std::vector<std::string>& args) {
  Inputs in;
  bool have_market = false;
  auto value_of = [&](size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
    return args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--market") {
      in.market_path = value_of(i);
      have_market = true;
    } else if (arg == "--history") {
      in.history_path = value_of(i);
    } else if (arg == "--league") {
      in.league = value_of(i);
    } else if (arg == "--category") {
      in.category = value_of(i);
    } else if (arg == "--fetched-at") {
      in.fetched_at = real_option(arg, value_of(i));
    } else if (arg == "--history-hour") {
      in.history_hour = whole_option(arg, value_of(i));
    } else if (arg == "--cached") {
      in.cached = true;
    } else if (arg == "--min-roi") {
      in.min_roi = real_option(arg, value_of(i));
    } else if (arg == "--select") {
      in.select = value_of(i);
    } else if (arg == "--budget") {
      in.budget = real_option(arg, value_of(i));
    } else {
      throw UsageError("unknown argument " + arg);
    }
  }
  if (!have_market) throw UsageError(std::string("usage: ") + USAGE);
  if (in.select.has_value() != in.budget.has_value()) {
    throw UsageError("--select and --budget go together");
  }
  return in;
}

ExchangeJson page_json(const Inputs& in) {
  ExchangeJson document = read_document(in.market_path);
  ExchangeJson payload;
  std::string league, category{ALL_CATEGORIES};
  double fetched_at = 0;
  long long history_hour = 0;
  ExchangeJson history;  // null: none
  if (document.is_object() && document.contains("payload")) {
    // The client's cache file: its league, category, time and history unless given.
    payload = document["payload"];
    const ExchangeJson* stored_league = json_member(document, "league");
    if (stored_league && stored_league->is_string()) league = stored_league->get<std::string>();
    const ExchangeJson* key = json_member(document, "key");
    if (key && key->is_string() && starts_with(key->get_ref<const std::string&>(), league + "|")) {
      category = key->get<std::string>().substr(league.size() + 1);
    }
    fetched_at = read_json_number(json_member(document, "fetched_at")).value_or(0);
    double hour = read_json_number(json_member(document, "history_hour")).value_or(0);
    history_hour = std::fabs(hour) < 1e15 ? static_cast<long long>(hour) : 0;
    if (const ExchangeJson* stored = json_member(document, "history_payload")) history = *stored;
  } else if (document.is_array()) {
    payload = merge_overviews(std::vector<ExchangeJson>(document.begin(), document.end()));
  } else {
    payload = merge_overviews({document});
  }
  if (in.history_path) history = read_document(*in.history_path);
  if (in.league) league = *in.league;
  if (in.category) category = *in.category;
  if (!is_exchange_category(category)) category = ALL_CATEGORIES;
  if (in.fetched_at) fetched_at = *in.fetched_at;
  if (in.history_hour) history_hour = *in.history_hour;

  LiveMarket market =
      parse_market(league, category, payload, fetched_at, in.cached, &history, history_hour);
  LiveExchangeView view;
  populate_live_exchange(view, &market, in.min_roi);
  ExchangeJson rows = ExchangeJson::array();
  for (const auto& row : view.table) {
    ExchangeJson texts = ExchangeJson::array({row.row_id});
    for (const auto& value : row.values) texts.push_back(value);
    rows.push_back(std::move(texts));
  }
  ExchangeJson out;
  out["page"]["rows"] = std::move(rows);
  out["page"]["source_line"] = view.source_line;
  out["page"]["detail_text"] = view.detail_text;
  out["page"]["league"] = view.league_choice;
  if (in.select) {
    live_exchange_selected(view, &market, *in.select, *in.budget);
    out["selection"] = view.detail_text;
  }
  return out;
}

int run(const std::vector<std::string>& args) {
  Inputs in = parse_arguments(args);
  try {
    std::cout << page_json(in).dump(2, ' ', false, ExchangeJson::error_handler_t::replace) << "\n";
    return 0;
  } catch (const std::exception& error) {
    // DocumentError and ExchangeDataError: a document of the wrong shape.
    ExchangeJson out;
    out["error"] = error.what();
    std::cout << out.dump(2, ' ', false, ExchangeJson::error_handler_t::replace) << "\n";
    return 2;
  }
}

const Register registration{
    {"flips", std::string(USAGE) + "   the Live Exchange page for a market document", run}};

}  // namespace
}  // namespace halvorn::inspect
