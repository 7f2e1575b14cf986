#pragma once
// A wiki on the loopback HTTPS server: "/w/api.php" answers the image lookup of the base types
// a test registers, "/images/..." serves the pictures, and an ItemArtSource points there.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "common/form_encoding.h"
#include "common/threads.h"
#include "item_art/item_art.h"
#include "item_art/item_art_loader.h"
#include "support_https/https_test_server.h"

namespace halvorn {

// Signature, then filler: the module checks the signature and never decodes the picture.
inline std::string png_bytes(std::size_t size) {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  bytes.resize(size, 'p');
  return bytes;
}

inline std::string lookup_query(const std::string& base_type) {
  return form_encode({{"action", "query"},
                      {"prop", "imageinfo"},
                      {"iiprop", "url"},
                      {"iiurlwidth", "160"},
                      {"titles", "File:" + base_type + " inventory icon.png"},
                      {"format", "json"},
                      {"origin", "*"}});
}

// The wiki's answer for one page whose first image info carries these members.
inline std::string image_answer(const std::string& thumb_url, const std::string& url = "") {
  std::string info;
  if (!thumb_url.empty()) info += "\"thumburl\":\"" + thumb_url + "\"";
  if (!url.empty()) info += std::string(info.empty() ? "" : ",") + "\"url\":\"" + url + "\"";
  return R"({"batchcomplete":"","query":{"pages":{"-1":{"ns":6,"title":"x","missing":""},)"
         R"("123":{"ns":6,"title":"x","imageinfo":[{)" +
         info + "}]}}}}";
}

class WikiFixture : public ::testing::Test {
 protected:
  WikiFixture() {
    source.wiki_api = server.url("/w/api.php");
    source.allowed_image_hosts = {server.host()};
    source.ca_file = HttpsTestServer::ca_file();
    source.lookup_timeout = std::chrono::seconds(20);
    source.download_timeout = std::chrono::seconds(20);
    server.on_get("/w/api.php", [this](const TestRequest& request) {
      std::lock_guard lock(mutex_);
      for (const auto& [base, reply] : answers_) {
        if (request.query() == lookup_query(base)) return reply;
      }
      return TestReply::with(200, "application/json",
                             R"({"query":{"pages":{"-1":{"missing":""}}}})");
    });
  }

  // The lookup of this base type answers `reply`.
  void answer(const std::string& base_type, TestReply reply) {
    std::lock_guard lock(mutex_);
    answers_[base_type] = std::move(reply);
  }
  // The lookup of this base type points at `image_url`.
  void answer_image(const std::string& base_type, const std::string& image_url) {
    answer(base_type,
           TestReply::with(200, "application/json; charset=utf-8", image_answer(image_url)));
  }
  // The base type has a picture at "/images/<name>" with these bytes and media type.
  void serve_picture(const std::string& base_type, const std::string& name, std::string bytes,
                     std::string media_type = "image/png") {
    answer_image(base_type, server.url("/images/" + name));
    server.reply("/images/" + name, TestReply::with(200, std::move(media_type), std::move(bytes)));
  }

  std::vector<std::filesystem::path> cached_files() const {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(cache_dir())) return files;
    for (const auto& entry : std::filesystem::directory_iterator(cache_dir())) {
      files.push_back(entry.path().filename());
    }
    return files;
  }
  std::filesystem::path cache_dir() const { return folder.path() / "cache" / "item-art"; }

  // Declared before the server, which may still run a lookup while it stops.
  std::mutex mutex_;
  std::map<std::string, TestReply> answers_;

  HttpsTestServer server;
  TempFolder folder;
  ItemArtSource source;
};

// Collects what the loader hands over, with the name of the thread it came from.
class ResultSink {
 public:
  ItemArtLoader::Callback callback() {
    return [this](ItemArtResult result) {
      std::lock_guard lock(mutex_);
      results_.push_back(std::move(result));
      threads_.push_back(current_thread_name());
      changed_.notify_all();
    };
  }
  bool wait_for(std::size_t count, std::chrono::seconds timeout = std::chrono::seconds(60)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return results_.size() >= count; });
  }
  std::vector<ItemArtResult> results() const {
    std::lock_guard lock(mutex_);
    return results_;
  }
  std::vector<std::string> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ItemArtResult> results_;
  std::vector<std::string> threads_;
};

}  // namespace halvorn
