// Profile files: bytes as a file chosen for import, read and checked as an import does, the
// members converted and the targets built as applying does; a payload that passes is exported
// and imported again and must come back the same. Only ProfileError may reach the player.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "crafting/craft_target.h"
#include "profiles/profile_file.h"

namespace {

std::filesystem::path fuzz_folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() /
                ("halvorn-fuzz-profile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void apply_as_import_does(const halvorn::ProfilePayload& payload) {
  for (const halvorn::ProfileMember& member : halvorn::PROFILE_MEMBERS) {
    auto it = payload.find(std::string(member.name));
    if (it == payload.end()) continue;
    switch (member.type) {
      case halvorn::ProfileMemberType::text:
        (void)it->get<std::string>();
        break;
      case halvorn::ProfileMemberType::whole:
        (void)halvorn::profile_whole(*it);
        break;
      case halvorn::ProfileMemberType::number:
        (void)halvorn::profile_number(*it);
        break;
      case halvorn::ProfileMemberType::truth:
        (void)it->get<bool>();
        break;
    }
  }
  auto targets = payload.find("selected_targets");
  if (targets != payload.end() && targets->is_array()) {
    std::vector<halvorn::CraftTarget> list;
    for (const auto& target : *targets) list.emplace_back(target);
    for (const auto& target : list) (void)target.json();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz_folder() / "input.halvornprofile.json";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  halvorn::ProfilePayload payload;
  try {
    payload = halvorn::import_profile(input);
    halvorn::check_profile_payload(payload);
  } catch (const halvorn::ProfileError&) {
    return 0;
  }
  apply_as_import_does(payload);

  const auto output = fuzz_folder() / "output.halvornprofile.json";
  halvorn::export_profile(output, payload);
  halvorn::ProfilePayload again = halvorn::import_profile(output);
  // Text that is not UTF-8 is replaced on export, so only a clean payload must match exactly.
  if (again.dump(-1, ' ', false, halvorn::ProfilePayload::error_handler_t::replace) !=
      payload.dump(-1, ' ', false, halvorn::ProfilePayload::error_handler_t::replace))
    __builtin_trap();
  return 0;
}
