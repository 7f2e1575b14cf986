#pragma once
// What the main window shell binds to and calls, filled by its owner (the controller) in one
// place. Every value is a reference and every action a UiAction, neither of which has an
// empty form: a shell built without one of them does not compile.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QUrl>

#include "common/observable.h"
#include "shell/links.h"
#include "shell/page_list.h"
#include "ui/ui_action.h"

class QWidget;

namespace halvorn {

struct ShellValues {
  Observable<std::string>& status_var;
  Observable<bool>& dark_mode_var;
  Observable<std::string>& craft_mode_var;
  Observable<std::string>& currency_var;
  Observable<std::string>& item_base_var;
  Observable<std::string>& match_rule_var;
  Observable<std::string>& required_count_var;  // the field's text

  std::vector<std::string> available_modes;
  std::vector<std::string> available_currencies;
  std::vector<std::string> item_bases;

  std::string brand_header_file;
  std::string currency_icon_dir;

  UiAction craft_mode_changed;         // the MODE selector's action
  UiAction manual_item_class_changed;  // the ITEM CLASS selector's action
  UiAction save_settings;              // after a flip of the dark-mode switch

  // The pages in sidebar order.
  std::vector<PageSpec> pages{};
  // Opens a link; empty: the system's web browser.
  std::function<void(const QUrl&)> open_url{};
  // The sidebar's community links; a link without an address has no button.
  std::string discord_url{DISCORD_URL};
  std::string youtube_url{YOUTUBE_URL};
};

}  // namespace halvorn
