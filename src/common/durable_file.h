#pragma once
// The steps of an atomic file replacement that each operating system does its own way
// (durable_file_posix.cpp, durable_file_win32.cpp).

#include <filesystem>
#include <string>
#include <string_view>

namespace halvorn {

enum class DurableWrite {
  written,     // the whole text is in the new file and on disk
  name_taken,  // something (a file, a folder, a link) already has the name; it was not touched
  not_opened,  // nothing was created or changed
  failed,      // the new file was created but its content is incomplete
};

// Creates `file`, which must not exist yet (no entry of any kind under its name, and never by
// following a link), writes `text` and waits until it is on disk, so a power loss after a
// later rename cannot leave the new name on empty content.
DurableWrite create_file_durably(const std::filesystem::path& file, std::string_view text);

// Renames `from` to `to` in one step, replacing an existing `to`. False when it failed; both
// files are then as they were.
bool rename_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Appends `text` to the end of `file` (created when missing, never through a link) and waits
// until it is on disk, so a power loss afterwards keeps it; what the file held before is never
// rewritten. False when it could not be opened or written whole (`error` then says why).
bool append_durably(const std::filesystem::path& file, std::string_view text, std::string& error);

enum class RenameOutcome {
  renamed,
  name_taken,  // `to` exists; neither entry was touched
  failed,
};

// Renames `from` (a file or a folder) to `to` only when nothing has the name `to`: an existing
// entry is never replaced.
RenameOutcome rename_without_replacing(const std::filesystem::path& from,
                                       const std::filesystem::path& to);

}  // namespace halvorn
