#pragma once
// The command line of halvorn-sandbox:
//   halvorn-sandbox [--scene FILE] [--game-log]
//   halvorn-sandbox --demo [--game-log] [--scene FILE] [--cell C,R] [--currency NAME] [--target
//   TEXT]
//                   [--min N] [--max N] [--state STATE] [--fast] [--screenshots DIR]

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorn {

// The target the demo adds when none is named: one the default scene's first item can gain
// with Chaos Orbs, at a value that takes a few rolls (without limits of its own).
inline constexpr const char* DEFAULT_DEMO_TARGET = "+# to maximum Life";
inline constexpr double DEFAULT_DEMO_MINIMUM = 60;
inline constexpr const char* DEFAULT_DEMO_CURRENCY = "Chaos Orb";

// A command line that cannot be used; the text says which option and why.
class PracticeOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PracticeOptions {
  std::optional<std::filesystem::path> scene;
  bool demo = false;
  std::optional<std::pair<int, int>> cell;  // column, row
  std::string currency = DEFAULT_DEMO_CURRENCY;
  std::optional<std::string> target;
  std::optional<double> min_value;
  std::optional<double> max_value;
  std::string state = "Any";
  bool fast = false;
  std::optional<std::filesystem::path> screenshots;
  bool game_log = false;  // print what the game does and which window is in front
};

// Throws PracticeOptionError for an unknown option, a missing or malformed value, a demo
// option without --demo, an unknown state or currency name, or limits the wrong way round.
PracticeOptions parse_practice_options(const std::vector<std::string>& arguments);

// The usage lines printed beside an option error.
std::string practice_usage();

}  // namespace halvorn
