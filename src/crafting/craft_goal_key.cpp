#include "crafting/craft_goal_key.h"

#include <algorithm>

#include "common/sha256.h"

namespace halvorn {

std::string craft_goal_key(const std::vector<CraftTarget>& targets, const std::string& match_rule,
                           long long required_count, const std::string& affix_filter) {
  nlohmann::ordered_json goal = nlohmann::ordered_json::object();
  goal["rule"] = match_rule;
  goal["count"] = std::max(1LL, required_count);
  goal["affix_filter"] = affix_filter;
  auto& list = goal["targets"] = nlohmann::ordered_json::array();
  for (const CraftTarget& target : targets) list.push_back(target.json());
  return sha256_hex(goal.dump()).substr(0, 16);
}

}  // namespace halvorn
