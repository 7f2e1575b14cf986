// A player's session through the Craft Studio page's own widgets on the simulated desktop:
// capture the hovered item with F7, search the library, add a target with limits set in the
// value dialog, press F2, and the run stops on that target.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "e2e/craft_run_fixture.h"
#include "pages/craft_studio/target_value_dialog.h"

namespace halvorn::testing {
namespace {

using namespace std::chrono_literals;

void send_key(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

using CraftStudioPageEndToEnd = CraftRunFixture;

TEST_F(CraftStudioPageEndToEnd, CaptureSearchAddWithLimitsAndRunToTheTarget) {
  load_game_data = true;
  start_program();
  app->targets.replace_all({});
  auto* search = root->findChild<QLineEdit*>("catalog_search");
  auto* library = root->findChild<QTreeWidget*>("catalog_tree");
  auto* targets = root->findChild<QTreeWidget*>("target_tree");
  auto* add = root->findChild<QPushButton*>("add_button");
  ASSERT_TRUE(search && library && targets && add);

  // F7 over a real rare ring with open prefixes.
  hover(scene.real_rare_ring_cell);
  board->press(VK_F7_KEY);
  ASSERT_TRUE(pump_until([&] { return app->capture.captured_snapshot().has_value(); }, 10s));
  EXPECT_EQ(app->vars.item_base_var.get(), "Ring");

  // The player types the words and presses Return.
  search->setFocus();
  search->setText("maximum life");
  send_key(search, Qt::Key_Return);
  ASSERT_GT(library->topLevelItemCount(), 0);
  int row = -1;
  for (int i = 0; i < library->topLevelItemCount() && row < 0; ++i) {
    if (library->topLevelItem(i)->text(3) == "+# to maximum Life") row = i;
  }
  if (row < 0) row = 0;
  const QString wanted = library->topLevelItem(row)->text(3);
  library->topLevelItem(row)->setSelected(true);

  // Add Target opens the value dialog; the player types a minimum and presses Return.
  bool answered = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TargetValueDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->minimum_entry()->setText("1");
    send_key(dialog->minimum_entry(), Qt::Key_Return);
    answered = true;
  });
  add->click();
  ASSERT_TRUE(answered);
  ASSERT_EQ(targets->topLevelItemCount(), 1);
  EXPECT_EQ(targets->topLevelItem(0)->text(2), wanted);
  EXPECT_EQ(targets->topLevelItem(0)->text(3), "At least 1");
  EXPECT_TRUE(dialogs.boxes.empty());

  pump_for(200ms);  // a tick takes the values
  board->press(VK_F2_KEY);
  ASSERT_TRUE(
      pump_until([&] { return status().starts_with("STOPPED \u00b7 TARGET FOUND: "); }, 90s))
      << status();
  EXPECT_NE(status().find(wanted.toStdString()), std::string::npos) << status();
  EXPECT_TRUE(nothing_held());
  EXPECT_FALSE(app->run.monitoring.is_set());
}

}  // namespace
}  // namespace halvorn::testing
