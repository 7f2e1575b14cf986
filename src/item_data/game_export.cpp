#include "item_data/game_export.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

#if defined(HALVORN_HAVE_SIMDJSON)
#include <simdjson.h>
#endif

namespace halvorn {
namespace {

// One sized read; the spare capacity lets simdjson parse the text in place instead of copying
// the multi-megabyte export into a padded buffer first.
std::string read_file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  if (error) return {};
  std::string text;
  text.reserve(static_cast<size_t>(size) + 64);
  text.resize(static_cast<size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// Integer part of a JSON number that may arrive as a double; out-of-range values keep the default.
int to_int(double value, int fallback) {
  if (!std::isfinite(value)) return fallback;
  double t = std::trunc(value);
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(t);
}

#if defined(HALVORN_HAVE_SIMDJSON)

// simdjson's On Demand parser walks the multi-megabyte modifier export once, in file order,
// without building a tape of the whole document first: at start-up the fresh memory a tape
// needs costs more than the parsing itself. The error-code API keeps this path free of
// exceptions. A wrong member type only keeps the default; any other error (broken text, a
// number out of range) rejects the whole file, as a full parse would.
namespace od = simdjson::ondemand;

// Outcome of reading one member: SUCCESS also covers "wrong type, default kept".
using simdjson::error_code;
using simdjson::SUCCESS;

error_code type_of(od::value& value, od::json_type& type) { return value.type().get(type); }

// Reads a value Halvorn does not use, so that broken text in it still rejects the file.
error_code skip_checked(od::value& value) {
  od::json_type type;
  if (auto error = type_of(value, type)) return error;
  switch (type) {
    case od::json_type::object: {
      od::object object;
      if (auto error = value.get_object().get(object)) return error;
      for (auto field_result : object) {
        od::field field;
        if (auto error = std::move(field_result).get(field)) return error;
        if (auto error = skip_checked(field.value())) return error;
      }
      return SUCCESS;
    }
    case od::json_type::array: {
      od::array array;
      if (auto error = value.get_array().get(array)) return error;
      for (auto entry_result : array) {
        od::value entry;
        if (auto error = std::move(entry_result).get(entry)) return error;
        if (auto error = skip_checked(entry)) return error;
      }
      return SUCCESS;
    }
    case od::json_type::number:
      return value.get_number().error();
    case od::json_type::string:
      return value.get_raw_json_string().error();
    case od::json_type::boolean:
      return value.get_bool().error();
    case od::json_type::null: {
      bool is_null = false;
      if (auto error = value.is_null().get(is_null)) return error;
      return is_null ? SUCCESS : simdjson::N_ATOM_ERROR;
    }
  }
  return simdjson::TAPE_ERROR;
}

error_code text_of(od::value& value, std::string& out) {
  od::json_type type;
  if (auto error = type_of(value, type)) return error;
  if (type != od::json_type::string) return skip_checked(value);
  std::string_view view;
  if (auto error = value.get_string().get(view)) return error;
  out.assign(view);
  return SUCCESS;
}

error_code number_of(od::value& value, double& out, bool& is_number) {
  od::json_type type;
  is_number = false;
  if (auto error = type_of(value, type)) return error;
  if (type != od::json_type::number) return skip_checked(value);
  double number = 0;
  if (auto error = value.get_double().get(number)) return error;
  out = number;
  is_number = true;
  return SUCCESS;
}

error_code number_of(od::value& value, double& out) {
  bool is_number = false;
  return number_of(value, out, is_number);
}

// Calls `each(object)` for every member of `value` that is an object, when `value` is an array.
template <typename Each>
error_code for_each_object_in_array(od::value& value, Each each) {
  od::json_type type;
  if (auto error = type_of(value, type)) return error;
  if (type != od::json_type::array) return skip_checked(value);
  od::array array;
  if (auto error = value.get_array().get(array)) return error;
  for (auto entry_result : array) {
    od::value entry;
    if (auto error = std::move(entry_result).get(entry)) return error;
    if (auto error = type_of(entry, type)) return error;
    if (type != od::json_type::object) {
      if (auto error = skip_checked(entry)) return error;
      continue;
    }
    od::object object;
    if (auto error = entry.get_object().get(object)) return error;
    if (auto error = each(object)) return error;
  }
  return SUCCESS;
}

// A key without escapes is read where it stands: unescaping every key of the export into the
// parser's string buffer would touch megabytes of fresh memory for keys that are then skipped.
error_code key_of(od::field& field, std::string_view& key) {
  const char* raw = field.key().raw();
  size_t length = 0;
  while (raw[length] != '"' && raw[length] != '\\') ++length;  // the text holds a closing quote
  if (raw[length] == '"') {
    key = std::string_view(raw, length);
    return SUCCESS;
  }
  return field.unescaped_key().get(key);
}

// Calls `member(key, value)` for each member of `object`, in file order.
template <typename Member>
error_code for_each_member(od::object& object, Member member) {
  for (auto field_result : object) {
    od::field field;
    if (auto error = std::move(field_result).get(field)) return error;
    std::string_view key;
    if (auto error = key_of(field, key)) return error;
    if (auto error = member(key, field.value())) return error;
  }
  return SUCCESS;
}

// The first "tag"/"id"/... member counts, as a keyed look-up finds the first of duplicates.
error_code decode_spawn_weight(od::object& object, ExportSpawnWeight& weight) {
  bool seen_tag = false;
  bool seen_weight = false;
  return for_each_member(object, [&](std::string_view key, od::value& value) -> error_code {
    if (key == "tag" && !seen_tag) {
      seen_tag = true;
      return text_of(value, weight.tag);
    }
    if (key == "weight" && !seen_weight) {
      seen_weight = true;
      return number_of(value, weight.weight);
    }
    return skip_checked(value);
  });
}

error_code decode_stat(od::object& object, ExportStat& stat) {
  bool seen_id = false;
  bool seen_min = false;
  bool seen_max = false;
  return for_each_member(object, [&](std::string_view key, od::value& value) -> error_code {
    if (key == "id" && !seen_id) {
      seen_id = true;
      return text_of(value, stat.id);
    }
    if (key == "min" && !seen_min) {
      seen_min = true;
      return number_of(value, stat.min);
    }
    if (key == "max" && !seen_max) {
      seen_max = true;
      return number_of(value, stat.max);
    }
    return skip_checked(value);
  });
}

error_code decode_modifier(od::object& object, ExportModifier& mod) {
  return for_each_member(object, [&](std::string_view key, od::value& value) -> error_code {
    if (key == "text") return text_of(value, mod.text);
    if (key == "generation_type") return text_of(value, mod.generation_type);
    if (key == "domain") return text_of(value, mod.domain);
    if (key == "name") return text_of(value, mod.name);
    if (key == "required_level") {
      double level = 0;
      bool is_number = false;
      if (auto error = number_of(value, level, is_number)) return error;
      if (is_number) mod.required_level = to_int(level, 0);
      return SUCCESS;
    }
    if (key == "groups") {
      od::json_type type;
      if (auto error = type_of(value, type)) return error;
      if (type != od::json_type::array) return skip_checked(value);
      od::array groups;
      if (auto error = value.get_array().get(groups)) return error;
      for (auto group_result : groups) {
        od::value group;
        if (auto error = std::move(group_result).get(group)) return error;
        std::string text;
        if (auto error = type_of(group, type)) return error;
        if (type != od::json_type::string) {
          if (auto error = skip_checked(group)) return error;
          continue;
        }
        if (auto error = text_of(group, text)) return error;
        mod.groups.push_back(std::move(text));
      }
      return SUCCESS;
    }
    if (key == "spawn_weights")
      return for_each_object_in_array(value, [&](od::object& entry) -> error_code {
        ExportSpawnWeight weight;
        if (auto error = decode_spawn_weight(entry, weight)) return error;
        mod.spawn_weights.push_back(std::move(weight));
        return SUCCESS;
      });
    if (key == "stats")
      return for_each_object_in_array(value, [&](od::object& entry) -> error_code {
        ExportStat stat;
        if (auto error = decode_stat(entry, stat)) return error;
        mod.stats.push_back(std::move(stat));
        return SUCCESS;
      });
    return skip_checked(value);  // a member Halvorn does not read
  });
}

bool decode_modifiers(const std::string& json, std::vector<ExportModifier>& out) {
  if (json.empty()) return false;
  // Parses in place when the text has room for simdjson's padding, else from a padded copy.
  simdjson::padded_string copy;
  simdjson::padded_string_view view(json);
  if (json.capacity() < json.size() + simdjson::SIMDJSON_PADDING) {
    copy = simdjson::padded_string(json);
    view = copy;
  }
  od::parser parser;
  od::document document;
  if (parser.iterate(view).get(document) != SUCCESS) return false;
  od::object root;
  if (document.get_object().get(root) != SUCCESS) return false;
  size_t count = 0;
  if (root.count_fields().get(count) != SUCCESS) return false;
  out.reserve(count);
  error_code error =
      for_each_member(root, [&](std::string_view key, od::value& value) -> error_code {
        od::json_type type;
        if (auto type_error = type_of(value, type)) return type_error;
        if (type != od::json_type::object) return skip_checked(value);  // not a modifier
        ExportModifier mod;
        mod.id.assign(key);
        od::object object;
        if (auto object_error = value.get_object().get(object)) return object_error;
        if (auto mod_error = decode_modifier(object, mod)) return mod_error;
        out.push_back(std::move(mod));
        return SUCCESS;
      });
  if (error != SUCCESS) return false;
  // Anything after the top-level object makes the text undecodable.
  return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

#else  // nlohmann fallback when simdjson is not installed

void text_of(const nlohmann::json& value, std::string& out) {
  if (value.is_string()) out = value.get<std::string>();
}

void number_of(const nlohmann::json& value, double& out) {
  if (value.is_number()) out = value.get<double>();
}

bool decode_modifiers(const std::string& json, std::vector<ExportModifier>& out) {
  if (json.empty()) return false;
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return false;
  out.reserve(root.size());
  for (auto it = root.begin(); it != root.end(); ++it) {
    const auto& value = it.value();
    if (!value.is_object()) continue;
    ExportModifier mod;
    mod.id = it.key();
    if (auto f = value.find("text"); f != value.end()) text_of(*f, mod.text);
    if (auto f = value.find("generation_type"); f != value.end()) text_of(*f, mod.generation_type);
    if (auto f = value.find("domain"); f != value.end()) text_of(*f, mod.domain);
    if (auto f = value.find("name"); f != value.end()) text_of(*f, mod.name);
    if (auto f = value.find("required_level"); f != value.end() && f->is_number())
      mod.required_level = to_int(f->get<double>(), 0);
    if (auto f = value.find("groups"); f != value.end() && f->is_array())
      for (const auto& g : *f)
        if (g.is_string()) mod.groups.push_back(g.get<std::string>());
    if (auto f = value.find("spawn_weights"); f != value.end() && f->is_array())
      for (const auto& w : *f) {
        if (!w.is_object()) continue;
        ExportSpawnWeight weight;
        if (auto m = w.find("tag"); m != w.end()) text_of(*m, weight.tag);
        if (auto m = w.find("weight"); m != w.end()) number_of(*m, weight.weight);
        mod.spawn_weights.push_back(std::move(weight));
      }
    if (auto f = value.find("stats"); f != value.end() && f->is_array())
      for (const auto& s : *f) {
        if (!s.is_object()) continue;
        ExportStat stat;
        if (auto m = s.find("id"); m != s.end()) text_of(*m, stat.id);
        if (auto m = s.find("min"); m != s.end()) number_of(*m, stat.min);
        if (auto m = s.find("max"); m != s.end()) number_of(*m, stat.max);
        mod.stats.push_back(std::move(stat));
      }
    out.push_back(std::move(mod));
  }
  return true;
}

#endif

// The base list is small; nlohmann keeps every member in file order, as the records need.
bool decode_bases(const std::string& json, std::vector<ExportBase>& out) {
  if (json.empty()) return false;
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return false;
  out.reserve(root.size());
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!it.value().is_object()) continue;
    ExportBase base;
    base.metadata_id = it.key();
    base.record = std::move(it.value());
    base.record["metadata_id"] = base.metadata_id;
    out.push_back(std::move(base));
  }
  return true;
}

}  // namespace

std::shared_ptr<const GameExport> decode_game_export(const std::string& modifiers_json,
                                                     const std::string& bases_json) {
  auto result = std::make_shared<GameExport>();
  try {
    result->modifiers_loaded = decode_modifiers(modifiers_json, result->modifiers);
    if (!result->modifiers_loaded) result->modifiers.clear();
  } catch (const std::exception&) {  // allocation failure or the like: an empty data set
    result->modifiers.clear();
    result->modifiers_loaded = false;
  }
  try {
    result->bases_loaded = decode_bases(bases_json, result->bases);
    if (!result->bases_loaded) result->bases.clear();
  } catch (const std::exception&) {
    result->bases.clear();
    result->bases_loaded = false;
  }
  return result;
}

namespace {

// What is wrong with an export file that exists but gave no data set, or empty when it is fine
// or absent (an absent file is the documented way to start without data).
std::string file_problem(const std::filesystem::path& file, const std::string& text, bool loaded,
                         const std::string& left_empty) {
  std::error_code error;
  if (loaded || !std::filesystem::exists(file, error)) return {};
  const std::string name = file.filename().string();
  std::string fault =
      "it is not the game-data export's JSON (cut short, or another file under that name)";
  if (std::filesystem::is_directory(file, error)) {
    fault = "it is a folder";
  } else if (text.empty()) {
    fault = "the file is empty or cannot be opened";
  }
  return name + " cannot be read: " + fault + "; " + left_empty + " until it is replaced.";
}

}  // namespace

std::shared_ptr<const GameExport> load_game_export(const std::filesystem::path& data_dir) {
  const std::filesystem::path modifiers_file = data_dir / "repoe_mods.min.json";
  const std::filesystem::path bases_file = data_dir / "base_items.min.json";
  std::string modifiers;
  std::string bases;
  try {
    modifiers = read_file_bytes(modifiers_file);
    bases = read_file_bytes(bases_file);
  } catch (const std::exception&) {
  }
  auto result = std::const_pointer_cast<GameExport>(decode_game_export(modifiers, bases));
  for (const std::string& line :
       {file_problem(modifiers_file, modifiers, result->modifiers_loaded,
                     "the modifier library stays empty"),
        file_problem(bases_file, bases, result->bases_loaded, "the base items stay empty")}) {
    if (line.empty()) continue;
    if (!result->problem.empty()) result->problem += "\n";
    result->problem += line;
  }
  return result;
}

}  // namespace halvorn
