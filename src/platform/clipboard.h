#pragma once
// The clipboard, and copying the hovered item's text through the game's copy shortcuts.

#include <string>

namespace halvorn {

// The clipboard's text, or empty text when it holds none or stays busy through 8 attempts
// 10 ms apart. Never fails.
std::string read_clipboard_text() noexcept;

// Empties the clipboard; gives up silently after 8 busy attempts 10 ms apart.
void clear_clipboard() noexcept;

// Asks the game for the hovered item's advanced text (Ctrl+Alt+C) and, when that gives no
// "Item Class:" text, for its plain text (Ctrl+C). Returns whatever the clipboard then holds,
// possibly empty or not an item. The keys are always released, in reverse order; a refused
// key press then reaches the caller as InputError.
std::string copy_hovered_item_text();

}  // namespace halvorn
