#include "exchange/json_fields.h"

#include <cerrno>
#include <cstdlib>

#include "common/text.h"

namespace halvorn {

namespace {

const ExchangeJson& empty_object() {
  static const ExchangeJson value = ExchangeJson::object();
  return value;
}

const ExchangeJson& empty_array() {
  static const ExchangeJson value = ExchangeJson::array();
  return value;
}

std::optional<double> number_from_text(std::string_view raw) {
  std::string text = trim(raw);
  if (text.empty()) return 0.0;
  // strtod also reads hexadecimal, which no market document means.
  if (text.find_first_of("xX") != std::string::npos) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;  // out of range reads as +-inf or 0, as any JSON reader would give
}

}  // namespace

const ExchangeJson* json_member(const ExchangeJson& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::string json_text(const ExchangeJson* value, std::string_view what) {
  if (!value || value->is_null()) return {};
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number() || value->is_boolean()) return value->dump();
  throw ExchangeDataError(std::string(what) + " is not text");
}

std::optional<double> read_json_number(const ExchangeJson* value) {
  if (!value || value->is_null()) return 0.0;
  if (value->is_number()) return value->get<double>();
  if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
  if (value->is_string()) return number_from_text(value->get_ref<const std::string&>());
  return std::nullopt;
}

double json_number(const ExchangeJson* value, std::string_view what) {
  if (auto number = read_json_number(value)) return *number;
  throw ExchangeDataError(std::string(what) + " is not a number");
}

const ExchangeJson& json_object(const ExchangeJson* value, std::string_view what) {
  if (!value || value->is_null()) return empty_object();
  if (value->is_object()) return *value;
  throw ExchangeDataError(std::string(what) + " is not a JSON object");
}

const ExchangeJson& json_array(const ExchangeJson* value, std::string_view what) {
  if (!value || value->is_null()) return empty_array();
  if (value->is_array()) return *value;
  throw ExchangeDataError(std::string(what) + " is not a JSON array");
}

}  // namespace halvorn
