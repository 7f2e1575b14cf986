#pragma once
// One entry of the target list. It is kept as the JSON object it is stored as, so members this
// program does not know pass through the settings file and profiles unchanged; the accessors
// read the known members defensively.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace halvorn {

class CraftTarget {
 public:
  using Json = nlohmann::ordered_json;

  CraftTarget() : json_(Json::object()) {}
  // A value that is not an object gives an empty target (which never matches).
  explicit CraftTarget(Json json) : json_(json.is_object() ? std::move(json) : Json::object()) {}

  // The members as stored, in stored order.
  const Json& json() const { return json_; }

  // Text members: a text as stored, a number or boolean in its JSON spelling, and "" for an
  // absent, null or other member.
  std::string id() const { return text_member("id"); }
  std::string text() const { return text_member("text"); }
  std::string category() const { return text_member("category"); }
  std::string source() const { return text_member("source"); }
  std::string generation() const { return text_member("generation"); }
  std::string affix() const { return text_member("affix"); }
  std::string state() const { return text_member("state"); }  // "" means "Any"

  // The limits as stored (null when absent); target_limit reads them.
  const Json& min_value() const { return member("min_value"); }
  const Json& max_value() const { return member("max_value"); }

  void set_id(std::string_view v) { json_["id"] = std::string(v); }
  void set_text(std::string_view v) { json_["text"] = std::string(v); }
  void set_category(std::string_view v) { json_["category"] = std::string(v); }
  void set_source(std::string_view v) { json_["source"] = std::string(v); }
  void set_generation(std::string_view v) { json_["generation"] = std::string(v); }
  void set_state(std::string_view v) { json_["state"] = std::string(v); }
  // A number, or null for no limit.
  void set_min_value(std::optional<double> v) { json_["min_value"] = v ? Json(*v) : Json(); }
  void set_max_value(std::optional<double> v) { json_["max_value"] = v ? Json(*v) : Json(); }
  void set_member(const std::string& key, Json value) { json_[key] = std::move(value); }
  void erase_member(const std::string& key) { json_.erase(key); }

  // Targets are identified by (id, text).
  std::pair<std::string, std::string> identity() const { return {id(), text()}; }
  bool same_identity(const CraftTarget& other) const { return identity() == other.identity(); }

  friend bool operator==(const CraftTarget& a, const CraftTarget& b) { return a.json_ == b.json_; }

 private:
  const Json& member(const char* key) const;
  std::string text_member(const char* key) const;

  Json json_;
};

}  // namespace halvorn
