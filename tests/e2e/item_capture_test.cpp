// Capturing the hovered item on the simulated desktop, through F7 and through the page's
// capture button with its countdown: the window is hidden only for the countdown and always
// comes back, the library follows the captured item, and a failed copy or the game in the
// background says so without capturing or saving anything.
#include <QEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "e2e/craft_run_fixture.h"
#include "targets/capture_flow.h"

namespace halvorn::testing {
namespace {

using namespace std::chrono_literals;

// Counts the hide and show events of the main window.
class VisibilityLog : public QObject {
 public:
  int hides = 0;
  int shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

class ItemCaptureOnTheSandbox : public CraftRunFixture {
 protected:
  void start() {
    load_game_data = true;
    start_program();
    pump_for(350ms);  // past the start-up timers that show and pin the window
    ASSERT_TRUE(root->isVisible());
    root->installEventFilter(&visibility);
    app->run.status_var.subscribe([this](const std::string& line) { statuses.push_back(line); });
  }
  // F7 on the simulated keyboard, then the UI thread runs until the capture (or its box).
  bool press_f7() {
    const std::size_t boxes = dialogs.boxes.size();
    const std::string before = app->capture.captured_item_var.get();
    board->press(VK_F7_KEY);
    return pump_until(
        [&] {
          return dialogs.boxes.size() > boxes || app->capture.captured_item_var.get() != before;
        },
        10s);
  }
  bool saw_status(const std::string& line) const {
    return std::find(statuses.begin(), statuses.end(), line) != statuses.end();
  }
  QPushButton* capture_button() { return root->findChild<QPushButton*>("capture_button"); }
  std::vector<std::string> library_sides() {
    std::vector<std::string> sides;
    for (const auto& row : app->library.view().rows) sides.push_back(row.affix);
    return sides;
  }
  void search_everything() {
    app->library.catalog_search_var.set("");
    app->library.search_catalog();
  }

