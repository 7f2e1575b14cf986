#include "sandbox/sandbox_scene_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

namespace halvorn {
namespace {

using Json = nlohmann::json;

class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) : file_(file.string()) {}

  [[noreturn]] void fail(const std::string& member, const std::string& problem) const {
    throw SandboxSceneFileError(file_ + ": " + (member.empty() ? "" : member + ": ") + problem);
  }

  void only_keys(const Json& object, const std::string& member,
                 std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (auto allowed : keys) known = known || key == allowed;
      if (!known) fail(join(member, key), "unknown key");
    }
  }

  std::string text(const Json& object, const char* key, const std::string& member) const {
    const Json& value = object.at(key);
    if (!value.is_string()) fail(join(member, key), "must be a text");
    return value.get<std::string>();
  }

  long long whole(const Json& object, const char* key, const std::string& member) const {
    const Json& value = object.at(key);
    if (!value.is_number_integer()) fail(join(member, key), "must be a whole number");
    return value.get<long long>();
  }

  int small_whole(const Json& object, const char* key, const std::string& member) const {
    const long long value = whole(object, key, member);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      fail(join(member, key), "is out of range");
    return static_cast<int>(value);
  }

  void require(const Json& object, const char* key, const std::string& member) const {
    if (!object.contains(key)) fail(member, std::string("needs \"") + key + "\"");
  }

  static std::string join(const std::string& member, std::string_view key) {
    return member.empty() ? std::string(key) : member + "." + std::string(key);
  }

 private:
  std::string file_;
};

SandboxSceneItem read_item(const Reader& reader, const Json& value, const std::string& member) {
  if (!value.is_object()) reader.fail(member, "must be an object");
  reader.only_keys(value, member, {"column", "row", "text", "base", "item_level", "rarity"});
  SandboxSceneItem item;
  item.member = member;
  reader.require(value, "column", member);
  reader.require(value, "row", member);
  item.column = reader.small_whole(value, "column", member);
  item.row = reader.small_whole(value, "row", member);
  const bool has_text = value.contains("text");
  const bool rolled =
      value.contains("base") || value.contains("item_level") || value.contains("rarity");
  if (has_text && rolled)
    reader.fail(member,
                "\"text\" places an exact item; leave out \"base\", \"item_level\" and "
                "\"rarity\"");
  if (has_text) {
    item.text = reader.text(value, "text", member);
    if (item.text.empty()) reader.fail(member + ".text", "is empty");
    return item;
  }
  if (!value.contains("base")) reader.fail(member, "needs \"text\" or \"base\"");
  item.base = reader.text(value, "base", member);
  if (value.contains("item_level"))
    item.item_level = reader.small_whole(value, "item_level", member);
  if (value.contains("rarity")) item.rarity = reader.text(value, "rarity", member);
  return item;
}

SandboxSceneCurrency read_currency(const Reader& reader, const Json& value,
                                   const std::string& member) {
  if (!value.is_object()) reader.fail(member, "must be an object");
  reader.only_keys(value, member, {"name", "count"});
  reader.require(value, "name", member);
  reader.require(value, "count", member);
  SandboxSceneCurrency stack;
  stack.member = member;
  stack.name = reader.text(value, "name", member);
  stack.count = reader.small_whole(value, "count", member);
  return stack;
}

}  // namespace

SandboxSceneDescription read_scene_file(const std::filesystem::path& file) {
  const Reader reader(file);
  std::error_code kind_error;
  if (std::filesystem::is_directory(file, kind_error)) reader.fail("", "cannot be read (a folder)");
  std::ifstream in(file, std::ios::binary);
  if (!in) reader.fail("", std::string("cannot be read (") + std::strerror(errno) + ")");
  std::ostringstream contents;
  contents << in.rdbuf();
  Json root;
  try {
    root = Json::parse(contents.str());
  } catch (const Json::parse_error& error) {
    reader.fail("", "is not JSON (syntax error at byte " + std::to_string(error.byte) + ")");
  }
  if (!root.is_object()) reader.fail("", "must hold one JSON object");
  reader.only_keys(root, "", {"seed", "inventory", "currency"});

  SandboxSceneDescription description;
  if (root.contains("seed")) {
    const long long seed = reader.whole(root, "seed", "");
    if (seed < 0) reader.fail("seed", "is below 0");
    description.seed = static_cast<std::uint64_t>(seed);
  }
  if (root.contains("inventory")) {
    const Json& inventory = root.at("inventory");
    if (!inventory.is_array()) reader.fail("inventory", "must be a list");
    for (std::size_t i = 0; i < inventory.size(); ++i) {
      description.inventory.push_back(
          read_item(reader, inventory[i], "inventory[" + std::to_string(i) + "]"));
    }
  }
  if (root.contains("currency")) {
    const Json& currency = root.at("currency");
    if (!currency.is_array()) reader.fail("currency", "must be a list");
    for (std::size_t i = 0; i < currency.size(); ++i) {
      description.currency.push_back(
          read_currency(reader, currency[i], "currency[" + std::to_string(i) + "]"));
    }
  }
  return description;
}

SandboxScene load_scene_file(const std::filesystem::path& file,
                             const SandboxSceneOptions& options) {
  SandboxSceneDescription description = read_scene_file(file);
  try {
    return make_scene(description, options);
  } catch (const SandboxSceneMemberError& error) {
    throw SandboxSceneFileError(file.string() + ": " + error.member() + ": " + error.what());
  } catch (const SandboxSceneError& error) {
    throw SandboxSceneFileError(file.string() + ": " + error.what());
  }
}

std::filesystem::path default_scene_file() {
  return default_sandbox_data_dir().parent_path().parent_path() / "scenes" / "default.json";
}

}  // namespace halvorn
