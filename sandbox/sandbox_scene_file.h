#pragma once
// Scene files: a JSON description of the practice game's inventory and stash,
//
//   {"seed": 7,
//    "inventory": [{"column": 0, "row": 0, "text": "<an item text as the game copies it>"},
//                  {"column": 1, "row": 0, "base": "Sapphire Ring", "item_level": 82,
//                   "rarity": "Magic"}],
//    "currency": [{"name": "Chaos Orb", "count": 200}]}
//
// A file that cannot be used is refused whole with one line naming the file, the member and
// the problem, so a typo never starts a half-built scene.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "sandbox/sandbox_scene.h"

namespace halvorn {

class SandboxSceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The description in the file; throws SandboxSceneFileError ("FILE: MEMBER: PROBLEM") when the
// file cannot be read, is not JSON, or has an unknown key or a member of the wrong type.
SandboxSceneDescription read_scene_file(const std::filesystem::path& file);

// The scene the file describes, over the data of `options`; every refusal, including a base
// or currency the game does not have, is a SandboxSceneFileError.
SandboxScene load_scene_file(const std::filesystem::path& file,
                             const SandboxSceneOptions& options = {});

// The scene the practice mode starts from: scenes/default.json beside the executable.
std::filesystem::path default_scene_file();

}  // namespace halvorn
