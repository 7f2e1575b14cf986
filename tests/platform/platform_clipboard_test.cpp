// The clipboard operations and the copy of the hovered item: retries, waits and key order.

#include <gtest/gtest.h>

#include <set>

#include "platform/clipboard.h"
#include "platform/input.h"
#include "platform/recording_backend.h"

namespace halvorn {
namespace {

using testing::RecordingBackend;
using Calls = std::vector<std::string>;

const std::string ADVANCED_TEXT = "Item Class: Rings\r\nRarity: Rare\r\nDoom Loop\r\nRuby Ring\r\n";

// A game that answers its copy shortcuts: Ctrl+Alt+C with `advanced`, Ctrl+C with `plain`.
// Either may be absent (nothing hovered, or a copy the game ignores).
void answer_copies(RecordingBackend& backend, std::optional<std::string> advanced,
                   std::optional<std::string> plain) {
  auto held = std::make_shared<std::set<std::uint16_t>>();
  backend.on_event = [&backend, held, advanced, plain](const InputEvent& event) {
    if (event.kind == InputEventKind::key_up) held->erase(event.virtual_key);
    if (event.kind != InputEventKind::key_down) return;
    held->insert(event.virtual_key);
    if (event.virtual_key != VK_C_KEY || !held->contains(VK_CONTROL_KEY)) return;
    const auto& answer = held->contains(VK_MENU_KEY) ? advanced : plain;
    if (answer) backend.clipboard = *answer;
  };
}

TEST(PlatformLayerClipboard, ReadOpensReadsAndCloses) {
  RecordingBackend backend;
  backend.clipboard = "Item Class: Rings";
  ScopedPlatformBackend scope(backend);
  EXPECT_EQ(read_clipboard_text(), "Item Class: Rings");
  EXPECT_EQ(backend.calls(), (Calls{"open", "read", "close"}));

  backend.clipboard.reset();  // no text on the clipboard
  EXPECT_EQ(read_clipboard_text(), "");
}

TEST(PlatformLayerClipboard, BusyClipboardIsTriedEightTimesTenMillisecondsApart) {
  struct Case {
    int busy_opens;
    std::string text;
    int waits;
  };
  const Case cases[] = {
      {8, "", 8}, {20, "", 8}, {7, "Item Class: Rings", 7}, {0, "Item Class: Rings", 0}};
  for (const Case& c : cases) {
    RecordingBackend backend;
    backend.clipboard = "Item Class: Rings";
    backend.clipboard_busy_opens = c.busy_opens;
    ScopedPlatformBackend scope(backend);
    EXPECT_EQ(read_clipboard_text(), c.text) << c.busy_opens;
    EXPECT_EQ(backend.count("open busy"), std::min(c.busy_opens, 8));
    EXPECT_EQ(backend.count("sleep 10"), c.waits);
    EXPECT_EQ(backend.count("close"), c.busy_opens < 8 ? 1 : 0);  // closed only after an open
  }
}

TEST(PlatformLayerClipboard, ClearEmptiesOrGivesUpSilently) {
  RecordingBackend backend;
  backend.clipboard = "old";
  ScopedPlatformBackend scope(backend);
  clear_clipboard();
  EXPECT_EQ(backend.calls(), (Calls{"open", "empty", "close"}));
  EXPECT_EQ(backend.clipboard, std::nullopt);

  RecordingBackend busy;
  busy.clipboard = "old";
  busy.clipboard_busy_opens = 8;
  ScopedPlatformBackend busy_scope(busy);
  EXPECT_NO_THROW(clear_clipboard());
  EXPECT_EQ(busy.count("sleep 10"), 8);
  EXPECT_EQ(busy.count("empty"), 0);
  EXPECT_EQ(busy.clipboard, "old");
}

TEST(PlatformLayerCopy, OverAnItemTheAdvancedCopyAnswersAndNoCtrlCIsSent) {
  RecordingBackend backend;
  answer_copies(backend, ADVANCED_TEXT, "Rarity: Rare");
  ScopedPlatformBackend scope(backend);
  EXPECT_EQ(copy_hovered_item_text(), ADVANCED_TEXT);
  EXPECT_EQ(backend.calls(),
            (Calls{"open",     "empty",   "close",                                       // clear
                   "insert 1", "down 17", "insert 1", "down 18", "insert 1", "down 67",  //
                   "sleep 35",                                                           // held
                   "insert 1", "up 67",   "insert 1", "up 18",   "insert 1", "up 17",    //
                   "sleep 55",                                                           // answer
                   "open",     "read",    "close"}));
}

TEST(PlatformLayerCopy, OverEmptySpaceBothAttemptsRunAndTheSecondResultIsReturned) {
  struct Case {
    std::optional<std::string> plain;
    std::string result;
  };
  const Case cases[] = {{std::nullopt, ""},
                        {"Rarity: Normal\r\nSomething\r\n", "Rarity: Normal\r\nSomething\r\n"}};
  for (const Case& c : cases) {
    RecordingBackend backend;
    backend.clipboard = "Item Class: left over from before";
    answer_copies(backend, std::nullopt, c.plain);
    ScopedPlatformBackend scope(backend);
    EXPECT_EQ(copy_hovered_item_text(), c.result);
    const Calls calls = backend.calls();
    const Calls second(calls.begin() + 20, calls.end());
    EXPECT_EQ(second, (Calls{"open", "empty", "close",                              // clear
                             "insert 1", "down 17", "insert 1", "down 67",          //
                             "sleep 35", "insert 1", "up 67", "insert 1", "up 17",  //
                             "sleep 55", "open", "read", "close"}));
  }
}

TEST(PlatformLayerCopy, RefusedKeyDownStillReleasesEveryKeyInOrderThenFails) {
  RecordingBackend backend;
  backend.refuse_key_down = VK_MENU_KEY;
  answer_copies(backend, ADVANCED_TEXT, ADVANCED_TEXT);
  ScopedPlatformBackend scope(backend);
  EXPECT_THROW(copy_hovered_item_text(), InputError);
  EXPECT_EQ(backend.calls(),
            (Calls{"open", "empty", "close", "insert 1", "down 17", "insert 1", "insert 1", "up 67",
                   "insert 1", "up 18", "insert 1", "up 17"}));
}

TEST(PlatformLayerCopy, RefusedKeyUpsAreIgnored) {
  RecordingBackend backend;
  answer_copies(backend, ADVANCED_TEXT, std::nullopt);
  backend.accept_per_call = 1;
  ScopedPlatformBackend scope(backend);
  EXPECT_EQ(copy_hovered_item_text(), ADVANCED_TEXT);
}

}  // namespace
}  // namespace halvorn
