#pragma once
// The two steps of an atomic file replacement that each operating system does its own way
// (durable_file_posix.cpp, durable_file_win32.cpp).

#include <filesystem>
#include <string_view>

namespace halvorn {

enum class DurableWrite {
  written,     // the whole text is in the file and on disk
  not_opened,  // nothing was created or changed
  failed,      // the file was opened but its content is incomplete
};

// Creates or truncates `file`, writes `text` and waits until it is on disk, so a power loss
// after a later rename cannot leave the new name on empty content.
DurableWrite write_file_durably(const std::filesystem::path& file, std::string_view text);

// Renames `from` to `to` in one step, replacing an existing `to`. False when it failed; both
// files are then as they were.
bool rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace halvorn
