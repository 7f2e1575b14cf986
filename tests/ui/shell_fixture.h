#pragma once
// A small stand-in for the controller: the values the shell binds to, and a main window.

#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QUrl>

#include "settings/number_var.h"
#include "common/observable.h"
#include "crafting/craft_vocabulary.h"
#include "shell/build_application_ui.h"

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
  // The community links as the build sets them (none by default).
  std::string discord_url{DISCORD_URL};
  std::string youtube_url{YOUTUBE_URL};
  // Seven pages with headers and no builders, in the program's sidebar order and labels.
  std::vector<PageSpec> pages{
      {"Craft Studio", "CRAFT WORKSPACE", "Item-aware Craft Studio", "Capture an item.", {}},
      {"Smart Craft Queue", "", "Smart Craft Queue", "Capture the inventory bases.", {}},
      {"Currency Layout", "", "Currency Layout", "Store every currency cell.", {}},
      {"Statistics", "", "Session statistics", "Live counters.", {}},
      {"Live Exchange", "LIVE ECONOMY", "All-Category Exchange Flip Scanner", "Routes.", {}},
      {"Settings & Profiles", "CONFIGURATION", "Settings & Profiles", "Setups.", {}},
      {"Help & Tutorial", "SUPPORT", "Help, Tutorial & Community", "Links.", {}},
  };

  // Declared after the values so that the window and its widgets go first.
  std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
  ApplicationShell* shell = nullptr;

  std::vector<std::string> available_modes = [] {
    std::vector<std::string> modes;
    for (auto mode : CRAFT_MODES) modes.emplace_back(mode.name);
    return modes;
  }();
  std::vector<std::string> available_currencies{CURRENCIES.begin(), CURRENCIES.end()};
  int class_changes = 0;

  ApplicationShell& build() {
    ShellValues values{
        .status_var = status_var,
        .dark_mode_var = dark_mode_var,
        .craft_mode_var = craft_mode_var,
        .currency_var = currency_var,
        .item_base_var = item_base_var,
        .match_rule_var = match_rule_var,
        .required_count_var = required_count_var,
        .available_modes = available_modes,
        .available_currencies = available_currencies,
        .item_bases = {ITEM_BASES.begin(), ITEM_BASES.end()},
        .brand_header_file = brand_header_file,
        .currency_icon_dir = currency_icon_dir,
        .craft_mode_changed = [this] { ++mode_changes; },
        .manual_item_class_changed = [this] { ++class_changes; },
        .save_settings = [this] { ++saves; },
        .pages = pages,
        .open_url = [this](const QUrl& url) { opened.push_back(url); },
        .discord_url = discord_url,
        .youtube_url = youtube_url,
    };
    shell = build_application_ui(window.get(), std::move(values));
    window->resize(1440, 900);
    return *shell;
  }
};

}  // namespace halvorn::test
