#include "item_data/modifier_record_json.h"

#include <cmath>

namespace halvorn {
namespace {

using Json = nlohmann::ordered_json;

// The export writes stat bounds as whole numbers; keep them so.
Json number(double value) {
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15)
    return Json(static_cast<long long>(value));
  return Json(value);
}

Json variant_json(const ModifierVariant& variant) {
  Json stats = Json::array();
  for (const auto& stat : variant.stats)
    stats.push_back(Json{{"id", stat.id}, {"min", number(stat.min)}, {"max", number(stat.max)}});
  Json out = Json::object();
  out["id"] = variant.id;
  out["name"] = variant.name;
  out["text"] = variant.text;
  out["required_level"] = variant.required_level;
  out["stats"] = std::move(stats);
  out["spawn_tags"] = variant.spawn_tags;
  return out;
}

}  // namespace

nlohmann::ordered_json modifier_record_json(const ModifierRecord& record) {
  const auto& details = record.details;
  Json variants = Json::array();
  for (const auto& variant : details.variants) variants.push_back(variant_json(variant));
  Json details_json = Json::object();
  details_json["domain"] = details.domain;
  details_json["generation"] = details.generation;
  details_json["groups"] = details.groups;
  details_json["variants"] = std::move(variants);
  details_json["required_level"] = details.required_level;
  details_json["max_required_level"] = details.max_required_level;
  details_json["tier_count"] = details.tier_count;
  details_json["spawn_tags"] = details.spawn_tags;
  Json out = Json::object();
  out["id"] = record.id;
  out["text"] = record.text;
  out["category"] = record.category;
  out["source"] = record.source;
  out["details"] = std::move(details_json);
  return out;
}

}  // namespace halvorn
