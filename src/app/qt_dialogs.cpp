#include "app/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace halvorn {

namespace {

void show_box(QWidget* parent, QMessageBox::Icon icon, const std::string& title,
              const std::string& text) {
  QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, parent);
  box.exec();
}

QString filter_of(const std::vector<FileType>& types) {
  QStringList filters;
  for (const FileType& type : types) {
    filters << QString::fromStdString(type.label + " (" + type.pattern + ")");
  }
  return filters.join(";;");
}

QString folder_of(const std::filesystem::path& folder) {
  if (folder.empty()) return QString();
  return QString::fromStdU16String(folder.u16string());
}

std::optional<std::filesystem::path> chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdU16String());
}

}  // namespace

std::optional<std::filesystem::path> QtDialogs::ask_save_file(
    const std::string& title, const std::string& default_suffix, const std::vector<FileType>& types,
    const std::filesystem::path& start_folder) {
  QString file = QFileDialog::getSaveFileName(parent_, QString::fromStdString(title),
                                              folder_of(start_folder), filter_of(types));
  // A name typed without an extension takes the default one.
  if (!file.isEmpty() && !file.contains('.')) file += QString::fromStdString(default_suffix);
  return chosen(file);
}

std::optional<std::filesystem::path> QtDialogs::ask_open_file(
    const std::string& title, const std::vector<FileType>& types,
    const std::filesystem::path& start_folder) {
  return chosen(QFileDialog::getOpenFileName(parent_, QString::fromStdString(title),
                                             folder_of(start_folder), filter_of(types)));
}

void QtDialogs::show_info(const std::string& title, const std::string& text) {
  show_box(parent_, QMessageBox::Information, title, text);
}

void QtDialogs::show_warning(const std::string& title, const std::string& text) {
  show_box(parent_, QMessageBox::Warning, title, text);
}

void QtDialogs::show_error(const std::string& title, const std::string& text) {
  show_box(parent_, QMessageBox::Critical, title, text);
}

}  // namespace halvorn
