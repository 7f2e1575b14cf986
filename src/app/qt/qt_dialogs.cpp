#include "app/qt/qt_dialogs.h"

#include <QMessageBox>

namespace halvorn {

namespace {

void show_box(QWidget* parent, QMessageBox::Icon icon, const std::string& title,
              const std::string& text) {
  QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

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
