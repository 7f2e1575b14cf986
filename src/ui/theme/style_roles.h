#pragma once
// The style roles a widget can take (set_style_name in ui/theme/style_sheet.h). The style sheet
// selects widgets by these names, so call sites use the constants: a misspelt role does not
// compile instead of leaving a widget unstyled.

namespace halvorn::style_role {

// Frames.
inline constexpr const char* APP_BACKGROUND = "app-background";
inline constexpr const char* CONTENT = "content";
inline constexpr const char* TOPBAR = "topbar";
inline constexpr const char* SIDEBAR = "sidebar";
inline constexpr const char* SIDEBAR_RULE = "sidebar-rule";
inline constexpr const char* CARD = "card";

// Labels.
inline constexpr const char* PAGE_TITLE = "page-title";
inline constexpr const char* EYEBROW = "eyebrow";
inline constexpr const char* BODY_TEXT = "body-text";
inline constexpr const char* SUBTITLE = "subtitle";
inline constexpr const char* EMPHASIS = "emphasis";
inline constexpr const char* METRIC = "metric";
inline constexpr const char* CARD_TITLE = "card-title";
inline constexpr const char* INFO_GLYPH = "info-glyph";
inline constexpr const char* ITEM_ART = "item-art";
inline constexpr const char* BRAND = "brand";
inline constexpr const char* TOPBAR_TITLE = "topbar-title";
inline constexpr const char* TOPBAR_CAPTION = "topbar-caption";
inline constexpr const char* TOPBAR_STATUS = "topbar-status";
inline constexpr const char* SIDEBAR_HINT = "sidebar-hint";

// Push buttons.
inline constexpr const char* ACCENT_BUTTON = "accent-button";
inline constexpr const char* SUCCESS_BUTTON = "success-button";
inline constexpr const char* DANGER_BUTTON = "danger-button";
inline constexpr const char* DISCORD_BUTTON = "discord-button";
inline constexpr const char* YOUTUBE_BUTTON = "youtube-button";
inline constexpr const char* NAV_BUTTON = "nav-button";
inline constexpr const char* LINK_BUTTON = "link-button";

// Splitters.
inline constexpr const char* SPLIT = "split";

// Every role above, for checks that a widget carries a known one.
inline constexpr const char* ALL[] = {
    APP_BACKGROUND, CONTENT,      TOPBAR,        SIDEBAR,        SIDEBAR_RULE,  CARD,
    PAGE_TITLE,     EYEBROW,      BODY_TEXT,     SUBTITLE,       EMPHASIS,      METRIC,
    CARD_TITLE,     INFO_GLYPH,   ITEM_ART,      BRAND,          TOPBAR_TITLE,  TOPBAR_CAPTION,
    TOPBAR_STATUS,  SIDEBAR_HINT, ACCENT_BUTTON, SUCCESS_BUTTON, DANGER_BUTTON, DISCORD_BUTTON,
    YOUTUBE_BUTTON, NAV_BUTTON,   LINK_BUTTON,   SPLIT,
};

}  // namespace halvorn::style_role
