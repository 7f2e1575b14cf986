#include "pages/craft_studio/estimate_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "estimate/cost_estimator.h"
#include "estimate/estimate_text.h"
#include "ui/page_blocks.h"
#include "ui/theme/application_theme.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/bar_chart.h"

namespace halvorn {
namespace {

constexpr int POLL_MS = 80;

QString text_of(const std::string& text) { return QString::fromStdString(text); }

void show_state(const EstimateCard& card, const EstimateState& state) {
  if (!card.card) return;
  const bool running = state.status == EstimateStatus::running;
  card.card->setVisible(state.status != EstimateStatus::idle);
  card.estimate_button->setEnabled(!running);
  card.progress->setVisible(running);
  card.cancel_button->setVisible(running);
  card.progress->setRange(0, std::max(1, state.total_runs));
  card.progress->setValue(state.finished_runs);

  QString summary;
  QString detail;
  QString caption;
  bool note = false;
  switch (state.status) {
    case EstimateStatus::idle:
      break;
    case EstimateStatus::running:
      summary = QString("Simulating %1 crafts with %2\u2026")
                    .arg(QLocale(QLocale::English).toString(state.total_runs))
                    .arg(text_of(state.currency));
      break;
    case EstimateStatus::refused:
      summary = text_of(state.message);
      break;
    case EstimateStatus::done:
    case EstimateStatus::cancelled:
      if (state.result) {
        summary = text_of(estimate_summary_text(*state.result, state.currency, state.divine_price));
        detail = text_of(estimate_detail_text(*state.result));
        card.note_label->setText(text_of(state.result->note));
        card.chart->set_data(estimate_chart_data(*state.result));
        caption = text_of(estimate_chart_caption(*state.result));
        note = true;
      } else {
        summary = "Cancelled before any craft finished.";
      }
      break;
  }
  card.summary_label->setText(summary);
  card.detail_label->setText(detail);
  card.detail_label->setVisible(!detail.isEmpty());
  card.note_label->setVisible(note);
  card.chart->setVisible(!caption.isEmpty());
  card.chart_caption->setText(caption);
  card.chart_caption->setVisible(!caption.isEmpty());
  // A result for other targets stays readable but greyed.
  const bool stale = state.stale && !running;
  card.stale_label->setVisible(stale);
  card.stale_label->setText(state.odds_changed ? "Odds changed" : "Targets changed");
  card.shipped_weights_button->setVisible(!state.weights_file.empty());
  card.shipped_weights_button->setToolTip(
      "Stop using " + text_of(state.weights_file) +
      " and count every modifier with the game data's weights again.");
  set_style_name(card.summary_label, stale ? style_role::SUBTITLE : style_role::EMPHASIS);
  card.card->setProperty("stale", stale);

  if (running && !card.poll->isActive()) card.poll->start();
  if (!running) card.poll->stop();
}

}  // namespace

BarChartData estimate_chart_data(const EstimateDistribution& result) {
  BarChartData data;
  const double width = result.bucket_width;
  for (std::size_t i = 0; i < result.buckets.size(); ++i) {
    data.bars.push_back({static_cast<double>(i) * width, static_cast<double>(i + 1) * width,
                         static_cast<double>(result.buckets[i])});
  }
  const QLocale english(QLocale::English);
  if (result.median) data.marks.push_back({double(*result.median),
                                           "Median " + english.toString(*result.median)});
  if (result.p90) data.marks.push_back({double(*result.p90),
                                        "9 in 10: " + english.toString(*result.p90)});
  return data;
}

EstimateCard build_estimate_card(QWidget* button_parent, QWidget* card_parent,
                                 CostEstimator& estimator, EstimateCardActions actions,
                                 ApplicationTheme& theme) {
  EstimateCard card;
  card.estimate_button = set_tip(new QPushButton("Estimate cost", button_parent),
                              "Simulate the selected currency on the captured item until the "
                              "targets hit, many times over, and show what it costs. Sends no "
                              "input.");
  card.estimate_button->setObjectName("estimate_button");
  card.estimate_button->setCursor(Qt::PointingHandCursor);
  QObject::connect(card.estimate_button, &QPushButton::clicked, card.estimate_button,
                   [estimate_cost = actions.estimate_cost] { estimate_cost(); });

  card.card = new QFrame(card_parent);
  card.card->setObjectName("estimate_card");
  set_style_name(card.card, style_role::CARD);
  auto* layout = new QVBoxLayout(card.card);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);

  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  card.summary_label = styled_label(card.card, {}, style_role::EMPHASIS);
  card.summary_label->setObjectName("estimate_summary");
  card.summary_label->setWordWrap(true);
  top->addWidget(card.summary_label, 1);
  card.stale_label = styled_label(card.card, "Targets changed", style_role::SUBTITLE);
  card.stale_label->setObjectName("estimate_stale");
  top->addWidget(card.stale_label, 0, Qt::AlignTop);
  layout->addLayout(top);

