// halvorn-inspect state-text STATE FILE: the modifier lines of one state, as matching sees them.
#include <iostream>

#include <nlohmann/json.hpp>

#include "command.h"
#include "crafting/item_parser.h"

namespace halvorn::inspect {
namespace {

int run(const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError("usage: state-text STATE FILE");
  std::string text = read_utf8_input(args[1]);
  nlohmann::ordered_json out{{"text", text_for_state(text, args[0])}};
  std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  return 0;
}

const Register registration{
    {"state-text",
     "state-text STATE FILE    the text of the modifiers in STATE (Any, Standard, Fractured, ...)",
     run}};

}  // namespace
}  // namespace halvorn::inspect
