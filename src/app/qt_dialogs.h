#pragma once
// The program's message boxes: modal Qt message boxes over the main window.

#include <QPointer>
#include <QWidget>

#include "common/dialogs.h"

namespace halvorn {

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }

  void show_info(const std::string& title, const std::string& text) override;
  void show_warning(const std::string& title, const std::string& text) override;
  void show_error(const std::string& title, const std::string& text) override;
  std::optional<std::filesystem::path> ask_save_file(
      const std::string& title, const std::string& default_suffix,
      const std::vector<FileType>& types, const std::filesystem::path& start_folder) override;
  std::optional<std::filesystem::path> ask_open_file(
      const std::string& title, const std::vector<FileType>& types,
      const std::filesystem::path& start_folder) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace halvorn
