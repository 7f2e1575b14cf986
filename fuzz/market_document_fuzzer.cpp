// Market documents: economy overviews and a history document, as the market client receives
// them, through merging, the market and its flip routes. Pieces of the input are separated by a
// 0x01 byte: every piece but the last is an overview, the last the history (a single piece is
// an overview without history). A document of the wrong shape must give ExchangeDataError, never
// another exception, and a market that reads has only finite numbers in it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "exchange/flip_analysis.h"
#include "exchange/market_parse.h"

namespace {

using halvorn::ExchangeJson;

std::vector<std::string> pieces_of(const std::string& bytes) {
  std::vector<std::string> pieces(1);
  for (char c : bytes) {
    if (c == '\x01') {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(c);
    }
  }
  return pieces;
}

void check_market(const halvorn::LiveMarket& market) {
  for (const auto& row : market.rows) {
    if (!std::isfinite(row.primary_value) || !std::isfinite(row.volume_primary) ||
        !std::isfinite(row.best_pair_rate))
      __builtin_trap();
    if (!halvorn::is_valid_utf8(row.name) || !halvorn::is_valid_utf8(row.metadata_id))
      __builtin_trap();
  }
  if (market.opportunities.size() > halvorn::MAX_FLIP_ROUTES) __builtin_trap();
  for (const auto& route : market.opportunities) {
    if (!std::isfinite(route.estimated_roi) || !std::isfinite(route.buy_divine_each) ||
        !std::isfinite(route.sell_divine_each))
      __builtin_trap();
    for (double budget : {0.0, 1.0, 1e9}) {
      auto projection = halvorn::project_divine_budget(route, budget);
      if (projection.units < 0 || projection.units > halvorn::MAX_FLIP_ITEMS) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> pieces = pieces_of(bytes);
  for (const auto& piece : pieces) {
    (void)halvorn::metadata_id_from_image(piece);
    if (piece.size() < 256) (void)halvorn::title_case_id(piece);
  }
  // The client refuses an answer that is not UTF-8 JSON before any of it is read.
  std::vector<ExchangeJson> documents;
  for (const auto& piece : pieces) {
    if (!halvorn::is_valid_utf8(piece)) return 0;
    ExchangeJson parsed = ExchangeJson::parse(piece, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return 0;
    documents.push_back(std::move(parsed));
  }
  ExchangeJson history;  // null: no history
  if (documents.size() > 1) {
    history = std::move(documents.back());
    documents.pop_back();
    if (!history.is_object()) history = nullptr;  // as the client treats a history answer
  }
  try {
    ExchangeJson merged = halvorn::merge_overviews(documents);
    halvorn::LiveMarket market = halvorn::parse_market("League", "All Categories", merged, 1.7e9,
                                                        false, &history, 1700000000);
    check_market(market);
    // The cache stores the merged overview; reading it back gives the same market.
    ExchangeJson again =
        ExchangeJson::parse(merged.dump(-1, ' ', false, ExchangeJson::error_handler_t::replace));
    halvorn::LiveMarket cached = halvorn::parse_market("League", "All Categories", again, 1.7e9,
                                                        true, &history, 1700000000);
    if (cached.rows.size() != market.rows.size()) __builtin_trap();
  } catch (const halvorn::ExchangeDataError&) {
    return 0;
  }
  return 0;
}
