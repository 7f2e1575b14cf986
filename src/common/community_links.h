#pragma once
// The community invite link and the video channel link, set at build time; an empty address
// means the program has no such channel and shows no link to it.

#include <string_view>

#ifndef HALVORN_DISCORD_URL
#define HALVORN_DISCORD_URL ""
#endif
#ifndef HALVORN_YOUTUBE_URL
#define HALVORN_YOUTUBE_URL ""
#endif

namespace halvorn {

inline constexpr std::string_view DISCORD_URL = HALVORN_DISCORD_URL;
inline constexpr std::string_view YOUTUBE_URL = HALVORN_YOUTUBE_URL;

}  // namespace halvorn
