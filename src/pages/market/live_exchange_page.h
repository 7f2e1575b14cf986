#pragma once
// The Live Exchange page: the scanner controls, the routes table and the detail text, bound to
// the market and the four market settings. Built once, into the page's content frame.

class QWidget;

namespace halvorn {

class LiveExchangeMarket;
struct SettingsVars;

// `market` and `vars` must outlive the page.
void build_live_exchange_page(QWidget* parent, LiveExchangeMarket& market, SettingsVars& vars);

}  // namespace halvorn
