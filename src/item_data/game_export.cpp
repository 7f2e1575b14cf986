#include "item_data/game_export.h"

#include <cmath>
#include <fstream>
#include <limits>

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

// simdjson reads the multi-megabyte modifier export several times faster than a DOM of
// nlohmann values would; the error-code API keeps this path free of exceptions.
using simdjson::dom::element;

bool number_of(element value, double& out) {
  if (value.is_double()) return value.get_double().get(out) == simdjson::SUCCESS;
  if (value.is_int64()) {
    int64_t v = 0;
    if (value.get_int64().get(v) != simdjson::SUCCESS) return false;
    out = static_cast<double>(v);
    return true;
  }
  if (value.is_uint64()) {
    uint64_t v = 0;
    if (value.get_uint64().get(v) != simdjson::SUCCESS) return false;
    out = static_cast<double>(v);
    return true;
  }
  return false;
}

bool text_of(element value, std::string& out) {
  std::string_view view;
  if (value.get_string().get(view) != simdjson::SUCCESS) return false;
  out.assign(view);
  return true;
}

ExportModifier decode_modifier(std::string_view id, simdjson::dom::object object) {
  ExportModifier mod;
  mod.id.assign(id);
  for (auto field : object) {
    std::string_view key = field.key;
    element value = field.value;
    if (key == "text") {
      text_of(value, mod.text);
    } else if (key == "generation_type") {
      text_of(value, mod.generation_type);
    } else if (key == "domain") {
      text_of(value, mod.domain);
    } else if (key == "name") {
      text_of(value, mod.name);
    } else if (key == "required_level") {
      double level = 0;
      if (number_of(value, level)) mod.required_level = to_int(level, 0);
    } else if (key == "groups") {
      simdjson::dom::array groups;
      if (value.get_array().get(groups) != simdjson::SUCCESS) continue;
      for (element group : groups) {
        std::string text;
        if (text_of(group, text)) mod.groups.push_back(std::move(text));
      }
    } else if (key == "spawn_weights") {
      simdjson::dom::array weights;
      if (value.get_array().get(weights) != simdjson::SUCCESS) continue;
      for (element entry : weights) {
        simdjson::dom::object weight_object;
        if (entry.get_object().get(weight_object) != simdjson::SUCCESS) continue;
        ExportSpawnWeight weight;
        element member;
        if (weight_object["tag"].get(member) == simdjson::SUCCESS) text_of(member, weight.tag);
        if (weight_object["weight"].get(member) == simdjson::SUCCESS)
          number_of(member, weight.weight);
        mod.spawn_weights.push_back(std::move(weight));
      }
    } else if (key == "stats") {
      simdjson::dom::array stats;
      if (value.get_array().get(stats) != simdjson::SUCCESS) continue;
      for (element entry : stats) {
        simdjson::dom::object stat_object;
        if (entry.get_object().get(stat_object) != simdjson::SUCCESS) continue;
        ExportStat stat;
        element member;
        if (stat_object["id"].get(member) == simdjson::SUCCESS) text_of(member, stat.id);
        if (stat_object["min"].get(member) == simdjson::SUCCESS) number_of(member, stat.min);
        if (stat_object["max"].get(member) == simdjson::SUCCESS) number_of(member, stat.max);
        mod.stats.push_back(std::move(stat));
      }
    }
  }
  return mod;
}

bool decode_modifiers(const std::string& json, std::vector<ExportModifier>& out) {
  if (json.empty()) return false;
  simdjson::dom::parser parser;
  element root;
  // Parses in place when the text has room for simdjson's padding, else from a padded copy.
  if (parser.parse(json).get(root) != simdjson::SUCCESS) return false;
  simdjson::dom::object object;
  if (root.get_object().get(object) != simdjson::SUCCESS) return false;
  out.reserve(object.size());
  for (auto field : object) {
    simdjson::dom::object value;
    if (field.value.get_object().get(value) != simdjson::SUCCESS) continue;
    out.push_back(decode_modifier(field.key, value));
  }
  return true;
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

std::shared_ptr<const GameExport> load_game_export(const std::filesystem::path& data_dir) {
  std::string modifiers;
  std::string bases;
  try {
    modifiers = read_file_bytes(data_dir / "repoe_mods.min.json");
    bases = read_file_bytes(data_dir / "base_items.min.json");
  } catch (const std::exception&) {
  }
  return decode_game_export(modifiers, bases);
}

}  // namespace halvorn
