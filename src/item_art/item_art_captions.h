#pragma once
// The captions of the item picture slot, two lines each.

#include <string_view>

namespace halvorn {

inline constexpr std::string_view ITEM_ART_CAPTION = "ITEM\nART";  // nothing captured
inline constexpr std::string_view CAPTURE_AN_ITEM_CAPTION =
    "CAPTURE\nAN ITEM";                                                  // class filter only
inline constexpr std::string_view LOADING_ART_CAPTION = "LOADING\nART";  // a fetch is running
inline constexpr std::string_view ART_NOT_AVAILABLE_CAPTION = "ART NOT\nAVAILABLE";  // no picture

}  // namespace halvorn
