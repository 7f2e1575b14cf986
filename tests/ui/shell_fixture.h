#pragma once
// A small stand-in for the controller: the values the shell binds to, and a main window.

#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QUrl>

#include "app/number_var.h"
#include "common/observable.h"
#include "crafting/craft_vocabulary.h"
#include "ui/shell/build_application_ui.h"

namespace halvorn::test {

inline std::string assets_dir() { return std::string(HALVORN_SOURCE_DIR) + "/assets"; }

struct FakeOwner {
  Observable<std::string> status_var{"STOPPED"};
  Observable<bool> dark_mode_var{true};
  Observable<std::string> craft_mode_var{"Explicit Spam"};
  Observable<std::string> currency_var{"Chaos Orb"};
  Observable<std::string> item_base_var{"Any item"};
  Observable<std::string> match_rule_var{"Any selected"};
  IntegerVar required_count_var{2};  // the controller's kind: a field text
  int saves = 0;
  int mode_changes = 0;
  std::vector<QUrl> opened;
  std::string brand_header_file = assets_dir() + "/icons/brand-header.png";
  std::string currency_icon_dir = assets_dir() + "/icons/currency";

  // Declared after the values so that the window and its widgets go first.
  std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
  ApplicationShell* shell = nullptr;

  std::vector<std::string> available_modes = [] {
    std::vector<std::string> modes;
    for (auto mode : CRAFT_MODES) modes.emplace_back(mode.name);
    return modes;
  }();
  std::vector<std::string_view> available_currencies{CURRENCIES.begin(), CURRENCIES.end()};

  void _craft_mode_changed() { ++mode_changes; }
  void _save_settings() { ++saves; }

  ApplicationShell& build() {
    ShellValues values = shell_values_of(*this);
    values.open_url = [this](const QUrl& url) { opened.push_back(url); };
    shell = new ApplicationShell(window.get(), std::move(values));
    shell->build_application_ui();
    window->resize(1440, 900);
    return *shell;
  }
};

}  // namespace halvorn::test
