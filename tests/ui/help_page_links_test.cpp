// The community card of the help page: a link is shown, with its address, only when the build
// names it, and its button opens it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "shell_fixture.h"
#include "pages/help/help_page.h"
#include "ui/theme/style_sheet.h"

namespace halvorn {
namespace {

constexpr const char* TEST_DISCORD = "https://discord.test/invite";
constexpr const char* TEST_YOUTUBE = "https://video.test/channel";

struct HelpPage {
  test::FakeOwner owner;
  std::vector<QUrl> opened;
  QWidget* page = nullptr;

  HelpPage(std::string discord, std::string youtube) {
    owner.pages.back().builder = [this, discord, youtube](QWidget* content, ApplicationShell&) {
      build_help_page(content,
                       {discord, youtube, [this](const QUrl& url) { opened.push_back(url); }});
    };
    page = page_by_label(owner.build(), "Help & Tutorial");
  }
  QPushButton* button(const QString& text) const {
    for (QPushButton* b : page->findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    return nullptr;
  }
  QStringList labels() const {
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>()) texts << label->text();
    return texts;
  }
};

TEST(HelpPageLinksTest, BothLinksShowTheirAddressesAndOpenThem) {
  HelpPage help(TEST_DISCORD, TEST_YOUTUBE);
  EXPECT_TRUE(help.labels().contains("Community & video guides"));
  EXPECT_TRUE(help.labels().contains(TEST_DISCORD));
  EXPECT_TRUE(help.labels().contains(TEST_YOUTUBE));
  QPushButton* discord = help.button("Join Discord");
  QPushButton* youtube = help.button("Open YouTube");
  ASSERT_NE(discord, nullptr);
  ASSERT_NE(youtube, nullptr);
  EXPECT_EQ(style_name(discord), style_role::DISCORD_BUTTON);
  EXPECT_EQ(style_name(youtube), style_role::YOUTUBE_BUTTON);
  discord->click();
  youtube->click();
  ASSERT_EQ(help.opened.size(), 2u);
  EXPECT_EQ(help.opened[0], QUrl(TEST_DISCORD));
  EXPECT_EQ(help.opened[1], QUrl(TEST_YOUTUBE));
}

TEST(HelpPageLinksTest, ALinkWithoutAnAddressIsNotShown) {
  {
    HelpPage help("", TEST_YOUTUBE);
    EXPECT_EQ(help.button("Join Discord"), nullptr);
    EXPECT_NE(help.button("Open YouTube"), nullptr);
    EXPECT_TRUE(help.labels().contains(TEST_YOUTUBE));
  }
  HelpPage help("", "");
  EXPECT_EQ(help.button("Join Discord"), nullptr);
  EXPECT_EQ(help.button("Open YouTube"), nullptr);
  EXPECT_FALSE(help.labels().contains("Community & video guides"));
  EXPECT_NE(help.button("Start Guided Tutorial"), nullptr);
}

}  // namespace
}  // namespace halvorn
