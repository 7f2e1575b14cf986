#pragma once
// Item pictures from the game wiki: the base type's inventory icon is looked up through the
// wiki's MediaWiki API, downloaded once into a cache folder and returned from there ever after.
//
// Everything here runs on a worker thread (see ItemArtLoader); failures are ItemArtError or
// std::filesystem::filesystem_error exceptions, which the loader turns into "no picture".

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace halvorn {

// The wiki's MediaWiki API endpoint and the two host names pictures may come from.
inline constexpr std::string_view WIKI_API = "https://www.poe2wiki.net/w/api.php";
inline const std::vector<std::string> ALLOWED_IMAGE_HOSTS{"www.poe2wiki.net", "poe2wiki.net"};

inline constexpr std::string_view ITEM_ART_USER_AGENT = "Halvorn/1.0 item-art";
inline constexpr std::chrono::seconds ITEM_ART_LOOKUP_TIMEOUT{8};
inline constexpr std::chrono::seconds ITEM_ART_DOWNLOAD_TIMEOUT{10};
// At most this much of a picture is read; a larger one is not a usable icon.
inline constexpr std::size_t MAX_ITEM_ART_BYTES = 2'000'000;
// A lookup answer is a few hundred bytes; the bound only keeps a broken server from filling
// memory.
inline constexpr std::size_t MAX_ITEM_ART_LOOKUP_BYTES = 4'000'000;
// A cached file of this size or less is not a picture worth keeping, so it is fetched again.
inline constexpr std::uintmax_t MIN_CACHED_ITEM_ART_BYTES = 128;
inline constexpr std::size_t ITEM_ART_STEM_LENGTH = 72;

// Where lookups and downloads go. The defaults are the real wiki and the system's roots.
struct ItemArtSource {
  std::string wiki_api{WIKI_API};
  std::vector<std::string> allowed_image_hosts = ALLOWED_IMAGE_HOSTS;
  std::string ca_file;  // empty: the system's roots
  std::chrono::milliseconds lookup_timeout{ITEM_ART_LOOKUP_TIMEOUT};
  std::chrono::milliseconds download_timeout{ITEM_ART_DOWNLOAD_TIMEOUT};
};

class ItemArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The cached PNG file for the base type, fetched first when it is not cached yet; absent when
// there is no picture (no base type, no image on the wiki, an image elsewhere than the allowed
// hosts, or a download that is not a whole PNG). Throws on network, status, parse and file
// errors. A download is written to a temporary file in the cache folder and renamed over the
// target, so a reader or a second worker for the same base never sees a partial file.
std::optional<std::filesystem::path> fetch_item_art(std::string_view base_type,
                                                    const std::filesystem::path& cache_dir,
                                                    const ItemArtSource& source = {});

// The cache file name: folded stem of a-z and 0-9 runs joined by "-", at most 72 characters
// ("item" when nothing is left), then "-", the first 10 hex digits of the SHA-256 of the value
// and ".png". "Sapphire Ring" gives "sapphire-ring-afc87bb016.png".
std::string safe_filename(std::string_view value);

// The image address the wiki reports for the base type's inventory icon (its 160-px-wide
// thumbnail when there is one), or empty text.
std::string image_url(std::string_view base_type, const ItemArtSource& source = {});

// The JSON object of one GET of `url`; throws ItemArtError unless the final status is 200 and
// the body is a UTF-8 JSON object.
nlohmann::ordered_json read_json(const std::string& url, const ItemArtSource& source = {});

}  // namespace halvorn
