#pragma once
// The community invite link and the video channel link. The project has no channels yet, so
// both are empty unless the build names them (CMake cache variables HALVORN_DISCORD_URL and
// HALVORN_YOUTUBE_URL); an empty link is never shown or sent.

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
