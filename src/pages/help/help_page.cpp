#include "pages/help/help_page.h"

#include <memory>

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "pages/help/guided_tutorial.h"
#include "ui/page_blocks.h"
#include "ui/page_theme.h"
#include "ui/theme/style_sheet.h"

namespace halvorn {

namespace {

void build_tutorial_card(QWidget* page) {
  QFrame* card = make_card(page, "Guided tutorial",
                       "Walks through item capture, modifier explanations, targets, rules, "
                       "profiles, F2/F3 and flip scanning.");
  add_wrapping_label(card,
                     "Open the seven-step interactive tutorial. You can move forward and backward "
                     "without changing your settings.",
                     style_role::BODY_TEXT, 850);
  auto* start = new QPushButton("Start Guided Tutorial", card);
  set_style_name(start, style_role::ACCENT_BUTTON);
  start->setCursor(Qt::PointingHandCursor);
  // The palette is read at the press, so a tutorial opened after a theme change has its colours.
  QObject::connect(start, &QPushButton::clicked, start,
                   [page] { new GuidedTutorial(page->window(), page_palette(page)); });
  add_below(card, start, 10, 0, false, Qt::AlignLeft);
}

void build_shortcuts_card(QWidget* page) {
  QFrame* card = make_card(page, "Keyboard shortcuts",
                       "F2 is both start and stop; stopping always releases held input.");
  QLabel* keys = styled_label(card,
                              "F2  Start / Stop crafting monitor\nF3  Show / Hide Halvorn menu\n"
                              "F7  Capture hovered item",
                              style_role::METRIC);
  keys->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  add_below(card, keys, 0, 0, false, Qt::AlignLeft);
}

void build_community_card(QWidget* page, const HelpPageLinks& links) {
  if (links.discord_url.empty() && links.youtube_url.empty()) return;
  QFrame* card =
      make_card(page, "Community & video guides", "These links open in your default browser.");
  auto* row = new QWidget(card);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto open = std::make_shared<std::function<void(const QUrl&)>>(links.open_url);
  struct Link {
    const char* text;
    const char* style;
    const std::string& url;
  };
  bool first = true;
  for (const Link& link : {Link{"Join Discord", style_role::DISCORD_BUTTON, links.discord_url},
                           Link{"Open YouTube", style_role::YOUTUBE_BUTTON, links.youtube_url}}) {
    if (link.url.empty()) continue;
    if (!first) layout->addSpacing(24);
    first = false;
    const QString url = QString::fromStdString(link.url);
    auto* button = new QPushButton(link.text, row);
    set_style_name(button, link.style);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [open, url] {
      if (*open) {
        (*open)(QUrl(url));
      } else {
        QDesktopServices::openUrl(QUrl(url));
      }
    });
    layout->addWidget(button);
    layout->addSpacing(10);
    layout->addWidget(styled_label(row, url, style_role::SUBTITLE));
  }
  layout->addStretch(1);
  add_below(card, row);
}

}  // namespace

void build_help_page(QWidget* parent, HelpPageLinks links) {
  build_tutorial_card(parent);
  build_shortcuts_card(parent);
  build_community_card(parent, links);
}

}  // namespace halvorn
