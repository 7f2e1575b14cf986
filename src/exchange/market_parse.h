#pragma once
// Turning economy API overviews into one merged overview and a `LiveMarket`. Pure functions.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/live_market.h"

namespace halvorn {

// One overview out of many (one per category): the core of the last document with rates (the
// first document's core when none has rates), every item and line once, at its first
// position, with its last content. Throws ExchangeDataError for a document of the wrong shape.
ExchangeJson merge_overviews(const std::vector<ExchangeJson>& payloads);

// The market of a merged overview, with its flip routes through the history document
// (nullptr or null: no history). Throws ExchangeDataError for a payload of the wrong shape or
// a number that does not read, so a bad document never gives a half-filled market.
LiveMarket parse_market(const std::string& league, const std::string& category,
                         const ExchangeJson& payload, double fetched_at, bool cached,
                         const ExchangeJson* history_payload = nullptr, long long history_hour = 0);

// "Metadata/Items/..." from the base64url JSON segment after "/gen/image/" of an image URL,
// or "" when the URL carries none.
std::string metadata_id_from_image(std::string_view image_url);

// "orb-of-chance" -> "Orb Of Chance": hyphens become blanks, each run of letters title-cased.
std::string title_case_id(std::string_view currency_id);

}  // namespace halvorn
