// Readable colours in both appearances: every text colour and every control edge of the palette
// against the backgrounds it is drawn on reaches a WCAG contrast ratio of 4.5:1, and the style
// sheet draws the edges of fields, plain buttons and tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/theme/contrast.h"
#include "ui/theme/style_sheet.h"
#include "ui/theme/theme_palette.h"

namespace halvorn {
namespace {

TEST(ContrastRatioTest, FollowsTheWcagFormula) {
  EXPECT_DOUBLE_EQ(contrast_ratio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(contrast_ratio(Qt::white, Qt::black), 21.0);
  EXPECT_DOUBLE_EQ(contrast_ratio(QColor("#1769aa"), QColor("#1769aa")), 1.0);
  // #767676 is the lightest grey that passes on white; #777777 just fails.
  EXPECT_GE(contrast_ratio(QColor("#767676"), Qt::white), MIN_CONTRAST);
  EXPECT_LT(contrast_ratio(QColor("#777777"), Qt::white), MIN_CONTRAST);
  EXPECT_NEAR(relative_luminance(QColor("#808080")), 0.2159, 0.0001);
}

struct Pair {
  std::string what;
  QColor colour;
  QColor background;
};

std::vector<Pair> drawn_pairs(const ThemePalette& palette) {
  auto c = [&](const char* name) { return QColor(palette.at(name).c_str()); };
  const QColor white(fixed_colors::ON_SELECTION_TEXT);
  const AppearanceColors& extra = appearance_colors(palette);
  std::vector<Pair> pairs;
  // Text and control edges (fields, plain buttons, tables, drop-downs, switches, scrollbars)
  // on every surface of the window.
  for (const char* colour : {"fg", "muted", "accent", "border"}) {
    for (const char* surface : {"bg", "panel", "topbar", "sidebar", "field"}) {
      pairs.push_back({std::string(colour) + " on " + surface, c(colour), c(surface)});
    }
  }
  // Row highlights: selected and hovered rows, tagged target rows.
  pairs.push_back({"text on a selection", white, c("select")});
  pairs.push_back({"tagged row as built", QColor(extra.tagged_row_at_build), c("field")});
  pairs.push_back(
      {"tagged row after a theme change", QColor(extra.tagged_row_after_theme), c("field")});
  // Filled buttons: their text on their fill, and their edge on the page.
  pairs.push_back({"accent button text", QColor(extra.on_accent), c("accent")});
  pairs.push_back({"accent button text under the pointer", QColor(fixed_colors::ACCENT_BUTTON_TEXT),
                   QColor(fixed_colors::ACCENT_HOVER)});
  pairs.push_back({"accent button text pressed", QColor(fixed_colors::ACCENT_BUTTON_TEXT),
                   QColor(fixed_colors::ACCENT_PRESSED)});
  for (const char* fill :
       {fixed_colors::SUCCESS, fixed_colors::SUCCESS_HOVER, fixed_colors::DANGER,
        fixed_colors::DANGER_HOVER, fixed_colors::DISCORD, fixed_colors::YOUTUBE}) {
    pairs.push_back({std::string("white text on ") + fill, white, QColor(fill)});
  }
  for (const QColor& fill :
       {c("accent"), QColor(fixed_colors::ACCENT_HOVER), QColor(fixed_colors::ACCENT_PRESSED),
        QColor(fixed_colors::SUCCESS), QColor(fixed_colors::SUCCESS_HOVER),
        QColor(fixed_colors::DANGER), QColor(fixed_colors::DANGER_HOVER),
        QColor(fixed_colors::DISCORD), QColor(fixed_colors::YOUTUBE), c("select")}) {
    for (const char* surface : {"bg", "panel"}) {
      pairs.push_back({"edge of a button filled " + fill.name().toStdString() + " on " + surface,
                       filled_edge(fill, palette), c(surface)});
    }
  }
  pairs.push_back(
      {"tooltip", QColor(fixed_colors::TOOLTIP_TEXT), QColor(fixed_colors::TOOLTIP_BACKGROUND)});
  return pairs;
}

TEST(ThemeContrastTest, EveryTextAndEdgeReadsInBothAppearances) {
  for (const bool dark : {true, false}) {
    for (const Pair& pair : drawn_pairs(palette_for(dark))) {
      EXPECT_GE(contrast_ratio(pair.colour, pair.background), MIN_CONTRAST)
          << (dark ? "dark: " : "light: ") << pair.what << " (" << pair.colour.name().toStdString()
          << " on " << pair.background.name().toStdString() << ")";
    }
  }
}

TEST(ThemeContrastTest, TheDarkLookStaysWhereItAlreadyRead) {
  const ThemePalette& dark = dark_palette();
  const std::pair<const char*, const char*> kept[] = {
      {"bg", "#080a0d"},    {"panel", "#111318"},  {"field", "#1a1d22"}, {"fg", "#f2ede4"},
      {"muted", "#aaa39a"}, {"accent", "#d8ae68"}, {"select", "#5a4428"}};
  for (const auto& [name, colour] : kept) EXPECT_EQ(dark.at(name), colour) << name;
  const AppearanceColors& extra = appearance_colors(dark);
  EXPECT_STREQ(extra.on_accent, "#15110b");
  EXPECT_STREQ(extra.tagged_row_at_build, "#62e6a2");
  EXPECT_STREQ(extra.tagged_row_after_theme, "#57d68b");
  // The accent button's edge is its own fill: it looks as before.
  EXPECT_EQ(filled_edge(QColor(dark.at("accent").c_str()), dark), QColor("#d8ae68"));
}

TEST(ThemeContrastTest, FieldsPlainButtonsAndTablesDrawTheirEdge) {
  for (const ThemePalette* palette : {&dark_palette(), &light_palette()}) {
    const QString sheet = build_style_sheet(*palette);
    const QString edge = QStringLiteral("border: 1px solid %1;").arg(palette->at("border").c_str());
    for (const char* selector :
         {"QLineEdit {", "QAbstractSpinBox {", "QPushButton {", "QTreeView, QTableView {"}) {
      const qsizetype at = sheet.indexOf(QString("\n") + selector);
      ASSERT_GE(at, 0) << selector;
      const QString rule = sheet.mid(at, sheet.indexOf('}', at) - at);
      EXPECT_TRUE(rule.contains(edge)) << rule.toStdString();
    }
  }
}

}  // namespace
}  // namespace halvorn