  VisibilityLog visibility;
  std::vector<std::string> statuses;
};

using ItemCaptureFlow = ItemCaptureOnTheSandbox;

TEST_F(ItemCaptureFlow, F7WithTheWindowVisibleCapturesWithoutHidingIt) {
  start();
  hover(scene.real_rare_ring_cell);
  ASSERT_TRUE(press_f7());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(app->capture.captured_item_var.get().rfind("Rune Loop", 0), 0u)
      << app->capture.captured_item_var.get();
  EXPECT_NE(app->capture.item_detail_var.get().find("Rarity: Rare"), std::string::npos);
  EXPECT_EQ(app->vars.item_base_var.get(), "Ring");
  EXPECT_TRUE(saw_status(ITEM_CAPTURED_STATUS));
  EXPECT_EQ(visibility.hides, 0);
  EXPECT_EQ(visibility.shows, 0);
  EXPECT_TRUE(root->isVisible());
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.json"));
}

TEST_F(ItemCaptureFlow, TheButtonsCountdownHidesTheWindowAndShowsItAgain) {
  start();
  hover(scene.real_rare_ring_cell);
  ASSERT_NE(capture_button(), nullptr);
  capture_button()->click();
  EXPECT_FALSE(root->isVisible());
  EXPECT_TRUE(saw_status(CAPTURE_COUNTDOWN_STATUS));
  EXPECT_EQ(app->capture.captured_item_var.get(), "No item captured");
  // The countdown stays in sight over the game while the window is hidden.
  ASSERT_NE(app->capture_window.badge(), nullptr);
  EXPECT_EQ(app->capture_window.badge()->text().toStdString(), CAPTURE_COUNTDOWN_STATUS);
  EXPECT_TRUE(app->capture_window.badge()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  pump_for(1s);
  EXPECT_FALSE(root->isVisible());  // still counting down
  ASSERT_TRUE(pump_until([&] { return root->isVisible(); }, 10s));
  EXPECT_EQ(app->capture_window.badge(), nullptr);
  EXPECT_EQ(app->capture.captured_item_var.get().rfind("Rune Loop", 0), 0u);
  EXPECT_TRUE(root->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(ItemCaptureFlow, TheBadgeCountsDownAndF2CancelsTheCountdownWithoutARun) {
  start();
  hover(scene.real_rare_ring_cell);
  capture_button()->click();
  ASSERT_TRUE(pump_until(
      [&] {
        return app->capture_window.badge() &&
               app->capture_window.badge()->text().toStdString() == capture_countdown_text(2);
      },
      5s));
  EXPECT_EQ(capture_countdown_text(2),
            "CAPTURE IN 2 SECONDS \u00b7 HOVER ONLY \u00b7 DO NOT CLICK");
  EXPECT_EQ(capture_countdown_text(1), "CAPTURE IN 1 SECOND \u00b7 HOVER ONLY \u00b7 DO NOT CLICK");
  board->press(VK_F2_KEY);
  ASSERT_TRUE(pump_until([&] { return root->isVisible(); }, 10s));
  EXPECT_EQ(app->capture_window.badge(), nullptr);
  // Past the countdown's end: nothing was read, no run started, nothing was asked.
  pump_for(3500ms);
  EXPECT_EQ(app->capture.captured_item_var.get(), "No item captured");
  EXPECT_FALSE(app->run.monitoring.is_set());
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(visibility.hides, 1);
  EXPECT_EQ(visibility.shows, 1);
  // F2 with no countdown starts a run again.
  board->press(VK_F2_KEY);
  EXPECT_TRUE(pump_until([&] { return app->run.monitoring.is_set(); }, 10s));
  board->press(VK_F2_KEY);
  EXPECT_TRUE(pump_until([&] { return !app->run.monitoring.is_set(); }, 10s));
}

TEST_F(ItemCaptureFlow, TheGameInTheBackgroundWarnsAndTheWindowComesBack) {
  start();
  scene.desktop->bring_to_front(1);  // the program's own window
  capture_button()->click();
  EXPECT_FALSE(root->isVisible());
  ASSERT_TRUE(pump_until([&] { return !dialogs.boxes.empty(); }, 10s));
  EXPECT_TRUE(root->isVisible());
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].kind, "warning");
  EXPECT_EQ(dialogs.boxes[0].title, "Capture item");
  EXPECT_EQ(dialogs.boxes[0].text, CAPTURE_FOCUS_WARNING);
  EXPECT_EQ(app->capture.captured_item_var.get(), "No item captured");
  // F7 with the game behind warns as well, and never hides the window.
  const int hides = visibility.hides;
  ASSERT_TRUE(press_f7());
  EXPECT_EQ(dialogs.boxes.size(), 2u);
  EXPECT_EQ(visibility.hides, hides);
}

TEST_F(ItemCaptureFlow, AMagicItemWithAPrefixListsNoPrefixRecord) {
  start();
  search_everything();
  const auto before = library_sides();
  ASSERT_NE(std::count(before.begin(), before.end(), "Prefix"), 0);
  hover(scene.real_magic_helmet_cell);
  ASSERT_TRUE(press_f7());
  ASSERT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(app->vars.item_base_var.get(), "Helmet");
  const auto sides = library_sides();
  EXPECT_EQ(std::count(sides.begin(), sides.end(), "Prefix"), 0);
  EXPECT_EQ(std::count(sides.begin(), sides.end(), "Suffix"), 0);  // the suffix is taken too
  // The table shows what the library holds.
  auto* table = root->findChild<QTreeWidget*>("catalog_tree");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->topLevelItemCount(), static_cast<int>(sides.size()));
}

TEST_F(ItemCaptureFlow, AnyItemAfterACaptureRestoresTheWholeLibrary) {
  start();
  search_everything();
  const std::string everything = app->library.catalog_count_var.get();
  hover(scene.real_rare_ring_cell);
  ASSERT_TRUE(press_f7());
  EXPECT_NE(app->library.catalog_count_var.get(), everything);
  app->vars.item_base_var.set("Any item");
  app->manual_item_class_changed();
  EXPECT_EQ(app->library.catalog_count_var.get(), everything);
  EXPECT_EQ(app->capture.captured_item_var.get(), "No item captured");
  EXPECT_FALSE(app->capture.captured_snapshot().has_value());
}

TEST_F(ItemCaptureFlow, AClassOutsideTheSelectorLeavesItAsItWas) {
  start();
  app->vars.item_base_var.set("Amulet");
  hover(scene.real_magic_charm_cell);
  ASSERT_TRUE(press_f7());
  ASSERT_TRUE(dialogs.boxes.empty());
  ASSERT_TRUE(app->capture.captured_snapshot().has_value());
  EXPECT_EQ(app->capture.captured_snapshot()->item_class, "Charms");
  EXPECT_EQ(app->vars.item_base_var.get(), "Amulet");
}

TEST_F(ItemCaptureFlow, ABusyOrEmptyClipboardGivesTheCopyErrorAndSavesNothing) {
  start();
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"busy", [&] { scene.desktop->make_clipboard_busy(1000); }},
      {"empty", [&] { hover(scene.empty_item_cell); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder / "settings.json");
    dialogs.boxes.clear();
    hover(scene.real_rare_ring_cell);
    c.arrange();
    ASSERT_TRUE(press_f7());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].kind, "error");
    EXPECT_EQ(dialogs.boxes[0].title, "Capture item");
    EXPECT_EQ(dialogs.boxes[0].text, std::string(COPY_FAILED_TEXT) + "\n\n" + NO_ITEM_TEXT_ERROR);
    EXPECT_EQ(app->capture.captured_item_var.get(), "No item captured");
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json"));
    scene.desktop->make_clipboard_busy(0);
  }
}

}  // namespace
}  // namespace halvorn::testing
