#pragma once
// The message boxes of the program behind one small interface, so that every modal situation
// can be tested: the program shows Qt message boxes; tests record what would have been shown.
// Each call returns when the player has closed the box. UI thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace halvorn {

// One entry of a file dialog's type list: "Halvorn profile" with "*.halvornprofile.json".
struct FileType {
  std::string label;
  std::string pattern;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Guidance ("Profit Craft Planner", "Modifier Library").
  virtual void show_info(const std::string& title, const std::string& text) = 0;
  // A refused start ("Detection target required").
  virtual void show_warning(const std::string& title, const std::string& text) = 0;
  // A failure ("Windows input", "Automatic clicking", "Halvorn startup error").
  virtual void show_error(const std::string& title, const std::string& text) = 0;
  // The save and open file dialogs; nothing when the player cancels (and in programs that
  // ask no one, which is what these defaults are for). Each opens in `start_folder` (when it is
  // empty, where the system chooses). The save dialog adds `default_suffix` to a name typed
  // without one.
  virtual std::optional<std::filesystem::path> ask_save_file(
      const std::string& /*title*/, const std::string& /*default_suffix*/,
      const std::vector<FileType>& /*types*/, const std::filesystem::path& /*start_folder*/) {
    return std::nullopt;
  }
  virtual std::optional<std::filesystem::path> ask_open_file(
      const std::string& /*title*/, const std::vector<FileType>& /*types*/,
      const std::filesystem::path& /*start_folder*/) {
    return std::nullopt;
  }
};

}  // namespace halvorn
