#pragma once
// The community links of the sidebar and the help page.

namespace halvorn {

inline constexpr const char* DISCORD_URL = "https://discord.gg/halvorn";
inline constexpr const char* YOUTUBE_URL = "https://www.youtube.com/@halvorn";

}  // namespace halvorn
