#include "estimate/estimate_text.h"

#include <cmath>
#include <cstdio>

#include "common/text.h"
#include "exchange/live_market.h"

namespace halvorn {
namespace {

// Two significant digits below 10, whole numbers above ("0.38", "3.4", "37").
std::string rounded(double value) {
  if (std::fabs(value) >= 10) return format_g(std::round(value));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2g", value);
  return buffer;
}

std::string thousands(long long value) {
  std::string digits = std::to_string(value);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
    digits.insert(static_cast<std::size_t>(i), ",");
  }
  return digits;
}

std::string percent(double share) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f%%", share * 100);
  return buffer;
}

}  // namespace

std::optional<double> divine_price(const LiveMarket& market, std::string_view currency) {
  const std::string wanted = fold(trim(currency));
  if (wanted == "divine orb") return 1.0;
  if (market.primary_id != "divine") return std::nullopt;
  for (const LiveExchangeRow& row : market.rows) {
    if (fold(trim(row.name)) == wanted && row.primary_value > 0 &&
        std::isfinite(row.primary_value)) {
      return row.primary_value;
    }
  }
  return std::nullopt;
}

std::string currency_count_name(std::string_view currency, double count) {
  std::string name = trim(currency);
  if (count == 1) return name;
  if (auto at = name.find("Orb of "); at != std::string::npos) return name.insert(at + 3, "s");
  if (name.ends_with("Vertebrae")) return name;
  return name + "s";
}

std::string estimate_summary_text(const EstimateDistribution& result, std::string_view currency,
                                  std::optional<double> price) {
  if (!result.mean) {
    return "No simulated craft reached the targets within " + thousands(result.application_cap) +
           " applications.";
  }
  const std::string mean = rounded(*result.mean);
  std::string text =
      "About " + mean + " " + currency_count_name(currency, std::stod(mean)) + " on average";
  if (result.p90) {
    text += ", " + thousands(*result.p90) + " or fewer in 9 of 10 crafts";
  } else {
    text += " when it hits; more than 1 craft in 10 never hit within " +
            thousands(result.application_cap);
  }
  if (price) text += "; about " + rounded(*result.mean * *price) + " Divine at current prices";
  return text;
}

std::string estimate_chart_caption(const EstimateDistribution& result) {
  if (result.buckets.empty()) return {};
  std::string text = "Crafts by applications needed";
  text += result.p99 ? ", up to " + thousands(*result.p99) + " (99 in 100)." : ".";
  if (result.beyond_buckets > 0 && result.runs > 0) {
    text += " " + percent(static_cast<double>(result.beyond_buckets) / result.runs) +
            " took longer;";
  }
  text += " " + percent(result.never_hit_share) + " never hit within " +
          thousands(result.application_cap) + ".";
  return text;
}

std::string estimate_detail_text(const EstimateDistribution& result) {
  std::string text;
  if (result.median) text += "Median " + thousands(*result.median) + " \u00b7 ";
  if (result.p99) text += "99 in 100 within " + thousands(*result.p99) + " \u00b7 ";
  text += "never hit within " + thousands(result.application_cap) + ": " +
          percent(result.never_hit_share) + " \u00b7 " + thousands(result.runs) +
          " crafts simulated";
  if (result.cancelled) text += " (cancelled)";
  return text;
}

}  // namespace halvorn
