#include "sandbox/demo/practice_options.h"

#include <algorithm>
#include <cstdlib>

#include "crafting/craft_vocabulary.h"
#include "crafting_engine/crafting_rules.h"

namespace halvorn {
namespace {

double number_option(const std::string& option, const std::string& value) {
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  if (value.empty() || end != value.c_str() + value.size())
    throw PracticeOptionError(option + " needs a number, not \"" + value + "\"");
  return number;
}

std::pair<int, int> cell_option(const std::string& value) {
  const auto comma = value.find(',');
  auto whole = [&](const std::string& part) {
    char* end = nullptr;
    const long number = std::strtol(part.c_str(), &end, 10);
    if (part.empty() || end != part.c_str() + part.size() || number < 0 || number > 1000)
      throw PracticeOptionError("--cell needs COLUMN,ROW (for example 0,0), not \"" + value + "\"");
    return static_cast<int>(number);
  };
  if (comma == std::string::npos)
    throw PracticeOptionError("--cell needs COLUMN,ROW (for example 0,0), not \"" + value + "\"");
  return {whole(value.substr(0, comma)), whole(value.substr(comma + 1))};
}

}  // namespace

std::string practice_usage() {
  return "usage: halvorn-sandbox [--scene FILE] [--game-log]\n"
         "       halvorn-sandbox --demo [--scene FILE] [--cell C,R] [--currency NAME] "
         "[--target TEXT]\n"
         "                      [--min N] [--max N] [--state STATE] [--fast] "
         "[--screenshots DIR]\n";
}

PracticeOptions parse_practice_options(const std::vector<std::string>& arguments) {
  PracticeOptions options;
  std::vector<std::string> demo_only;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) throw PracticeOptionError(option + " needs a value");
      return arguments[++i];
    };
    if (option == "--scene") {
      options.scene = value();
    } else if (option == "--demo") {
      options.demo = true;
    } else if (option == "--game-log") {
      options.game_log = true;
    } else if (option == "--fast") {
      options.fast = true;
      demo_only.push_back(option);
    } else if (option == "--cell") {
      options.cell = cell_option(value());
      demo_only.push_back(option);
    } else if (option == "--currency") {
      options.currency = value();
      demo_only.push_back(option);
    } else if (option == "--target") {
      options.target = value();
      demo_only.push_back(option);
    } else if (option == "--min") {
      options.min_value = number_option(option, value());
      demo_only.push_back(option);
    } else if (option == "--max") {
      options.max_value = number_option(option, value());
      demo_only.push_back(option);
    } else if (option == "--state") {
      options.state = value();
      demo_only.push_back(option);
    } else if (option == "--screenshots") {
      options.screenshots = value();
      demo_only.push_back(option);
    } else {
      throw PracticeOptionError("unknown option \"" + option + "\"");
    }
  }
  if (!options.demo && !demo_only.empty())
    throw PracticeOptionError(demo_only.front() + " belongs to --demo");
  const auto& states = MODIFIER_STATES;
  if (std::find(states.begin(), states.end(), options.state) == states.end()) {
    std::string known;
    for (auto state : states) known += (known.empty() ? "" : ", ") + std::string(state);
    throw PracticeOptionError("--state must be one of " + known + ", not \"" + options.state +
                              "\"");
  }
  const auto& currencies = game_currency_names();
  if (std::find(currencies.begin(), currencies.end(), options.currency) == currencies.end())
    throw PracticeOptionError("--currency: the game has no currency \"" + options.currency + "\"");
  if (options.min_value && options.max_value && *options.min_value > *options.max_value)
    throw PracticeOptionError("--min is above --max");
  return options;
}

}  // namespace halvorn
