#pragma once
// Replacing a file whole, so a reader never sees a half-written one (the settings file, profile
// files), and tidying the temporary files a crash in the middle of it leaves behind.

#include <filesystem>
#include <string_view>

namespace halvorn {

// Replaces the file whole without ever leaving a half-written one: the text goes to a new
// temporary file of its own in the same folder (created exclusively, under a name nothing has,
// never through a link), which is then renamed over the old file. Whatever else sits in the
// folder is left alone. Returns false (and leaves the old file as it was) when any step fails.
// Saves of the same file from two threads at once each end with one whole text.
bool replace_file_atomically(const std::filesystem::path& file, std::string_view text);

// Whether `name` is one that only replace_file_atomically gives its temporary files:
// "<file name>.<16 hex digits>.halvorn-tmp".
bool is_temporary_file_name(std::string_view name);

// Removes from `folder` the temporary files an interrupted replacement left behind: only
// regular files (not links, not folders) whose name is_temporary_file_name. Returns how many
// were removed; a folder that cannot be read removes none.
int remove_leftover_temporary_files(const std::filesystem::path& folder);

}  // namespace halvorn
