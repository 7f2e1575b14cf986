#include "crafting/craft_session.h"

namespace halvorn {

void CraftSession::record_attempt(std::string_view currency) {
  ++attempts;
  for (auto& [name, count] : currencies_used) {
    if (name == currency) {
      ++count;
      return;
    }
  }
  currencies_used.emplace_back(std::string(currency), 1);
}

void CraftSession::record_check() { ++clipboard_checks; }

void CraftSession::record_match(std::string_view result) {
  ++matches;
  ++completed_items;
  last_result.assign(result);
}

void CraftSession::reset() { *this = CraftSession{}; }

long long CraftSession::uses_of(std::string_view currency) const {
  for (const auto& [name, count] : currencies_used)
    if (name == currency) return count;
  return 0;
}

}  // namespace halvorn
