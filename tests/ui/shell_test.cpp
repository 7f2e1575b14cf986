// The main window shell: navigation, the top bar's brand and selectors, the sidebar, icons.
#include <gtest/gtest.h>

#include <filesystem>

#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell_fixture.h"
#include "test_events.h"
#include "shell/currency_icons.h"
#include "shell/links.h"
#include "platform/window_geometry.h"
#include "ui/page_blocks.h"
#include "ui/theme/style_sheet.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/scrollable_page.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

std::vector<int> checked_buttons(const ApplicationShell& shell) {
  std::vector<int> checked;
  for (size_t i = 0; i < shell.nav_buttons.size(); ++i) {
    if (shell.nav_buttons[i]->isChecked()) checked.push_back(static_cast<int>(i));
  }
  return checked;
}

TEST(ShellLayoutTest, AfterStartUpOnlyCraftStudioIsMarked) {
  test::FakeOwner owner;
  ApplicationShell& shell = owner.build();
  ASSERT_EQ(shell.nav_buttons.size(), 7u);
  EXPECT_EQ(shell.page_stack->select(), 0);
  EXPECT_EQ(checked_buttons(shell), std::vector<int>{0});
  EXPECT_EQ(shell.nav_buttons[0]->text(), "Craft Studio");
  EXPECT_EQ(shell.nav_buttons[6]->text(), "Help && Tutorial");  // shown as "Help & Tutorial"
}

TEST(ShellLayoutTest, TheWindowOwnsTheShellItWasBuiltWith) {
  test::FakeOwner owner;
  ApplicationShell& shell = owner.build();
  EXPECT_EQ(shell.parent(), owner.window->centralWidget());
  EXPECT_EQ(shell.page_stack->count(), 7);
}

TEST(ShellLayoutTest, SelectPageClampsAndMarksTheShownPage) {
  test::FakeOwner owner;
  ApplicationShell& shell = owner.build();
  shell.select_page(9);
  EXPECT_EQ(shell.page_stack->select(), 6);
  EXPECT_EQ(checked_buttons(shell), std::vector<int>{6});
  shell.select_page(-3);
  EXPECT_EQ(shell.page_stack->select(), 0);
  EXPECT_EQ(checked_buttons(shell), std::vector<int>{0});
  shell.nav_buttons[3]->click();
  EXPECT_EQ(shell.page_stack->select(), 3);
  EXPECT_EQ(checked_buttons(shell), std::vector<int>{3});
  shell.nav_buttons[3]->click();  // the current page's button stays marked
  EXPECT_EQ(checked_buttons(shell), std::vector<int>{3});
}

// Test addresses; the program's own come from the build.
constexpr const char* TEST_DISCORD = "https://discord.test/invite";
constexpr const char* TEST_YOUTUBE = "https://video.test/channel";

TEST(ShellLayoutTest, SidebarStaysFixedAndLinksStayAtTheBottom) {
  test::FakeOwner owner;
  owner.discord_url = TEST_DISCORD;
  owner.youtube_url = TEST_YOUTUBE;
  ApplicationShell& shell = owner.build();
  owner.window->show();
  ASSERT_EQ(shell.link_buttons.size(), 2u);
  for (QSize size : {QSize(1440, 900), QSize(1900, 1000), QSize(1180, 740),
                     QSize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT)}) {
    owner.window->resize(size);
    test::spin_events(10);
    EXPECT_EQ(shell.sidebar->width(), SIDEBAR_WIDTH) << size.width();
    QWidget* youtube = shell.link_buttons.at(1);
    EXPECT_EQ(youtube->geometry().bottom() + 1, shell.sidebar->height() - 16) << size.height();
    EXPECT_EQ(youtube->width(), SIDEBAR_WIDTH - 24);
  }
  // The four selectors share the extra width; the count field does not grow.
  const int spin_width = shell.required_count_spin->width();
  const int narrow = shell.selectors[0]->width();
  owner.window->resize(1900, 900);
  test::spin_events(10);
  EXPECT_GT(shell.selectors[0]->width(), narrow);
  EXPECT_NEAR(shell.selectors[0]->width(), shell.selectors[3]->width(), 2);
  EXPECT_EQ(shell.required_count_spin->width(), spin_width);
}

TEST(ShellLayoutTest, TheSidebarListsEveryGlobalHotkey) {
  test::FakeOwner owner;
  ApplicationShell& shell = owner.build();
  QStringList hints;
  for (QLabel* label : shell.sidebar->findChildren<QLabel*>()) {
    if (style_name(label) == style_role::SIDEBAR_HINT && label->text() != "HALVORN")
      hints << label->text();
  }
  EXPECT_EQ(hints, QStringList{"F2  Start / Stop\nF3  Show / Hide\nF7  Capture Item"});
}

