#pragma once
// Replacing a file whole, so a reader never sees a half-written one (the settings file).

#include <filesystem>
#include <string_view>

namespace halvorn {

// Replaces the file whole without ever leaving a half-written one: the text goes to a
// temporary file in the same folder, which is then renamed over the old file. Returns false
// (and leaves the old file as it was) when any step fails.
bool replace_file_atomically(const std::filesystem::path& file, std::string_view text);

}  // namespace halvorn
