// halvorn-inspect search: the modifier library's answer to a search, as the records' JSON.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "command.h"
#include "common/text.h"
#include "item_data/game_export.h"
#include "item_data/modifier_catalog.h"
#include "item_data/modifier_record_json.h"

namespace halvorn::inspect {
namespace {

constexpr const char* USAGE = "search --data DIR [--query Q] [--tags a,b] [--level N] [--limit N]";

long long whole_number(const std::string& option, const std::string& text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0)
    throw UsageError(option + " needs a whole number of at least 0, not \"" + text + "\"");
  return value;
}

ItemTagSet comma_list(const std::string& text) {
  ItemTagSet out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string tag = trim(std::string_view(text).substr(start, comma - start));
    if (!tag.empty()) out.insert(std::move(tag));
    start = comma + 1;
  }
  return out;
}

int run_search(const std::vector<std::string>& args) {
  std::map<std::string, std::string> options;
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (name != "--data" && name != "--query" && name != "--tags" && name != "--level" &&
        name != "--limit")
      throw UsageError("unknown option \"" + name + "\"; usage: " + USAGE);
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    options[name] = args[i + 1];
  }
  if (!options.count("--data"))
    throw UsageError(std::string("--data is required; usage: ") + USAGE);

  auto decoded = load_game_export(options["--data"]);
  if (!decoded->modifiers_loaded)
    throw UsageError("no readable repoe_mods.min.json in " + options["--data"]);
  ModifierCatalog catalog(*decoded);

  ItemTagSet tags = comma_list(options["--tags"]);
  int level = options.count("--level")
                  ? static_cast<int>(
                        std::min<long long>(whole_number("--level", options["--level"]), 1'000'000))
                  : 0;
  size_t limit = options.count("--limit")
                     ? static_cast<size_t>(whole_number("--limit", options["--limit"]))
                     : ModifierCatalog::DEFAULT_SEARCH_LIMIT;

  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const ModifierRecord* record : catalog.search(options["--query"], limit, &tags, level))
    out.push_back(modifier_record_json(*record));
  std::cout << out.dump(2) << "\n";
  return 0;
}

Register search_command({"search", USAGE, run_search});

}  // namespace
}  // namespace halvorn::inspect
