#pragma once
// The market's one-document cache file. A write replaces the file whole (a temporary file in
// the same folder, then a rename) and writes never overlap, so a reader meets the old
// document or the new one, never a part of either.

#include <filesystem>
#include <optional>

#include "exchange/live_market.h"

namespace halvorn {

// Larger files are not a cache this program wrote and count as none.
inline constexpr std::uintmax_t MAX_EXCHANGE_CACHE_BYTES = 256ull * 1024 * 1024;

// The cached object; nothing for a missing, unreadable, oversized, non-UTF-8, unparsable or
// non-object file.
std::optional<ExchangeJson> read_exchange_cache(const std::filesystem::path& file);

// Compact UTF-8 with the members in order; creates the folder. Throws std::runtime_error with
// a readable text when the file cannot be written (the old document then stays).
void write_exchange_cache(const std::filesystem::path& file, const ExchangeJson& document);

}  // namespace halvorn
