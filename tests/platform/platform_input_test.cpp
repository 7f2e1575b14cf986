// The input operations over a recording desktop: what goes in, in which insertions, and
// which failures reach the caller.

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/recording_backend.h"

namespace halvorn {
namespace {

using testing::RecordingBackend;
using Calls = std::vector<std::string>;

TEST(PlatformLayerInput, ClickIsOneInsertionOfTwoMarkedEvents) {
  struct Case {
    void (*click)();
    Calls expected;
  };
  const Case cases[] = {
      {send_left_click, {"insert 2", "left_down", "left_up"}},
      {send_right_click, {"insert 2", "right_down", "right_up"}},
  };
  for (const Case& c : cases) {
    RecordingBackend backend;
    ScopedPlatformBackend scope(backend);
    c.click();
    EXPECT_EQ(backend.calls(), c.expected);
    for (const InputEvent& event : backend.events()) {
      EXPECT_EQ(event.extra_info, CLICK_GUARD_EXTRA_INFO);
      EXPECT_EQ(event.virtual_key, 0);
    }
  }
}

TEST(PlatformLayerInput, PartialInsertionIsAnInputErrorWithTheSystemsCodeAndMessage) {
  RecordingBackend backend;
  backend.accept_per_call = 1;
  ScopedPlatformBackend scope(backend);
  try {
    send_left_click();
    FAIL() << "a click with one of two events inserted must fail";
  } catch (const InputError& error) {
    EXPECT_EQ(error.code(), 5u);
    EXPECT_EQ(error.system_message(), "Access is denied.");
    EXPECT_STREQ(error.what(), "Access is denied. (error 5)");
  }
  EXPECT_EQ(backend.calls(), (Calls{"insert 2", "left_down"}));
}

TEST(PlatformLayerInput, SendKeyInsertsOneMarkedKeyEvent) {
  RecordingBackend backend;
  ScopedPlatformBackend scope(backend);
  send_key(VK_SHIFT_KEY);
  send_key(VK_SHIFT_KEY, true);
  EXPECT_EQ(backend.calls(), (Calls{"insert 1", "down 16", "insert 1", "up 16"}));
  for (const InputEvent& event : backend.events()) {
    EXPECT_EQ(event.extra_info, CLICK_GUARD_EXTRA_INFO);
  }

  backend.refuse_key_down = VK_SHIFT_KEY;
  EXPECT_THROW(send_key(VK_SHIFT_KEY), InputError);
}

TEST(PlatformLayerInput, MovePointerIsNoEventAndReportsRefusal) {
  RecordingBackend backend;
  ScopedPlatformBackend scope(backend);
  move_pointer(640, -12);
  EXPECT_EQ(read_pointer_position(), (ScreenPoint{640, -12}));
  EXPECT_TRUE(backend.events().empty());

  backend.pointer_refused = true;
  EXPECT_THROW(move_pointer(1, 2), InputError);

  backend.pointer.reset();
  EXPECT_EQ(read_pointer_position(), std::nullopt);
}

TEST(PlatformLayerInput, ReleaseAllWithNothingHeldSendsOneLeftUpAndFourKeyUps) {
  RecordingBackend backend;
  ScopedPlatformBackend scope(backend);
  release_all_inputs();
  EXPECT_EQ(backend.calls(), (Calls{"insert 1", "left_up", "insert 1", "up 67", "insert 1", "up 18",
                                    "insert 1", "up 17", "insert 1", "up 16"}));
  for (const InputEvent& event : backend.events()) {
    EXPECT_EQ(event.extra_info, CLICK_GUARD_EXTRA_INFO);
  }
}

TEST(PlatformLayerInput, ReleasesNeverFailAndNeverStopHalfWay) {
  RecordingBackend backend;
  backend.accept_per_call = 0;  // every insertion refused, as for an elevated window
  ScopedPlatformBackend scope(backend);
  EXPECT_NO_THROW(release_left_button());
  EXPECT_NO_THROW(release_shift_key());
  EXPECT_NO_THROW(release_all_inputs());
  EXPECT_EQ(backend.count("insert 1"), 1 + 1 + 5);
}

TEST(PlatformLayerInput, WithoutABackendInputIsRefusedAndReleasesStillReturn) {
  // No backend installed: the desktop-less default refuses everything.
  EXPECT_THROW(send_left_click(), InputError);
  EXPECT_THROW(move_pointer(0, 0), InputError);
  EXPECT_NO_THROW(release_all_inputs());
  EXPECT_EQ(read_pointer_position(), std::nullopt);
}

}  // namespace
}  // namespace halvorn
