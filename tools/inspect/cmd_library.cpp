// halvorn-inspect library: the Craft Studio library table, its count line and the capture's
// item lines, as they read after capturing an item or choosing an item class.
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "crafting/craft_vocabulary.h"
#include "crafting/item_parser.h"
#include "item_data/base_item_catalog.h"
#include "item_data/game_export.h"
#include "item_data/modifier_catalog.h"
#include "targets/item_capture_view.h"
#include "targets/library_search.h"

namespace halvorn::inspect {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* USAGE =
    "library --data DIR [--query Q] [--filter All|Prefix|Suffix|Selected] "
    "[--targets TARGETS.json] [--item ITEM.txt | --class CLASS]";

// A list of target objects, or a settings file holding one under "selected_targets".
std::vector<CraftTarget> read_targets(const std::string& path) {
  Json json = Json::parse(read_utf8_input(path), nullptr, false);
  if (json.is_object() && json.contains("selected_targets")) json = json["selected_targets"];
  if (json.is_discarded() || !json.is_array())
    throw UsageError(path + " is not a JSON list of targets");
  std::vector<CraftTarget> targets;
  for (auto& entry : json) {
    if (!entry.is_object()) throw UsageError(path + " holds a target that is not an object");
    targets.emplace_back(std::move(entry));
  }
  return targets;
}

int run_library(const std::vector<std::string>& args) {
  std::map<std::string, std::string> options;
  for (size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (name != "--data" && name != "--query" && name != "--filter" && name != "--targets" &&
        name != "--item" && name != "--class")
      throw UsageError("unknown option \"" + name + "\"; usage: " + USAGE);
    if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
    options[name] = args[i + 1];
  }
  if (!options.count("--data"))
    throw UsageError(std::string("--data is required; usage: ") + USAGE);
  if (options.count("--item") && options.count("--class"))
    throw UsageError("give --item or --class, not both");
  std::string query = options.count("--query") ? options["--query"] : DEFAULT_LIBRARY_SEARCH;
  std::string filter = options.count("--filter") ? options["--filter"] : "All";
  if (std::find(std::begin(LIBRARY_FILTERS), std::end(LIBRARY_FILTERS), filter) ==
      std::end(LIBRARY_FILTERS))
    throw UsageError("--filter must be All, Prefix, Suffix or Selected, not \"" + filter + "\"");
  if (options.count("--class") &&
      std::find(ITEM_BASES.begin(), ITEM_BASES.end(), options["--class"]) == ITEM_BASES.end())
    throw UsageError("--class must be one of the item class selector's entries, not \"" +
                     options["--class"] + "\"");
  std::vector<CraftTarget> targets;
  if (options.count("--targets")) targets = read_targets(options["--targets"]);

  auto decoded = load_game_export(options["--data"]);
  if (!decoded->modifiers_loaded)
    throw UsageError("no readable repoe_mods.min.json in " + options["--data"]);
  BaseItemCatalog bases(*decoded);
  ModifierCatalog catalog(*decoded);

  std::optional<ItemSnapshot> captured;
  std::set<std::string> present_groups;
  std::string item_line = NO_ITEM_CAPTURED_LINE;
  std::string detail_line = NO_ITEM_DETAIL_LINE;
  Json selector = nullptr;
  if (options.count("--item")) {
    captured = parse_item_text(read_utf8_input(options["--item"]), &bases);
    present_groups = detect_present_groups(catalog, *captured);
    item_line = captured_item_line(*captured);
    detail_line = item_detail_line(*captured);
    if (auto entry = item_class_for_selector(*captured)) selector = *entry;
  } else if (options.count("--class")) {
    auto choice = choose_manual_item_class(options["--class"], &bases);
    captured = std::move(choice.captured_snapshot);
    present_groups = std::move(choice.present_modifier_groups);
    item_line = std::move(choice.captured_item_line);
    detail_line = std::move(choice.item_detail_line);
    selector = options["--class"];
  }

  LibraryView view = search_catalog(catalog, query, filter, captured ? &*captured : nullptr,
                                    present_groups, targets);
  Json rows = Json::array();
  for (const auto& row : view.rows)
    rows.push_back(Json{{"affix", row.affix},
                        {"ilvl", row.ilvl},
                        {"source", row.source},
                        {"text", row.text},
                        {"selected", row.selected}});
  Json out = Json::object();
  out["rows"] = std::move(rows);
  out["count_line"] = view.count_line;
  out["present_groups"] = Json(present_groups);  // a std::set: sorted
  out["captured_item_line"] = item_line;
  out["item_detail_line"] = detail_line;
  out["item_class_selector"] = std::move(selector);
  std::cout << out.dump(2) << "\n";
  return 0;
}

Register library_command({"library", USAGE, run_library});

}  // namespace
}  // namespace halvorn::inspect
