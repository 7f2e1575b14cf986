// The Help & Tutorial page on the real controller, and the guided tutorial it opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app_fixture.h"
#include "page_finder.h"
#include "pages/help/guided_tutorial.h"
#include "shell/application_shell.h"
#include "ui/theme/theme_palette.h"
#include "ui/widgets/toggle_check.h"

namespace halvorn {
namespace {

constexpr const char* HELP_PAGE = "Help & Tutorial";

class GuidedTutorialTest : public AppFixture {
 protected:
  ApplicationShell& shell() { return *app_->shell; }
  QWidget* page() { return page_by_label(shell(), HELP_PAGE); }

  // Shows the window and presses "Start Guided Tutorial".
  GuidedTutorial* open_tutorial() {
    window_->show();
    shell().select_page(shell().page_index(HELP_PAGE));
    QApplication::processEvents();
    QPushButton* start = test::button_named(page(), "Start Guided Tutorial");
    if (!start) return nullptr;
    start->click();
    QApplication::processEvents();
    return window_->findChild<GuidedTutorial*>();
  }
};

TEST_F(GuidedTutorialTest, OpensOnStepOneWithBackDisabled) {
  make_app();
  GuidedTutorial* tutorial = open_tutorial();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->isVisible());
  EXPECT_EQ(tutorial->windowTitle(), "Halvorn Guided Tutorial");
  EXPECT_EQ(tutorial->size(), QSize(720, 430));
  EXPECT_EQ(tutorial->title_label()->text(), QString::fromUtf8("1 \u00b7 Capture the item"));
  EXPECT_TRUE(tutorial->body_label()->text().startsWith("Move the pointer over your PoE 2 item"));
  EXPECT_EQ(tutorial->progress_label()->text(), "Step 1 of 7");
  EXPECT_EQ(tutorial->progress()->maximum(), 7);
  EXPECT_EQ(tutorial->progress()->value(), 1);
  EXPECT_FALSE(tutorial->back()->isEnabled());
  EXPECT_EQ(tutorial->back()->text(), QString::fromUtf8("\u2190 Back"));
  EXPECT_EQ(tutorial->next_button()->text(), QString::fromUtf8("Next \u2192"));
  EXPECT_TRUE(test::label_texts(tutorial).contains("GUIDED TUTORIAL"));
}

TEST_F(GuidedTutorialTest, BackOnStepTwoReturnsAndDisablesItself) {
  make_app();
  GuidedTutorial* tutorial = open_tutorial();
  ASSERT_NE(tutorial, nullptr);
  tutorial->next_button()->click();
  EXPECT_EQ(tutorial->progress_label()->text(), "Step 2 of 7");
  EXPECT_EQ(tutorial->title_label()->text(), QString::fromUtf8("2 \u00b7 Review eligible affixes"));
  EXPECT_TRUE(tutorial->back()->isEnabled());
  tutorial->back()->click();
  EXPECT_EQ(tutorial->index(), 0);
  EXPECT_EQ(tutorial->progress_label()->text(), "Step 1 of 7");
  EXPECT_EQ(tutorial->progress()->value(), 1);
  EXPECT_FALSE(tutorial->back()->isEnabled());
  tutorial->previous();  // never before the first step
  EXPECT_EQ(tutorial->index(), 0);
}

TEST_F(GuidedTutorialTest, FinishOnTheLastStepClosesAndTheWindowTakesInputAgain) {
  Controller& app = make_app();
  GuidedTutorial* opened = open_tutorial();
  ASSERT_NE(opened, nullptr);
  QPointer<GuidedTutorial> tutorial = opened;
  ToggleCheck* dark_mode = shell().dark_mode_switch;

  // While the tutorial is open the main window gets no input.
  EXPECT_EQ(QApplication::activeModalWidget(), tutorial.data());
  test::window_system_click(dark_mode->label());
  EXPECT_TRUE(app.vars.dark_mode_var.get());

  for (int step = 1; step < GuidedTutorial::STEP_COUNT; ++step) tutorial->next_button()->click();
  EXPECT_EQ(tutorial->progress_label()->text(), "Step 7 of 7");
  EXPECT_EQ(tutorial->progress()->value(), 7);
  EXPECT_EQ(tutorial->title_label()->text(), QString::fromUtf8("7 \u00b7 Scan flip opportunities"));
  EXPECT_TRUE(tutorial->body_label()->text().endsWith("It never places a trade."));
  ASSERT_EQ(tutorial->next_button()->text(), "Finish");

  tutorial->next_button()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tutorial.isNull());  // closed and gone
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  test::window_system_click(dark_mode->label());
  EXPECT_FALSE(app.vars.dark_mode_var.get());
}

TEST_F(GuidedTutorialTest, TheTickAndItsEventsGoOnWhileTheTutorialIsOpen) {
  Controller& app = make_app();
  GuidedTutorial* tutorial = open_tutorial();
  ASSERT_NE(tutorial, nullptr);
  // What the input guard posts for the hotkeys reaches the tick as at any other time.
  app.run.ui_events.put({UiEventKind::craft_attempt, "Chaos Orb"});
  app.run.ui_events.put({UiEventKind::toggle, {}});  // F2
  run_event_loop_for(400);
  EXPECT_EQ(app.statistics.session().attempts, 1);
  EXPECT_TRUE(app.run.monitoring.is_set());
  app.run.ui_events.put({UiEventKind::toggle, {}});  // F2 again
  run_event_loop_for(400);
  EXPECT_FALSE(app.run.monitoring.is_set());
  EXPECT_EQ(app.run.status_var.get(), "Stopped by F2");
  EXPECT_EQ(QApplication::activeModalWidget(), tutorial);
}

TEST_F(GuidedTutorialTest, TakesTheBackgroundInForceWhenItOpens) {
  Controller& app = make_app();
  GuidedTutorial* dark = open_tutorial();
  ASSERT_NE(dark, nullptr);
  EXPECT_TRUE(dark->styleSheet().contains(dark_palette().at("bg").c_str()));
  dark->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  shell().dark_mode_switch->toggle();
  ASSERT_FALSE(app.vars.dark_mode_var.get());
  GuidedTutorial* light = open_tutorial();
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->styleSheet().contains(light_palette().at("bg").c_str()));
}

using HelpPageTest = GuidedTutorialTest;

TEST_F(HelpPageTest, ShowsItsCardsAndNoLinkWithoutAnAddress) {
  make_app();
  const QStringList texts = test::label_texts(page());
  for (const char* text :
       {"SUPPORT", "Help, Tutorial & Community", "Guided tutorial", "Keyboard shortcuts",
        "F2  Start / Stop crafting monitor\nF3  Show / Hide Halvorn menu\n"
        "F7  Capture hovered item"}) {
    EXPECT_TRUE(texts.contains(text)) << text;
  }
  // The build names no community channel, so the page shows none.
  if (DISCORD_URL.empty() && YOUTUBE_URL.empty()) {
    EXPECT_FALSE(texts.contains("Community & video guides"));
    for (QPushButton* button : page()->findChildren<QPushButton*>()) {
      EXPECT_NE(button->text(), "Join Discord");
      EXPECT_NE(button->text(), "Open YouTube");
    }
    EXPECT_TRUE(shell().link_buttons.empty());
  }
}

}  // namespace
}  // namespace halvorn
