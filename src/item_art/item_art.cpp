#include "item_art/item_art.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <system_error>
#include <thread>

#include "common/form_encoding.h"
#include "common/https_client.h"
#include "common/sha256.h"
#include "common/text.h"

namespace halvorn {

namespace fs = std::filesystem;

namespace {

constexpr std::array<unsigned char, 8> PNG_SIGNATURE{0x89, 0x50, 0x4E, 0x47,
                                                     0x0D, 0x0A, 0x1A, 0x0A};

HttpsClient client_for(const ItemArtSource& source) {
  HttpsClientOptions options;
  options.ca_file = source.ca_file;
  options.user_agent = std::string(ITEM_ART_USER_AGENT);
  return HttpsClient(options);
}

HttpsResponse get_or_throw(const ItemArtSource& source, const std::string& url,
                           std::chrono::milliseconds timeout, std::size_t max_bytes) {
  HttpsRequest request;
  request.url = url;
  request.headers = {{"User-Agent", std::string(ITEM_ART_USER_AGENT)}};
  request.timeout = timeout;
  request.max_body_bytes = max_bytes;
  HttpsResult result = client_for(source).get(request);
  if (!result.ok()) throw ItemArtError(result.error);
  if (auto status_error = https_status_error(*result.response); !status_error.empty()) {
    throw ItemArtError(status_error);
  }
  return std::move(*result.response);
}

bool is_allowed_image_url(const std::string& url, const ItemArtSource& source) {
  const auto parts = parse_url(url);
  if (!parts || parts->scheme != "https") return false;
  return std::any_of(source.allowed_image_hosts.begin(), source.allowed_image_hosts.end(),
                     [&](const std::string& host) { return fold(host) == parts->host; });
}

bool is_png(const HttpsResponse& response) {
  return response.media_type == "image/png" && response.body.size() >= PNG_SIGNATURE.size() &&
         std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), response.body.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

bool is_kept_picture(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) &&
         fs::file_size(path, error) > MIN_CACHED_ITEM_ART_BYTES && !error;
}

// A name in the same folder that no other worker (of this or another process) uses.
fs::path temporary_beside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return target.parent_path() /
         ("." + target.filename().string() + "." + std::to_string(thread % 1000000007u) + "-" +
          std::to_string(now % 1000000007) + "-" + std::to_string(counter++) + ".part");
}

// Writes the bytes under a temporary name and renames that over the target, so the target is
// either the old file or the whole new one.
void write_replacing(const fs::path& target, const std::string& bytes) {
  const fs::path temporary = temporary_beside(target);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw ItemArtError("could not write " + temporary.string());
    }
  }
  std::error_code error;
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    // Another worker may hold the target open after writing the same picture.
    if (is_kept_picture(target)) return;
    throw fs::filesystem_error("could not replace the cached picture", target, error);
  }
}

}  // namespace

std::string safe_filename(std::string_view value) {
  const std::string folded = fold(value);
  std::string stem;
  bool in_gap = false;
  for (const char c : folded) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!kept) {
      in_gap = true;
      continue;
    }
    // A gap is written only between kept characters: no "-" at either end.
    if (in_gap && !stem.empty()) stem += '-';
    in_gap = false;
    stem += c;
  }
  if (stem.size() > ITEM_ART_STEM_LENGTH) stem.resize(ITEM_ART_STEM_LENGTH);
  if (stem.empty()) stem = "item";
  return stem + "-" + sha256_hex(value).substr(0, 10) + ".png";
}

nlohmann::ordered_json read_json(const std::string& url, const ItemArtSource& source) {
  const HttpsResponse response =
      get_or_throw(source, url, source.lookup_timeout, MAX_ITEM_ART_LOOKUP_BYTES);
  if (response.status != 200) {
    throw ItemArtError("Item art lookup returned HTTP " + std::to_string(response.status));
  }
  if (response.body_cut) throw ItemArtError("Item art lookup answer is too large");
  if (!is_valid_utf8(response.body)) throw ItemArtError("Item art lookup answer is not UTF-8");
  nlohmann::ordered_json answer;
  try {
    answer = nlohmann::ordered_json::parse(response.body);
  } catch (const nlohmann::json::exception& error) {
    throw ItemArtError(std::string("Item art lookup answer is not JSON: ") + error.what());
  }
  if (!answer.is_object()) throw ItemArtError("Item art lookup answer is not a JSON object");
  return answer;
}

std::string image_url(std::string_view base_type, const ItemArtSource& source) {
  const std::string title = "File:" + std::string(base_type) + " inventory icon.png";
  const std::string query = form_encode({{"action", "query"},
                                         {"prop", "imageinfo"},
                                         {"iiprop", "url"},
                                         {"iiurlwidth", "160"},
                                         {"titles", title},
                                         {"format", "json"},
                                         {"origin", "*"}});
  const auto answer = read_json(source.wiki_api + "?" + query, source);
  const auto query_part = answer.find("query");
  if (query_part == answer.end() || !query_part->is_object()) return {};
  const auto pages = query_part->find("pages");
  if (pages == query_part->end() || !pages->is_object()) return {};
  for (const auto& page : *pages) {
    if (!page.is_object()) continue;
    const auto info = page.find("imageinfo");
    if (info == page.end() || !info->is_array() || info->empty()) continue;
    const auto& first = info->front();
    if (!first.is_object()) return {};
    for (const char* member : {"thumburl", "url"}) {
      if (auto found = first.find(member); found != first.end() && found->is_string()) {
        return found->get<std::string>();
      }
    }
    return {};
  }
  return {};
}

std::optional<fs::path> fetch_item_art(std::string_view base_type, const fs::path& cache_dir,
                                       const ItemArtSource& source) {
  std::vector<std::string> words;
  for (auto word : split_words(base_type)) words.emplace_back(word);
  const std::string base = join(words, " ");
  const std::string folded = fold(base);
  if (base.empty() || folded == "any base" || folded == "unknown base") return std::nullopt;

  fs::create_directories(cache_dir);
  const fs::path target = cache_dir / safe_filename(base);
  if (is_kept_picture(target)) return target;

  const std::string url = image_url(base, source);
  if (!is_allowed_image_url(url, source)) return std::nullopt;

  const HttpsResponse picture =
      get_or_throw(source, url, source.download_timeout, MAX_ITEM_ART_BYTES);
  // A cut body is no whole picture: caching it would keep a broken file for good.
  if (picture.body_cut || !is_png(picture)) return std::nullopt;

  write_replacing(target, picture.body);
  return target;
}

}  // namespace halvorn