  auto* progress_row = new QHBoxLayout;
  progress_row->setSpacing(8);
  card.progress = new QProgressBar(card.card);
  card.progress->setObjectName("estimate_progress");
  card.progress->setTextVisible(false);
  card.progress->setFixedHeight(8);
  progress_row->addWidget(card.progress, 1, Qt::AlignVCenter);
  card.cancel_button = set_tip(new QPushButton("Cancel", card.card), "Stop the simulation.");
  card.cancel_button->setObjectName("estimate_cancel");
  card.cancel_button->setCursor(Qt::PointingHandCursor);
  QObject::connect(card.cancel_button, &QPushButton::clicked, card.cancel_button,
                   [cancel_estimate = actions.cancel_estimate] { cancel_estimate(); });
  progress_row->addWidget(card.cancel_button);
  layout->addLayout(progress_row);

  card.detail_label = styled_label(card.card, {}, style_role::SUBTITLE);
  card.detail_label->setObjectName("estimate_detail");
  card.detail_label->setWordWrap(true);
  layout->addWidget(card.detail_label);
  card.chart = theme.register_theme_widget(new BarChart(card.card, theme.theme_colors));
  card.chart->setObjectName("estimate_chart");
  layout->addWidget(card.chart);
  card.chart_caption = styled_label(card.card, {}, style_role::SUBTITLE);
  card.chart_caption->setObjectName("estimate_chart_caption");
  card.chart_caption->setWordWrap(true);
  layout->addWidget(card.chart_caption);
  card.note_label = styled_label(card.card, {}, style_role::SUBTITLE);
  card.note_label->setObjectName("estimate_note");
  card.note_label->setWordWrap(true);
  auto* note_row = new QHBoxLayout;
  note_row->setSpacing(8);
  note_row->addWidget(card.note_label, 1);
  card.load_weights_button =
      set_tip(new QPushButton("Load weights\u2026", card.card),
              "Count with your own odds: a JSON file from modifier id to weight (the README shows "
              "one). Modifiers it does not name keep the game data's weights.");
  card.load_weights_button->setObjectName("estimate_load_weights");
  card.load_weights_button->setCursor(Qt::PointingHandCursor);
  QObject::connect(card.load_weights_button, &QPushButton::clicked, card.load_weights_button,
                   [load = actions.load_weights_file] { load(); });
  note_row->addWidget(card.load_weights_button, 0, Qt::AlignTop);
  card.shipped_weights_button = new QPushButton("Shipped weights", card.card);
  card.shipped_weights_button->setObjectName("estimate_shipped_weights");
  card.shipped_weights_button->setCursor(Qt::PointingHandCursor);
  QObject::connect(card.shipped_weights_button, &QPushButton::clicked,
                   card.shipped_weights_button,
                   [shipped = actions.use_shipped_weights] { shipped(); });
  note_row->addWidget(card.shipped_weights_button, 0, Qt::AlignTop);
  // While the note is hidden (a simulation runs) the buttons keep their size at the right.
  note_row->insertStretch(1, 0);
  for (QPushButton* button : {card.load_weights_button.data(), card.shipped_weights_button.data()})
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  layout->addLayout(note_row);
  add_below(card_parent, card.card, 9, 0);

  card.poll = new QTimer(card.card);
  card.poll->setInterval(POLL_MS);
  CostEstimator* source = &estimator;
  const EstimateCard shown = card;
  QObject::connect(card.poll, &QTimer::timeout, card.card,
                   [shown, source] { show_state(shown, source->state()); });
  QPointer<QFrame> alive = card.card;
  estimator.add_change_listener([shown, source, alive] {
    if (alive) show_state(shown, source->state());
  });
  show_state(card, estimator.state());
  return card;
}

}  // namespace halvorn
