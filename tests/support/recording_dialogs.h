#pragma once
// The program's boxes and file dialogs for tests: every box is recorded instead of shown, and
// the file dialogs answer with the file a test queued (or cancel when none is queued).

#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/dialogs.h"

namespace halvorn {

struct ShownBox {
  std::string kind;  // "info", "warning", "error", "save file" or "open file"
  std::string title;
  std::string text;
};

class RecordingDialogs final : public Dialogs {
 public:
  void show_info(const std::string& title, const std::string& text) override {
    record("info", title, text);
  }
  void show_warning(const std::string& title, const std::string& text) override {
    record("warning", title, text);
  }
  void show_error(const std::string& title, const std::string& text) override {
    record("error", title, text);
  }
  std::optional<std::filesystem::path> ask_save_file(
      const std::string& title, const std::string& default_suffix, const std::vector<FileType>&,
      const std::filesystem::path& start_folder) override {
    record("save file", title, default_suffix);
    start_folders.push_back(start_folder);
    return next_file();
  }
  std::optional<std::filesystem::path> ask_open_file(
      const std::string& title, const std::vector<FileType>&,
      const std::filesystem::path& start_folder) override {
    record("open file", title, "");
    start_folders.push_back(start_folder);
    return next_file();
  }

  // The boxes with this title.
  int count(const std::string& title) const {
    int n = 0;
    for (const auto& box : boxes) n += box.title == title ? 1 : 0;
    return n;
  }

  std::vector<ShownBox> boxes;
  std::deque<std::filesystem::path> files;  // the next answers of the file dialogs
  std::vector<std::filesystem::path> start_folders;  // where each file dialog opened
  bool throw_on_error_box = false;          // a box that cannot be shown

 private:
  std::optional<std::filesystem::path> next_file() {
    if (files.empty()) return std::nullopt;
    std::filesystem::path file = files.front();
    files.pop_front();
    return file;
  }
  void record(const char* kind, const std::string& title, const std::string& text) {
    boxes.push_back({kind, title, text});
    if (throw_on_error_box && std::string(kind) == "error") {
      throw std::runtime_error("the box could not be shown");
    }
  }
};

}  // namespace halvorn
