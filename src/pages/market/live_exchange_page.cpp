#include "pages/market/live_exchange_page.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/guarded.h"
#include "settings/settings_file.h"
#include "settings/settings_vars.h"
#include "exchange/live_exchange_market.h"
#include "ui/page_blocks.h"
#include "ui/page_theme.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bindings.h"
#include "ui/widgets/column_table.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_menu_select.h"

namespace halvorn {

namespace {

constexpr int TABLE_ROWS = 8;
constexpr int WRAP_PX = 930;
constexpr int LABEL_GAP = 6;
constexpr int CONTROL_GAP = 12;
constexpr int NARROWEST_TABLE = 420;

QString text_of(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// While a scan runs the button is disabled and says so; it keeps the width of its wider text,
// so the row does not move when the text changes.
void show_scanning(QPushButton* scan, Observable<bool>& scanning) {
  int width = 0;
  for (std::string_view text : {LIVE_EXCHANGE_SCAN, LIVE_EXCHANGE_SCANNING}) {
    scan->setText(text_of(text));
    width = std::max(width, scan->sizeHint().width());
  }
  scan->setMinimumWidth(width);
  QPointer<QPushButton> button = scan;
  auto show = [button](bool running) {
    if (!button) return;
    // A focused button that is disabled hands the focus on, and the page would scroll to the
    // next control: the view stays where the player pressed.
    if (running && button->hasFocus()) button->clearFocus();
    button->setEnabled(!running);
    button->setText(text_of(running ? LIVE_EXCHANGE_SCANNING : LIVE_EXCHANGE_SCAN));
  };
  show(scanning.get());
  const int id = scanning.subscribe(show);
  QObject::connect(scan, &QObject::destroyed, [&scanning, id] { scanning.unsubscribe(id); });
}

QDoubleSpinBox* number_spin(QWidget* parent, Observable<std::string>& value, double low,
                            double high, double step, int width_chars) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setRange(low, high);
  spin->setSingleStep(step);
  spin->setDecimals(2);
  spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
  spin->setFixedWidth(spin->fontMetrics().averageCharWidth() * width_chars + 14);
  bind_spin_box(spin, value);
  return spin;
}

// A bound label as wide as its text, wrapping only where the row is narrower (a long failure
// text does not widen the page), and hidden while empty: a label on a card paints the page colour
// behind itself, which should cover the text and not the rest of the row.
void keep_to_text_width(QLabel* label, Observable<std::string>& text) {
  label->setWordWrap(true);
  QPointer<QLabel> guarded_label = label;
  auto fit = [guarded_label](const std::string& value) {
    if (!guarded_label) return;
    const QString shown = QString::fromStdString(value);
    guarded_label->ensurePolished();
    const QMargins margins = guarded_label->contentsMargins();
    guarded_label->setMaximumWidth(guarded_label->fontMetrics().horizontalAdvance(shown) +
                                   margins.left() + margins.right() + 2);
    guarded_label->setVisible(!shown.isEmpty());
  };
  fit(text.get());
  const int id = text.subscribe(fit);
  QObject::connect(label, &QObject::destroyed, [&text, id] { text.unsubscribe(id); });
}

void build_controls_card(QWidget* page, LiveExchangeMarket& market, SettingsVars& vars) {
  QFrame* card = make_card(page, "Scanner controls",
                       "Current reference values come from the poe.ninja economy API. Completed "
                       "trade ranges come from the official Path of Exile public exchange "
                       "history. Both are cached responsibly.");
  // One row that wraps where the window is narrow; the Scan button stays at its right end.
  auto* row = new QWidget(card);
  set_style_name(row, style_role::CARD);
  auto* layout = new FlowLayout(row, CONTROL_GAP, 8);
  layout->set_last_at_right(true);
  auto labelled = [&](const QString& text, QWidget* control) {
    // The label and its control wrap together.
    auto* pair = new QWidget(row);
    auto* pair_layout = new QHBoxLayout(pair);
    pair_layout->setContentsMargins(0, 0, 0, 0);
    pair_layout->setSpacing(LABEL_GAP);
    QLabel* label = styled_label(pair, text, "");
    pair_layout->addWidget(label);
    pair_layout->addWidget(control);
    layout->addWidget(pair);
    return label;
  };

  auto* league = register_page_widget(
      page, new IconMenuSelect(row, vars.exchange_league_var, default_exchange_leagues(), {}, {},
                               page_palette(page), 180));
  league->setObjectName("exchange_league");
  set_tip(league,
       "Runes of Aldur is the current default league. Standard and Hardcore remain available "
       "for deliberate comparisons.");
  labelled("League", league);

  std::vector<std::string> categories(EXCHANGE_CATEGORIES.begin(), EXCHANGE_CATEGORIES.end());
  auto* category = register_page_widget(
      page, new IconMenuSelect(row, vars.exchange_category_var, std::move(categories), {}, {},
                               page_palette(page), 150));
  category->setObjectName("exchange_category");
  set_tip(category,
       "All Categories scans every supported economy group. Choose one category only to "
       "narrow the scan.");
  labelled("Category", category);

  QDoubleSpinBox* budget = number_spin(row, vars.exchange_budget_var, 1, 10'000'000, 10, 10);
  budget->setObjectName("exchange_budget");
  set_tip(budget, "Calculates how many whole items you can afford and the projected Divine profit.");
  set_tip(labelled("Divine budget", budget),
       "Your bankroll in Divine Orb value. Every route is normalized before affordability and "
       "profit are calculated.");

  QDoubleSpinBox* minimum = number_spin(row, vars.exchange_min_roi_var, 0, 250, 1, 7);
  minimum->setObjectName("exchange_min_roi");
  labelled("Minimum ROI %", minimum);

  auto* scan = new QPushButton(text_of(LIVE_EXCHANGE_SCAN), row);
  scan->setObjectName("exchange_scan");
  set_style_name(scan, style_role::ACCENT_BUTTON);
  scan->setCursor(Qt::PointingHandCursor);
  show_scanning(scan, market.scanning_var);
  set_tip(scan,
       "Loads reference values and the previous completed exchange hour, then ranks every "
       "complete route by estimated ROI.");
  QObject::connect(scan, &QPushButton::clicked, scan, [&market] {
    guarded("starting the market refresh", [&market] { market.refresh_live_exchange(true); });
  });
  layout->addWidget(scan);
  add_below(card, row);

  // The source line, with the running refresh's progress beside it.
  auto* source_row = new QWidget(card);
  auto* source_layout = new QHBoxLayout(source_row);
  source_layout->setContentsMargins(0, 0, 0, 0);
  source_layout->setSpacing(CONTROL_GAP);
  QLabel* source = styled_label(source_row, {}, style_role::SUBTITLE);
  source->setObjectName("exchange_source");
  keep_to_text_width(source, market.exchange_source_var);
  bind_label_text(source, market.exchange_source_var);
  source_layout->addWidget(source, 100);  // takes the row before the trailing space does
  QLabel* progress = styled_label(source_row, {}, style_role::SUBTITLE);
  progress->setObjectName("exchange_progress");
  bind_label_text(progress, market.progress_var);
  keep_to_text_width(progress, market.progress_var);
  source_layout->addWidget(progress);
  source_layout->addStretch(1);
  add_below(card, source_row, 9, 0);
}

QTreeWidget* routes_table(QWidget* parent) {
  std::vector<TableColumn> columns;
  int minimum_width = 0;
  for (const LiveExchangeColumn& column : LIVE_EXCHANGE_COLUMNS) {
    columns.push_back({QString::fromUtf8(column.heading.data(),
                                         static_cast<int>(column.heading.size())),
                       column.width, columns.empty()});
    minimum_width += column.width;
  }
  QTreeWidget* tree =
      column_table(parent, columns, TABLE_ROWS, QAbstractItemView::SingleSelection);
  tree->setObjectName("exchange_tree");
  tree->header()->setMinimumSectionSize(LIVE_EXCHANGE_COLUMNS[5].width);  // the narrowest
  // Narrower than its columns, the table scrolls them sideways itself, so the page around it
  // fits a small window.
  tree->setMinimumWidth(std::min(minimum_width + 4, NARROWEST_TABLE));
  tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  set_tip(tree,
       "Select a route for its Divine-budget projection. ROI is estimated profit / cost. Volume "
       "is historical; confidence describes data quality, not guaranteed profit.");
  return tree;
}

void fill_routes(QTreeWidget* tree, const LiveExchangeView& view) {
  const QSignalBlocker quiet(tree);
  tree->clear();
  QList<QTreeWidgetItem*> items;
  for (const LiveExchangeTableRow& row : view.table) {
    QStringList texts;
    for (const std::string& value : row.values) texts << QString::fromStdString(value);
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, Qt::UserRole, QString::fromStdString(row.row_id));
    items << item;
  }
  tree->addTopLevelItems(items);
}

void build_routes_card(QWidget* page, LiveExchangeMarket& market) {
  QFrame* card = make_card(page, "Most profitable flip routes",
                       "ROI means Return on Investment: estimated profit divided by cost, "
                       "multiplied by 100. Hourly volume is the lower traded quantity on the two "
                       "route sides. Confidence is a data-quality label based on volume and "
                       "spread extremity. Select a row to see the complete Divine-first order.",
                       /*expand=*/true);
  QTreeWidget* tree = routes_table(card);
  add_below(card, tree, 0, 0, /*expand=*/true);
  fill_routes(tree, market.view());

  QPointer<QTreeWidget> guarded_tree = tree;
  const int id = market.table_version.subscribe([guarded_tree, &market](int) {
    if (guarded_tree) fill_routes(guarded_tree, market.view());
  });
  QObject::connect(tree, &QObject::destroyed,
                   [&market, id] { market.table_version.unsubscribe(id); });
  QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [guarded_tree, &market] {
    if (!guarded_tree) return;
    const QList<QTreeWidgetItem*> selected = guarded_tree->selectedItems();
    if (selected.isEmpty()) return;
    const std::string row_id = selected.front()->data(0, Qt::UserRole).toString().toStdString();
    guarded("selecting a route", [&market, row_id] { market.select_row(row_id); });
  });

  QLabel* detail = add_wrapping_label(card, {}, style_role::METRIC, WRAP_PX, 10, 0);
  detail->setObjectName("exchange_detail");
  bind_label_text(detail, market.exchange_detail_var);
  add_wrapping_label(card,
                     "Important: this is a historical spread scanner, not a live order-book "
                     "guarantee. Suggestions cover currencies, fragments, essences, gems, runes "
                     "and the other supported Currency Exchange categories. The app never places "
                     "a trade; confirm stock and ratios inside PoE 2.",
                     style_role::SUBTITLE, WRAP_PX, 6, 0);
}

}  // namespace

void build_live_exchange_page(QWidget* parent, LiveExchangeMarket& market, SettingsVars& vars) {
  build_controls_card(parent, market, vars);
  build_routes_card(parent, market);
  market.page_built();
}

}  // namespace halvorn
