#pragma once
// What the main window shell binds to and calls: values and operations owned by the controller.

#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <QUrl>

#include "common/observable.h"

class QWidget;

namespace halvorn {

inline constexpr int PAGE_COUNT = 7;

// Builds one page's contents into its content frame.
using PageBuilder = std::function<void(QWidget* content)>;

struct ShellValues {
  Observable<std::string>* status_var = nullptr;
  Observable<bool>* dark_mode_var = nullptr;
  Observable<std::string>* craft_mode_var = nullptr;
  Observable<std::string>* currency_var = nullptr;
  Observable<std::string>* item_base_var = nullptr;
  Observable<std::string>* match_rule_var = nullptr;
  // A number, or the text of the field (so an emptied field can be represented).
  std::variant<std::monostate, Observable<int>*, Observable<std::string>*> required_count_var;

  std::vector<std::string> available_modes;
  std::vector<std::string> available_currencies;
  std::vector<std::string> item_bases;

  std::string brand_header_file;
  std::string currency_icon_dir;

  std::function<void()> craft_mode_changed;         // the MODE selector's action
  std::function<void()> manual_item_class_changed;  // the ITEM CLASS selector's action
  std::function<void()> save_settings;              // after a flip of the dark-mode switch
  std::function<void(const QUrl&)> open_url;        // default: the system's web browser

  // One per page, in page order; a page without a builder shows its header only.
  std::array<PageBuilder, PAGE_COUNT> page_builders;
};

}  // namespace halvorn
