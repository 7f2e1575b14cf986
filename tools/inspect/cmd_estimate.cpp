// halvorn-inspect estimate --data DIR --item ITEM.txt --targets TARGETS.json --currency NAME
// [--rule R] [--count N] [--runs N] [--seed S] [--weights WEIGHTS.json]: the expected cost of
// crafting the item to the targets with the currency, simulated over the game data (and the
// player's weights file, when given), as JSON.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>

#include <nlohmann/json.hpp>

#include "command.h"
#include "common/player_file.h"
#include "crafting_engine/crafting_rules.h"
#include "crafting_engine/modifier_weights.h"
#include "estimate/cost_estimate.h"
#include "item_data/game_export.h"
#include "targets_file.h"

namespace halvorn::inspect {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* USAGE =
    "estimate --data DIR --item ITEM.txt --targets TARGETS.json --currency NAME [--rule R] "
    "[--count N] [--runs N] [--seed S] [--weights WEIGHTS.json]";

template <typename Number>
Number whole_number(const std::string& option, const std::string& text, Number minimum) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < minimum) {
    throw UsageError(option + " must be a whole number of at least " + std::to_string(minimum));
  }
  return value;
}

template <typename T>
Json optional_json(const std::optional<T>& value) {
  return value ? Json(*value) : Json();
}

int run_estimate_command(const std::vector<std::string>& args) {
  std::map<std::string, std::string> options;
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (name != "--data" && name != "--item" && name != "--targets" && name != "--currency" &&
        name != "--rule" && name != "--count" && name != "--runs" && name != "--seed" &&
        name != "--weights") {
      throw UsageError("unknown option \"" + name + "\"; usage: " + USAGE);
    }
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    options[name] = args[i + 1];
  }
  for (const char* required : {"--data", "--item", "--targets", "--currency"}) {
    if (!options.count(required)) {
      throw UsageError(std::string(required) + " is required; usage: " + USAGE);
    }
  }
  EstimateRequest request;
  request.item_text = read_utf8_input(options["--item"]);
  request.targets = read_targets_file(options["--targets"]);
  request.currency = options["--currency"];
  if (options.count("--rule")) {
    request.rule = options["--rule"];
    if (request.rule != "Any selected" && request.rule != "At least" &&
        request.rule != "All selected") {
      throw UsageError("--rule must be \"Any selected\", \"At least\" or \"All selected\"");
    }
  }
  if (options.count("--count")) request.count = whole_number("--count", options["--count"], 1LL);
  if (options.count("--runs")) request.runs = whole_number("--runs", options["--runs"], 1);
  if (options.count("--seed")) {
    request.seed = whole_number<std::uint64_t>("--seed", options["--seed"], 0);
  }

  auto data = load_game_export(options["--data"]);
  if (!data->modifiers_loaded || !data->bases_loaded) {
    throw UsageError("--data " + options["--data"] +
                     " holds no readable repoe_mods.min.json and base_items.min.json");
  }
  auto refuse = [](const std::string& message) {
    Json out;
    out["error"] = message;
    std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    return 1;
  };
  std::shared_ptr<const ModifierWeights> weights;
  if (options.count("--weights")) {
    const std::filesystem::path file = path_from_text(options["--weights"]);
    try {
      weights = std::make_shared<const ModifierWeights>(read_modifier_weights(
          read_utf8_input(options["--weights"]), path_text(file.filename()), *data));
    } catch (const WeightsFileError& error) {
      return refuse(error.what());
    }
  }
  const CraftingRules rules(data, weights);
  auto prepared = prepare_estimate(rules, request);
  if (auto* refusal = std::get_if<EstimateRefusal>(&prepared)) return refuse(refusal->message);
  EstimateControl control;
  const EstimateDistribution result =
      run_estimate(rules, std::get<EstimatePlan>(prepared), control);
  Json out;
  out["runs"] = result.runs;
  out["mean"] = optional_json(result.mean);
  out["median"] = optional_json(result.median);
  out["p90"] = optional_json(result.p90);
  out["p99"] = optional_json(result.p99);
  out["never_hit_share"] = result.never_hit_share;
  out["cap"] = result.application_cap;
  out["note"] = result.note;
  out["weights"] = weights ? Json(weights->file_name) : Json();
  std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

const Register registration{
    {"estimate", std::string(USAGE) + "   the expected applications of a craft, simulated",
     run_estimate_command}};

}  // namespace
}  // namespace halvorn::inspect
