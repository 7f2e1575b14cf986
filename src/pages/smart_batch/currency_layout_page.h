#pragma once
// The Currency Layout page: the currency or bone to capture, the capture button and the table of
// captured cells. It lays out controls only; the capture is an operation of SmartBatch.

#include <QPointer>

#include "ui/widgets/icon_menu_select.h"

class QPushButton;
class QTreeWidget;
class QWidget;

namespace halvorn {

class ApplicationTheme;
class SmartBatch;
struct SettingsVars;

struct CurrencyLayoutPage {
  QPointer<IconMenuSelect> currency_select;
  QPointer<QPushButton> capture_button;
  QPointer<QTreeWidget> currency_tree;
};

// Builds the page into `parent` (its content frame), registers its drop-down with `theme`, and
// ends by refreshing every smart table that exists. `icons` are the currency and bone icons by
// name. Everything passed must outlive the page.
CurrencyLayoutPage build_currency_layout_page(QWidget* parent, SmartBatch& batch,
                                               SettingsVars& vars, ApplicationTheme& theme,
                                               const IconMap& icons);

}  // namespace halvorn
