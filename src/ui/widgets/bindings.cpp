#include "ui/widgets/bindings.h"

#include <memory>
#include <type_traits>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>

namespace halvorn {

namespace {

template <typename T>
void unsubscribe_on_destroy(QObject* widget, Observable<T>& value, int id) {
  QObject::connect(widget, &QObject::destroyed, [&value, id] { value.unsubscribe(id); });
}

}  // namespace

void bind_visible(QWidget* widget, Observable<std::string>& value,
                  std::function<bool(const std::string&)> shown) {
  widget->setVisible(shown(value.get()));
  const int id = value.subscribe([widget, shown = std::move(shown)](const std::string& text) {
    widget->setVisible(shown(text));
  });
  unsubscribe_on_destroy(widget, value, id);
}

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

namespace {

// A spin box bound to the text of its field, so the stored text is kept as it is.
template <typename Spin>
void bind_text_spin_box(Spin* spin, Observable<std::string>& value) {
  auto writing = std::make_shared<bool>(false);
  auto show = [spin](const std::string& text) {
    bool ok = false;
    if constexpr (std::is_same_v<Spin, QSpinBox>) {
      const int number = QString::fromStdString(text).trimmed().toInt(&ok);
      if (ok) spin->setValue(number);
    } else {
      const double number = QString::fromStdString(text).trimmed().toDouble(&ok);
      if (ok) spin->setValue(number);
    }
    // The field keeps exactly the stored text, also when it is not a number.
    if (auto* edit = spin->template findChild<QLineEdit*>())
      edit->setText(QString::fromStdString(text));
  };
  show(value.get());
  QObject::connect(spin, &Spin::textChanged, spin, [&value, writing](const QString& text) {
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

}  // namespace

void bind_spin_box(QSpinBox* spin, Observable<std::string>& value) {
  bind_text_spin_box(spin, value);
}

void bind_spin_box(QDoubleSpinBox* spin, Observable<std::string>& value) {
  bind_text_spin_box(spin, value);
}

void bind_line_edit(QLineEdit* field, Observable<std::string>& value) {
  field->setText(QString::fromStdString(value.get()));
  auto writing = std::make_shared<bool>(false);
  QObject::connect(field, &QLineEdit::textChanged, field, [&value, writing](const QString& text) {
    if (*writing) return;
    *writing = true;
    value.set(text.toStdString());
    *writing = false;
  });
  const int id = value.subscribe([field, writing](const std::string& text) {
    if (*writing) return;
    *writing = true;
    // Keeps the cursor where it was when the text is the same.
    if (field->text().toStdString() != text) field->setText(QString::fromStdString(text));
    *writing = false;
  });
  unsubscribe_on_destroy(field, value, id);
}

void bind_read_only_text(QPlainTextEdit* area, Observable<std::string>& value) {
  auto show = [area](const std::string& text) {
    area->setReadOnly(false);
    area->clear();
    area->insertPlainText(QString::fromStdString(text));
    area->setReadOnly(true);
  };
  show(value.get());
  const int id = value.subscribe(show);
  unsubscribe_on_destroy(area, value, id);
}

}  // namespace halvorn
