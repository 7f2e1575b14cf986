// The theme: palettes, named styles, fonts, and a flip of the dark-mode switch on the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QTreeWidget>

#include "shell_fixture.h"
#include "test_events.h"
#include "ui/theme/fonts.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/row_tags.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {
namespace {

TEST(ThemePaletteTest, BothAppearancesHaveTheTenNames) {
  for (const ThemePalette* palette : {&dark_palette(), &light_palette()}) {
    EXPECT_EQ(palette->size(), 10u);
    for (const char* name : {"bg", "panel", "topbar", "sidebar", "field", "fg", "muted", "accent",
                             "select", "border"}) {
      ASSERT_TRUE(palette->count(name)) << name;
      EXPECT_TRUE(QColor(palette->at(name).c_str()).isValid()) << name;
    }
  }
  EXPECT_EQ(dark_palette().at("bg"), "#080a0d");
  EXPECT_EQ(light_palette().at("accent"), "#1769aa");
  EXPECT_EQ(palette_color({{"bg", "not a colour"}}, "bg", "#123456"), QColor("#123456"));
}

TEST(ThemeStyleSheetTest, NamedStylesFollowThePaletteAndFixedColoursStay) {
  const QString light = build_style_sheet(light_palette());
  const QString dark = build_style_sheet(dark_palette());
  // Every role has its rule, selected by the role's name.
  for (const char* role : style_role::ALL) {
    EXPECT_TRUE(light.contains(QString("\"%1\"").arg(role))) << role;
  }
  EXPECT_TRUE(light.contains("#f3f5f8"));
  EXPECT_FALSE(light.contains("#080a0d"));
  // The accent button's pointer colour and text do not change with the appearance.
  for (const QString& sheet : {light, dark}) {
    EXPECT_TRUE(
        sheet.contains("[styleRole=\"accent-button\"]:hover { background-color: #e7c685;"
                       " color: #15110b;"));
  }
}

TEST(ThemeFontsTest, DesignFamiliesResolveToInstalledOnesKeepingWeights) {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : {"Segoe UI", "Segoe UI Semibold", "Segoe UI Symbol", "Georgia"}) {
    const FontChoice choice = resolve_font_family(family);
    EXPECT_TRUE(installed.contains(choice.family, Qt::CaseInsensitive))
        << family << " -> " << choice.family.toStdString();
  }
  if (!installed.contains("Segoe UI Semibold")) {
    EXPECT_EQ(resolve_font_family("Segoe UI Semibold").weight, QFont::DemiBold);
  }
  EXPECT_TRUE(theme_font("Georgia", 17, true).bold());
  EXPECT_EQ(theme_font("Segoe UI", 9).pointSize(), 9);
  // The info glyph's family has the glyph.
  EXPECT_TRUE(QFontMetrics(theme_font("Segoe UI Symbol", 11)).inFont(QChar(0x24d8)));
}

TEST(ThemeSwitchTest, FlippingRecoloursEverythingTagsRowsAndSaves) {
  test::FakeOwner owner;
  ApplicationShell& shell = owner.build();
  auto* table = new QTreeWidget(shell.page_content(0));
  table->setColumnCount(1);
  configure_row_tag(table, SELECTED_ROW_TAG, QColor(fixed_colors::TAGGED_ROW_AT_BUILD));
  auto* row = new QTreeWidgetItem(table, QStringList{"+20% to Fire Resistance"});
  set_row_tag(row, SELECTED_ROW_TAG);
  EXPECT_EQ(row->foreground(0).color(), QColor("#62e6a2"));
  // As a page re-colours its own tables.
  shell.theme.add_recolour_step([table] {
    configure_row_tag(table, SELECTED_ROW_TAG, QColor(fixed_colors::TAGGED_ROW_AFTER_THEME));
  });
  owner.window->show();
  const int titlebar_runs = shell.theme.titlebar_runs();

  test::press(shell.dark_mode_switch->box());

  EXPECT_FALSE(owner.dark_mode_var.get());
  EXPECT_EQ(owner.saves, 1);
  EXPECT_EQ(shell.theme.theme_colors, light_palette());
  ASSERT_FALSE(shell.theme.custom_theme_widgets.empty());
  for (const auto& widget : shell.theme.custom_theme_widgets) {
    ASSERT_TRUE(widget);
    EXPECT_EQ(dynamic_cast<ThemedWidget*>(widget.data())->colors(), light_palette());
  }
  EXPECT_EQ(row->foreground(0).color(), QColor("#57d68b"));
  EXPECT_TRUE(qApp->styleSheet().contains("#f3f5f8"));
  // The navigation mark survives the new styles.
  EXPECT_TRUE(shell.nav_buttons[0]->isChecked());
  test::spin_events(60);
  EXPECT_GT(shell.theme.titlebar_runs(), titlebar_runs);
}

TEST(ThemeSwitchTest, AStoredLightModeDrawsTheFirstFrameLight) {
  test::FakeOwner owner;
  owner.dark_mode_var.set(false);
  ApplicationShell& shell = owner.build();
  owner.window->show();
  test::spin_events(20);
  EXPECT_EQ(shell.theme.theme_colors, light_palette());
  const QImage frame = owner.window->grab().toImage();
  const QPoint in_sidebar = shell.sidebar->mapTo(owner.window.get(), QPoint(4, 4));
  EXPECT_EQ(frame.pixelColor(in_sidebar), QColor(light_palette().at("sidebar").c_str()));
}

TEST(ThemeSwitchTest, DestroyedOrUnthemedWidgetsAreSkipped) {
  test::FakeOwner owner;
  ApplicationShell& shell = owner.build();
  delete shell.theme.register_theme_widget(new QWidget(owner.window.get()));  // destroyed
  shell.theme.register_theme_widget(new QWidget(owner.window.get()));         // lacks set_palette
  owner.dark_mode_var.set(false);
  shell.theme.apply_theme();
  EXPECT_EQ(shell.dark_mode_switch->colors(), light_palette());
}

}  // namespace
}  // namespace halvorn
