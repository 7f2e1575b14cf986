// halvorn-inspect goal --targets TARGETS.json [--rule R] [--count N] [--filter F] FILE: whether
// an item text meets the goal, as the auto-craft loop would decide after a click.
#include <charconv>
#include <iostream>

#include <nlohmann/json.hpp>

#include "command.h"
#include "crafting/modifier_matching.h"
#include "targets_file.h"

namespace halvorn::inspect {
namespace {

using Json = nlohmann::ordered_json;

int run(const std::vector<std::string>& args) {
  std::optional<std::string> targets_path;
  std::string rule = "Any selected";
  long long count = 1;
  std::string filter = "All";
  std::optional<std::string> file;
  auto value_of = [&](size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
    return args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--targets") {
      targets_path = value_of(i);
    } else if (arg == "--rule") {
      rule = value_of(i);
      if (rule != "Any selected" && rule != "At least" && rule != "All selected")
        throw UsageError("--rule must be \"Any selected\", \"At least\" or \"All selected\"");
    } else if (arg == "--count") {
      const std::string& text = value_of(i);
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
      if (error != std::errc() || end != text.data() + text.size() || count < 1)
        throw UsageError("--count must be a whole number of at least 1");
    } else if (arg == "--filter") {
      filter = value_of(i);
      if (filter != "All" && filter != "Prefix" && filter != "Suffix")
        throw UsageError("--filter must be All, Prefix or Suffix");
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      throw UsageError("unknown option " + arg);
    } else if (file) {
      throw UsageError("expects one item file");
    } else {
      file = arg;
    }
  }
  if (!targets_path || !file)
    throw UsageError("usage: goal --targets TARGETS.json [--rule R] [--count N] [--filter F] FILE");
  std::vector<CraftTarget> targets = read_targets_file(*targets_path);
  std::string text = read_utf8_input(*file);
  CraftGoalEvaluation goal = evaluate_craft_goal(text, targets, rule, count, filter);
  Json out;
  out["result"] = goal.stop_text ? Json(*goal.stop_text) : Json();
  out["matches"] = find_modifier_matches(text, eligible_targets(targets, filter));
  // Only present when a target's limit is unreadable: the clicker would stop here.
  if (goal.invalid_target_error) out["error"] = *goal.invalid_target_error;
  std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

const Register registration{
    {"goal",
     "goal --targets TARGETS.json [--rule R] [--count N] [--filter F] FILE   "
     "whether an item text meets the goal",
     run}};

}  // namespace
}  // namespace halvorn::inspect