TEST(ShellLayoutTest, LinksWithoutAnAddressAreNotShown) {
  struct Case {
    std::string discord;
    std::string youtube;
    QStringList shown;
  };
  const Case cases[] = {
      {"", "", {}},
      {TEST_DISCORD, "", {"Discord Community"}},
      {"", TEST_YOUTUBE, {"YouTube Channel"}},
  };
  for (const Case& c : cases) {
    test::FakeOwner owner;
    owner.discord_url = c.discord;
    owner.youtube_url = c.youtube;
    ApplicationShell& shell = owner.build();
    QStringList shown;
    for (QPushButton* button : shell.link_buttons) shown << button->text();
    EXPECT_EQ(shown, c.shown);
    QStringList in_sidebar;
    for (QPushButton* button : shell.sidebar->findChildren<QPushButton*>()) {
      if (style_name(button) == style_role::LINK_BUTTON) in_sidebar << button->text();
    }
    EXPECT_EQ(in_sidebar, c.shown);
  }
}

TEST(ShellLayoutTest, BrandPictureOrItsNameInText) {
  {
    test::FakeOwner owner;
    ApplicationShell& shell = owner.build();
    EXPECT_FALSE(shell.brand_image.isNull());
    EXPECT_TRUE(shell.brand_label->text().isEmpty());
  }
  test::FakeOwner owner;
  owner.brand_header_file = "/nonexistent/brand-header.png";
  ApplicationShell& shell = owner.build();
  EXPECT_EQ(shell.brand_label->text(), "HALVORN");
  EXPECT_EQ(style_name(shell.brand_label), style_role::TOPBAR_TITLE);
}

TEST(ShellLayoutTest, OnlyTheCurrencySelectorShowsIcons) {
  test::FakeOwner owner;
  ApplicationShell& shell = owner.build();
  ASSERT_EQ(shell.selectors.size(), 4u);
  QMenu* currencies = shell.selectors[1]->menu_widget();
  ASSERT_EQ(currencies->actions().size(), 21);
  auto icon_of = [&](const QString& name) {
    for (QAction* action : currencies->actions()) {
      if (action->text() == name) return !action->icon().isNull();
    }
    ADD_FAILURE() << name.toStdString() << " missing";
    return false;
  };
  EXPECT_TRUE(icon_of("Chaos Orb"));
  EXPECT_TRUE(icon_of("Perfect Orb of Augmentation"));
  EXPECT_FALSE(icon_of("Greater Orb of Transmutation"));
  EXPECT_FALSE(icon_of("Custom"));
  for (QAction* action : shell.selectors[0]->menu_widget()->actions()) {
    EXPECT_TRUE(action->icon().isNull());
  }
  EXPECT_EQ(shell.selectors[0]->width_chars(), 15);
  EXPECT_EQ(shell.selectors[2]->width_chars(), 14);
  EXPECT_EQ(shell.selectors[3]->width_chars(), 10);
}

TEST(ShellLayoutTest, SelectorsAndStatusAreBoundToTheOwnersValues) {
  test::FakeOwner owner;
  ApplicationShell& shell = owner.build();
  shell.selectors[0]->menu_widget()->actions()[3]->trigger();
  EXPECT_EQ(owner.craft_mode_var.get(), "Fracture Scout");
  EXPECT_EQ(owner.mode_changes, 1);
  owner.status_var.set("RUNNING");
  EXPECT_EQ(shell.status_label->text(), "RUNNING");
  EXPECT_EQ(shell.required_count_spin->value(), 2);
  owner.required_count_var.set("5");
  EXPECT_EQ(shell.required_count_spin->value(), 5);
  EXPECT_EQ(shell.required_count_spin->minimum(), 1);
  EXPECT_EQ(shell.required_count_spin->maximum(), 6);
}

TEST(ShellLayoutTest, LinkButtonsOpenTheirLinks) {
  test::FakeOwner owner;
  owner.discord_url = TEST_DISCORD;
  owner.youtube_url = TEST_YOUTUBE;
  ApplicationShell& shell = owner.build();
  ASSERT_EQ(shell.link_buttons.size(), 2u);
  EXPECT_EQ(shell.link_buttons.at(0)->text(), "Discord Community");
  EXPECT_EQ(shell.link_buttons.at(1)->text(), "YouTube Channel");
  shell.link_buttons.at(0)->click();
  shell.link_buttons.at(1)->click();
  ASSERT_EQ(owner.opened.size(), 2u);
  EXPECT_EQ(owner.opened[0], QUrl(TEST_DISCORD));
  EXPECT_EQ(owner.opened[1], QUrl(TEST_YOUTUBE));
}

TEST(ShellLayoutTest, EveryPageOpensWithTheHeaderItsSpecNamesAboveWhatItsBuilderAdds) {
  test::FakeOwner owner;
  owner.pages[3].builder = [](QWidget* content, ApplicationShell&) {
    add_below(content, styled_label(content, "Current session", style_role::SUBTITLE));
  };
  ApplicationShell& shell = owner.build();
  auto titles = [&](const char* label) {
    QStringList texts;
    for (QLabel* text : page_by_label(shell, label)->findChildren<QLabel*>()) texts << text->text();
    return texts;
  };
  EXPECT_EQ(titles("Live Exchange"),
            (QStringList{"LIVE ECONOMY", "All-Category Exchange Flip Scanner", "Routes."}));
  EXPECT_EQ(titles("Statistics"),
            (QStringList{"Session statistics", "Live counters.", "Current session"}));
  EXPECT_EQ(shell.page_index("Statistics"), 3);
  EXPECT_EQ(shell.page_index("No such page"), -1);
  EXPECT_EQ(page_by_label(shell, "No such page"), nullptr);
}

