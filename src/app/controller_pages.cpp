// The controller's page list: every page of the main window in sidebar order, its header texts,
// and its builder on the components it uses.
#include "app/controller.h"

#include <QLabel>

#include "pages/craft_studio/craft_studio_page.h"
#include "pages/craft_studio/craft_studio_wiring.h"
#include "pages/help/help_page.h"
#include "pages/market/live_exchange_page.h"
#include "pages/settings/settings_page.h"
#include "pages/smart_batch/currency_layout_page.h"
#include "pages/smart_batch/smart_queue_page.h"
#include "pages/statistics/statistics_page.h"
#include "shell/links.h"

namespace halvorn {

std::vector<PageSpec> Controller::page_specs() {
  return {
      {"Craft Studio", "CRAFT WORKSPACE \u00b7 POE 2 0.5.4", "Item-aware Craft Studio",
       "Capture an item, review only eligible affixes, choose targets and monitor the run from "
       "one screen.",
       [this](QWidget* content, ApplicationShell& shell) {
         const CraftStudioPage page = build_craft_page(
             content,
             craft_studio_page_values(
                 {vars, capture, library, targets, estimator, weights_file,
                  modes.craft_mode_description_var,
                  run.status_var, *environment.dialogs},
                 {
                     .capture_item = [this] { capture_flow.capture_item(false); },
                     .auto_click_toggle_changed = [this] { auto_click_toggle_changed(); },
                     .toggle_monitoring = [this] { toggle_monitoring(); },
                 }),
             shell.theme);
         item_art.set_label(page.item_art_label);
       }},
      {"Smart Craft Queue", "", "Smart Craft Queue",
       "Capture only the inventory bases and currency cells you want the batch to use. Every "
       "item is re-read and checked before a currency is applied. F2 stops immediately.",
       [this](QWidget* content, ApplicationShell& shell) {
         build_positions_page(content, smart, vars, shell.theme);
       }},
      {"Currency Layout", "", "Currency Layout",
       "Store the exact on-screen location of every currency used by Smart Craft Queue. Choose "
       "a currency, hover its inventory cell and capture it; no click is sent during capture.",
       [this](QWidget* content, ApplicationShell& shell) {
         build_currency_layout_page(content, smart, vars, shell.theme, shell.load_currency_icons());
       }},
      {"Statistics", "", "Session statistics",
       "Live counters for the current crafting session. Resetting affects counters only.",
       [this](QWidget* content, ApplicationShell& shell) {
         build_statistics_page(content, statistics, history.folder(), *environment.dialogs,
                               vars.history_limit_mb_var, estimator, shell.theme);
       }},
      {"Live Exchange", "LIVE ECONOMY", "All-Category Exchange Flip Scanner",
       "Find the strongest complete buy-and-sell route across every supported Currency Exchange "
       "category. Every route starts and ends with Divine Orb, and no suggestion exceeds 1,000 "
       "items.",
       [this](QWidget* content, ApplicationShell&) {
         build_live_exchange_page(content, market, vars);
       }},
      {"Settings & Profiles", "CONFIGURATION", "Settings & Profiles",
       "Recommended settings are active by default. Save, import or export complete crafting "
       "setups.",
       [this](QWidget* content, ApplicationShell&) {
         build_settings_page(content, profiles, vars, database_status_var);
       }},
      {"Help & Tutorial", "SUPPORT", "Help, Tutorial & Community",
       "Plain-English setup, visible explanations and direct community links.",
       [](QWidget* content, ApplicationShell&) {
         build_help_page(content, {std::string(DISCORD_URL), std::string(YOUTUBE_URL), {}});
       }},
  };
}

}  // namespace halvorn
