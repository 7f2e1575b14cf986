// The style roles the controller's window carries: the style sheet selects widgets by these
// names, so a name outside the known roles would leave its widget unstyled.
#include <gtest/gtest.h>

#include <QSet>
#include <QWidget>

#include "app_fixture.h"
#include "ui/theme/style_sheet.h"

namespace halvorn {
namespace {

class StyleRolesTest : public AppFixture {};

TEST_F(StyleRolesTest, EveryStyledWidgetOnEveryPageCarriesAKnownRole) {
  make_app();
  QSet<QString> known;
  for (const char* role : style_role::ALL) known.insert(role);
  QSet<QString> used;
  for (QWidget* widget : window_->findChildren<QWidget*>()) {
    const QString role = style_name(widget);
    if (role.isEmpty()) continue;
    EXPECT_TRUE(known.contains(role)) << role.toStdString();
    used.insert(role);
  }
  for (const char* role : {style_role::NAV_BUTTON, style_role::CARD, style_role::ACCENT_BUTTON,
                           style_role::SUBTITLE, style_role::SPLIT}) {
    EXPECT_TRUE(used.contains(role)) << role;
  }
}

}  // namespace
}  // namespace halvorn
