#include "platform/clipboard.h"

#include <chrono>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/input.h"
#include "platform/platform_backend.h"
#include "common/text.h"

namespace halvorn {
namespace {

using std::chrono::milliseconds;

constexpr int CLIPBOARD_ATTEMPTS = 8;
constexpr milliseconds CLIPBOARD_RETRY_WAIT{10};
// The game answers a copy shortcut asynchronously: keys held this long, then this long for
// the text to arrive.
constexpr milliseconds COPY_KEY_HOLD{35};
constexpr milliseconds COPY_ANSWER_WAIT{55};

bool open_with_retries(PlatformBackend& backend) {
  for (int attempt = 0; attempt < CLIPBOARD_ATTEMPTS; ++attempt) {
    if (backend.open_clipboard()) return true;
    backend.sleep_for(CLIPBOARD_RETRY_WAIT);
  }
  return false;
}

// Presses the keys in order, holds them, then releases them in reverse order even when a
// press was refused (so no modifier is left down); a refused press is rethrown afterwards.
// After a refusal the remaining keys are not pressed: they would reach the game without
// the modifiers before them.
void press_chord(PlatformBackend& backend, std::initializer_list<std::uint16_t> keys) {
  std::optional<InputError> refused;
  for (std::uint16_t key : keys) {
    try {
      send_key(key);
    } catch (const InputError& error) {
      refused = error;
      break;
    }
  }
  if (!refused) backend.sleep_for(COPY_KEY_HOLD);
  const std::vector<std::uint16_t> in_order(keys);
  for (auto it = in_order.rbegin(); it != in_order.rend(); ++it) {
    try {
      send_key(*it, true);
    } catch (...) {
    }
  }
  if (refused) throw *refused;
}

}  // namespace

std::string read_clipboard_text() noexcept {
  try {
    PlatformBackend& backend = platform_backend();
    if (!open_with_retries(backend)) return {};
    std::string text;
    try {
      text = backend.clipboard_text().value_or(std::string());
    } catch (...) {
      text.clear();
    }
    backend.close_clipboard();
    return text;
  } catch (...) {
    return {};
  }
}

void clear_clipboard() noexcept {
  try {
    PlatformBackend& backend = platform_backend();
    if (!open_with_retries(backend)) return;
    try {
      backend.empty_clipboard();
    } catch (...) {
    }
    backend.close_clipboard();
  } catch (...) {
  }
}

std::string copy_hovered_item_text() {
  PlatformBackend& backend = platform_backend();

  clear_clipboard();
  press_chord(backend, {VK_CONTROL_KEY, VK_MENU_KEY, VK_C_KEY});
  backend.sleep_for(COPY_ANSWER_WAIT);
  std::string text = read_clipboard_text();
  if (contains(text, "Item Class:")) return text;

  clear_clipboard();
  press_chord(backend, {VK_CONTROL_KEY, VK_C_KEY});
  backend.sleep_for(COPY_ANSWER_WAIT);
  return read_clipboard_text();
}

}  // namespace halvorn
