#pragma once
// The one call the controller makes from its window-building step:
//
//   ApplicationShell* shell = build_application_ui(*this, window);
//
// It reads the controller's values by their names (status_var, dark_mode_var, craft_mode_var,
// currency_var, item_base_var, match_rule_var, required_count_var, available_modes,
// available_currencies, brand_header_file, currency_icon_dir) and its operations where they
// exist (_craft_mode_changed, _manual_item_class_changed, _save_settings), builds the whole
// window and returns the shell, which the window owns. Any type with those members works, so
// tests and tools can stand in for the controller.

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "crafting/craft_vocabulary.h"
#include "ui/shell/application_shell.h"

namespace halvorn {

namespace shell_detail {

inline std::string text_of(const std::string& text) { return text; }
inline std::string text_of(std::string_view text) { return std::string(text); }
inline std::string text_of(const char* text) { return text; }
inline std::string text_of(const std::filesystem::path& path) { return path.string(); }
inline std::string text_of(const CraftMode& mode) { return std::string(mode.name); }

template <typename List>
std::vector<std::string> texts_of(const List& list) {
  std::vector<std::string> texts;
  for (const auto& entry : list) texts.push_back(text_of(entry));
  return texts;
}

}  // namespace shell_detail

template <typename App>
ShellValues shell_values_of(App& app) {
  ShellValues values;
  values.status_var = &app.status_var;
  values.dark_mode_var = &app.dark_mode_var;
  values.craft_mode_var = &app.craft_mode_var;
  values.currency_var = &app.currency_var;
  values.item_base_var = &app.item_base_var;
  values.match_rule_var = &app.match_rule_var;
  using Count = std::decay_t<decltype(app.required_count_var)>;
  if constexpr (std::is_base_of_v<Observable<std::string>, Count>) {
    values.required_count_var = static_cast<Observable<std::string>*>(&app.required_count_var);
  } else {
    values.required_count_var = static_cast<Observable<int>*>(&app.required_count_var);
  }
  values.available_modes = shell_detail::texts_of(app.available_modes);
  values.available_currencies = shell_detail::texts_of(app.available_currencies);
  values.item_bases = shell_detail::texts_of(ITEM_BASES);
  values.brand_header_file = shell_detail::text_of(app.brand_header_file);
  values.currency_icon_dir = shell_detail::text_of(app.currency_icon_dir);
  if constexpr (requires { app._craft_mode_changed(); }) {
    values.craft_mode_changed = [&app] { app._craft_mode_changed(); };
  }
  if constexpr (requires { app._manual_item_class_changed(); }) {
    values.manual_item_class_changed = [&app] { app._manual_item_class_changed(); };
  }
  if constexpr (requires { app._save_settings(); }) {
    values.save_settings = [&app] { app._save_settings(); };
  }
  // Page builders join here as their pages arrive, e.g.
  //   values.page_builders[0] = [&app](QWidget* content) { _build_craft_page(app, content); };
  return values;
}

template <typename App>
ApplicationShell* build_application_ui(App& app, QWidget* window) {
  auto* shell = new ApplicationShell(window, shell_values_of(app));
  shell->build_application_ui();
  return shell;
}

}  // namespace halvorn
