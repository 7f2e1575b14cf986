#include "pages/craft_studio/target_value_dialog.h"

#include <variant>

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/dialogs.h"
#include "targets/target_limits_entry.h"
#include "ui/theme/style_roles.h"
#include "ui/theme/style_sheet.h"

namespace halvorn {
namespace {

QLabel* wrapping(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFixedWidth(480);
  return label;
}

QLineEdit* entry(QWidget* parent, const std::optional<double>& limit) {
  auto* field = new QLineEdit(QString::fromStdString(limit_entry_text(limit)), parent);
  field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 18 + 14);
  return field;
}

}  // namespace

TargetValueDialog::TargetValueDialog(QWidget* parent, const std::string& modifier_text,
                                     const TargetLimits& initial, Dialogs& dialogs, LimitsNote note)
    : QDialog(parent), dialogs_(dialogs), note_(std::move(note)) {
  setWindowTitle("Target value");
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(14, 12, 14, 12);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(0);
  // The dialog takes the height its rows need, as the note under the entries comes and goes.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  QLabel* text = wrapping(this, QString::fromStdString(modifier_text));
  text->setFont(QFont("Segoe UI Semibold", 10));
  grid->addWidget(text, 0, 0, 1, 2);
  grid->setRowMinimumHeight(1, 10);
  grid->addWidget(wrapping(this,
                           "Value limits apply to the first numeric # in the modifier. Leave both "
                           "fields empty to stop on any value."),
                  2, 0, 1, 2);
  grid->setRowMinimumHeight(3, 10);
  minimum_ = entry(this, initial.min_value);
  maximum_ = entry(this, initial.max_value);
  grid->addWidget(new QLabel("Minimum value", this), 4, 0);
  grid->addWidget(minimum_, 4, 1, Qt::AlignLeft);
  grid->setRowMinimumHeight(5, 8);
  grid->addWidget(new QLabel("Maximum value", this), 6, 0);
  grid->addWidget(maximum_, 6, 1, Qt::AlignLeft);

  note_label_ = wrapping(this, {});
  note_label_->setObjectName("limits_note");
  set_style_name(note_label_, style_role::EMPHASIS);
  grid->setRowMinimumHeight(7, 10);
  grid->addWidget(note_label_, 8, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton("OK", this);
  cancel_ = new QPushButton("Cancel", this);
  // Return confirms from either entry; Escape is the dialog's own reject.
  ok_->setDefault(true);
  ok_->setAutoDefault(true);
  cancel_->setAutoDefault(false);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->setRowMinimumHeight(9, 12);
  grid->addLayout(buttons, 10, 0, 1, 2);
  connect(ok_, &QPushButton::clicked, this, [this] { try_accept(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(minimum_, &QLineEdit::textChanged, this, [this] { refresh_note(); });
  connect(maximum_, &QLineEdit::textChanged, this, [this] { refresh_note(); });
  refresh_note();
  minimum_->setFocus();
}

void TargetValueDialog::refresh_note() {
  std::string why;
  if (note_) {
    auto read = read_target_limits(minimum_->text().toStdString(), maximum_->text().toStdString());
    if (const auto* limits = std::get_if<TargetLimits>(&read)) why = note_(*limits);
  }
  note_label_->setText(QString::fromStdString(why));
  note_label_->setVisible(!why.empty());
}

void TargetValueDialog::try_accept() {
  auto read = read_target_limits(minimum_->text().toStdString(), maximum_->text().toStdString());
  if (auto* error = std::get_if<std::string>(&read)) {
    dialogs_.show_error("Target value", *error);
    return;
  }
  result_ = std::get<TargetLimits>(read);
  accept();
}

std::optional<TargetLimits> TargetValueDialog::ask(QWidget* parent,
                                                   const std::string& modifier_text,
                                                   const TargetLimits& initial, Dialogs& dialogs,
                                                   LimitsNote note) {
  TargetValueDialog dialog(parent, modifier_text, initial, dialogs, std::move(note));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.result_limits();
}

}  // namespace halvorn
