#pragma once
// Two-way bindings of plain Qt widgets to the controller's observable values. A binding ends
// when its widget is destroyed; the value must outlive the widget.

#include <functional>
#include <string>

#include "common/observable.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace halvorn {

// The widget is shown while `shown` holds for the value, hidden otherwise.
void bind_visible(QWidget* widget, Observable<std::string>& value,
                  std::function<bool(const std::string&)> shown);

// The label always shows the value.
void bind_label_text(QLabel* label, Observable<std::string>& value);

// The spin box shows the value and writes every edit back. With a text value the field's text
// is kept as typed, so an emptied field reads back as an empty text.
void bind_spin_box(QSpinBox* spin, Observable<int>& value);
void bind_spin_box(QSpinBox* spin, Observable<std::string>& value);
void bind_spin_box(QDoubleSpinBox* spin, Observable<std::string>& value);

// The field shows the value and writes every edit back.
void bind_line_edit(QLineEdit* field, Observable<std::string>& value);

// A read-only text area shows the value; it is writable only while the text is replaced.
void bind_read_only_text(QPlainTextEdit* area, Observable<std::string>& value);

}  // namespace halvorn