TEST(ShellBlocksTest, AWrappingLabelFilledLaterTakesTheRowUpToItsWrapWidth) {
  QWidget page;
  new QVBoxLayout(&page);
  QLabel* fixed = add_wrapping_label(&page, "Short", style_role::SUBTITLE, 600, 0, 0);
  QLabel* bound = add_wrapping_label(&page, {}, style_role::SUBTITLE, 600, 0, 0);
  bound->setText(QString("Base: Prismatic Ring \u00b7 Rarity: Rare ").repeated(4));
  page.resize(900, 400);
  page.show();
  test::spin_events(5);
  EXPECT_LT(fixed->width(), 100);  // no wider than its text
  EXPECT_EQ(bound->width(), 600);  // a text set later wraps at the wrap width, not per letter
}

TEST(ShellBlocksTest, CardsCarryTheirTitleAndAnInfoGlyphOnlyWithHelpText) {
  QWidget page;
  QFrame* with_help = make_card(&page, "Run settings", "F2 starts or stops.");
  QFrame* plain = make_card(&page, "Targets");
  EXPECT_EQ(style_name(with_help), style_role::CARD);
  auto labels_in = [](QWidget* card, const char* style) {
    QList<QLabel*> found;
    for (QLabel* label : card->findChildren<QLabel*>()) {
      if (style_name(label) == style) found << label;
    }
    return found;
  };
  ASSERT_EQ(labels_in(with_help, style_role::CARD_TITLE).size(), 1);
  EXPECT_EQ(labels_in(with_help, style_role::CARD_TITLE)[0]->text(), "Run settings");
  const QList<QLabel*> glyphs = labels_in(with_help, style_role::INFO_GLYPH);
  ASSERT_EQ(glyphs.size(), 1);
  EXPECT_EQ(glyphs[0]->text(), QString::fromUtf8("\u24d8"));
  Tooltip* tip = nullptr;
  for (QObject* child : glyphs[0]->children()) {
    if (auto* found = dynamic_cast<Tooltip*>(child)) tip = found;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text(), "F2 starts or stops.");
  EXPECT_EQ(tip->delay_ms(), TIP_DELAY_MS);
  EXPECT_TRUE(labels_in(plain, style_role::INFO_GLYPH).isEmpty());
}

TEST(ShellIconsTest, IconFileNames) {
  struct Case {
    const char* name;
    const char* file;
  };
  for (const Case& c :
       {Case{"Orb of Transmutation", "orb-of-transmutation.png"},
        Case{"Mirror of Kalandra", "mirror-of-kalandra.png"},
        Case{"Hunter's  Orb", "hunters-orb.png"}, Case{"  Preserved\tRib ", "preserved-rib.png"}}) {
    EXPECT_EQ(icon_filename(c.name), c.file) << c.name;
  }
}

TEST(ShellIconsTest, ReductionKeepsEveryThirdPixel) {
  QImage image(7, 4, QImage::Format_ARGB32);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 7; ++x) image.setPixel(x, y, qRgb(x * 10, y * 10, 0));
  }
  const QImage reduced = reduce_to_third(image);
  ASSERT_EQ(reduced.size(), QSize(3, 2));
  EXPECT_EQ(reduced.pixel(2, 1), qRgb(60, 30, 0));
  EXPECT_EQ(reduced.pixel(1, 0), qRgb(30, 0, 0));
}

TEST(ShellIconsTest, TheShippedSetAndASecondLoadReadsNoFile) {
  namespace fs = std::filesystem;
  const TempFolder folder;
  const fs::path copy = folder.path() / "icons";
  fs::copy(test::assets_dir() + "/icons/currency", copy);
  fs::path broken = copy / "divine-orb.png";
  fs::resize_file(broken, 10);  // the loader rejects it

  std::vector<std::string> currencies;
  for (auto c : CURRENCIES) currencies.emplace_back(c);
  std::optional<IconMap> cache;
  const IconMap& first = load_currency_icons(cache, copy.string(), currencies);
  EXPECT_EQ(first.size(), 21u);  // 22 files, one of them unreadable
  EXPECT_FALSE(first.count("Divine Orb"));
  EXPECT_EQ(first.at("Chaos Orb").size(), QSize(20, 20));
  EXPECT_TRUE(first.count("Ancient Collarbone"));
  EXPECT_FALSE(first.count("Gnawed Cranium"));

  fs::remove_all(copy);
  const IconMap& second = load_currency_icons(cache, copy.string(), currencies);
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(second.size(), 21u);
}

}  // namespace
}  // namespace halvorn
