// The dark title bar call on a real window. Whether the system knows the attributes differs
// between Windows releases (and Wine): the call must return whatever the answer and leave the
// window as it was.

#include <windows.h>

#include <gtest/gtest.h>

#include <iostream>

#include "platform/native_title_bar.h"
#include "win32_fixtures.h"

namespace halvorn {
namespace {

TEST(NativeTitleBar, DarkAndLightReturnOnARealWindowAndLeaveItUsable) {
  TestWindow main(L"Halvorn");
  ShowWindow(main.handle(), SW_SHOWNOACTIVATE);
  pump_messages();
  const LONG_PTR style = GetWindowLongPtrW(main.handle(), GWL_STYLE);

  for (bool dark : {true, false, true}) {
    const int accepted = apply_native_title_bar(main.native(), dark);
    EXPECT_GE(accepted, 0);
    EXPECT_LE(accepted, 3);
    std::cout << "[ note ] the system accepted " << accepted << " of 3 title bar attributes ("
              << (dark ? "dark" : "light") << ")\n";
  }
  pump_messages();
  EXPECT_TRUE(IsWindow(main.handle()));
  EXPECT_TRUE(IsWindowVisible(main.handle()));
  EXPECT_EQ(GetWindowLongPtrW(main.handle(), GWL_STYLE), style);
}

TEST(NativeTitleBar, AChildHandleColoursItsTopLevelWindow) {
  TestWindow main(L"Halvorn");
  TestWindow child(L"page", main.handle());
  const int through_child = apply_native_title_bar(child.native(), true);
  const int direct = apply_native_title_bar(main.native(), true);
  EXPECT_EQ(through_child, direct);
}

TEST(NativeTitleBar, NoWindowIsPassedOverWithoutACrash) {
  const int accepted = apply_native_title_bar(0, true);
  EXPECT_GE(accepted, 0);
  EXPECT_LE(accepted, 3);
}

}  // namespace
}  // namespace halvorn
