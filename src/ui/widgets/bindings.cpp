#include "ui/widgets/bindings.h"

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace halvorn {

namespace {

template <typename T>
void unsubscribe_on_destroy(QObject* widget, Observable<T>& value, int id) {
  QObject::connect(widget, &QObject::destroyed, [&value, id] { value.unsubscribe(id); });
}

}  // namespace

void bind_label_text(QLabel* label, Observable<std::string>& value) {
  label->setText(QString::fromStdString(value.get()));
  const int id = value.subscribe(
      [label](const std::string& text) { label->setText(QString::fromStdString(text)); });
  unsubscribe_on_destroy(label, value, id);
}

void bind_spin_box(QSpinBox* spin, Observable<int>& value) {
  spin->setValue(value.get());
  auto writing = std::make_shared<bool>(false);
  QObject::connect(spin, &QSpinBox::valueChanged, spin, [&value, writing](int number) {
    if (*writing) return;
    *writing = true;
    value.set(number);
    *writing = false;
  });
  const int id = value.subscribe([spin, writing](const int& number) {
    if (*writing) return;
    *writing = true;
    spin->setValue(number);
    *writing = false;
  });
  unsubscribe_on_destroy(spin, value, id);
}

void bind_spin_box(QSpinBox* spin, Observable<std::string>& value) {
  auto writing = std::make_shared<bool>(false);
  auto show = [spin](const std::string& text) {
    bool ok = false;
    const int number = QString::fromStdString(text).trimmed().toInt(&ok);
    if (ok) spin->setValue(number);
    // The field keeps exactly the stored text, also when it is not a number.
    if (auto* edit = spin->findChild<QLineEdit*>()) edit->setText(QString::fromStdString(text));
  };
  show(value.get());
  QObject::connect(spin, &QSpinBox::textChanged, spin, [&value, writing](const QString& text) {
    if (*writing) return;
    *writing = true;
    value.set(text.toStdString());
    *writing = false;
  });
  const int id = value.subscribe([show, writing](const std::string& text) {
    if (*writing) return;
    *writing = true;
    show(text);
    *writing = false;
  });
  unsubscribe_on_destroy(spin, value, id);
}

}  // namespace halvorn
