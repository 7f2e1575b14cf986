#pragma once
// Shared set-up of the sandbox tests: the real game data, and small scene builders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "sandbox/sandbox_scene.h"
#include "support/shipped_data.h"

namespace halvorn::sandbox_test {

inline std::filesystem::path game_data_dir() { return HALVORN_GAME_DATA_DIR; }
inline std::filesystem::path item_samples_dir() { return HALVORN_ITEM_SAMPLES_DIR; }

inline bool have_game_data() {
  return std::filesystem::exists(game_data_dir() / "repoe_mods.min.json") &&
         std::filesystem::exists(game_data_dir() / "base_items.min.json");
}

inline std::shared_ptr<const CraftingRules> rules() { return load_sandbox_rules(game_data_dir()); }

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A scene on a virtual clock, so waits cost nothing and answers come in a fixed order.
inline SandboxSceneOptions virtual_time_scene(std::uint64_t seed = 7) {
  SandboxSceneOptions options;
  options.seed = seed;
  options.data_dir = game_data_dir();
  options.clock = std::make_shared<VirtualSandboxClock>();
  return options;
}

}  // namespace halvorn::sandbox_test

#define SANDBOX_REQUIRE_GAME_DATA()                                                               \
  do {                                                                                            \
    REQUIRE_SHIPPED_DATA(::halvorn::sandbox_test::have_game_data(),                               \
                         "The game data export is not at "                                        \
                             << ::halvorn::sandbox_test::game_data_dir()                          \
                             << "; sandbox crafting needs it.");                                  \
  } while (false)
