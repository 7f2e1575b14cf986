#include "item_art/item_art_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "item_art/wiki_fixture.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::chrono::seconds GENEROUS{60};

// Holds a handler until the test opens it (or a minute passes, so a failing test still ends).
class Gate {
 public:
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, GENEROUS, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

class ItemArtLoaderTest : public WikiFixture {};

TEST_F(ItemArtLoaderTest, HandsOverThePictureFromANamedWorker) {
  serve_picture("Sapphire Ring", "sapphire.png", png_bytes(400));
  ResultSink sink;
  ItemArtLoader loader(cache_dir(), sink.callback(), source);

  const auto generation = loader.load("Sapphire Ring");
  ASSERT_TRUE(sink.wait_for(1));
  ASSERT_TRUE(loader.wait_until_idle(GENEROUS));
  const auto result = sink.results().at(0);
  EXPECT_EQ(result.generation, generation);
  EXPECT_EQ(result.expected_base_type, "Sapphire Ring");
  ASSERT_TRUE(result.path) << result.failure;
  EXPECT_EQ(*result.path, cache_dir() / "sapphire-ring-afc87bb016.png");
  EXPECT_EQ(result.caption(), "");
  EXPECT_TRUE(loader.is_current(result));
  EXPECT_THAT(sink.threads(), ElementsAre("item-art-loader"));

  // A second capture of the same base uses the cached file without any request.
  const auto requests = server.request_count();
  loader.load("Sapphire Ring");
  ASSERT_TRUE(sink.wait_for(2));
  EXPECT_EQ(sink.results().at(1).path, result.path);
  EXPECT_EQ(server.request_count(), requests);
}

TEST_F(ItemArtLoaderTest, EveryFailureGivesTheCaptionAndCachesNothing) {
  const std::string other_host = "https://localhost:" + std::to_string(server.port());
  const std::string plain_http = "http://127.0.0.1:" + std::to_string(server.port());
  server.reply("/images/elsewhere.png", TestReply::with(200, "image/png", png_bytes(400)));
  answer_image("Other Host", other_host + "/images/elsewhere.png");
  answer_image("Plain Http", plain_http + "/images/elsewhere.png");
  serve_picture("Not Png", "gif.png", "GIF89a" + std::string(400, 'g'), "image/gif");
  serve_picture("No Signature", "fake.png", std::string(400, 'f'));
  serve_picture("Too Big", "big.png", png_bytes(MAX_ITEM_ART_BYTES + 1000));
  answer("Lookup Fails", TestReply::with(503, "application/json", "{}"));
  answer("Lookup Odd", TestReply::with(203, "application/json",
                                       image_answer(server.url("/images/elsewhere.png"))));
  answer("Bad Json", TestReply::with(200, "application/json", "{\"query\": "));
  answer_image("Picture Missing", server.url("/images/missing.png"));
  answer("Lookup Hangs", TestReply::with(200, "application/json", "{}", std::chrono::minutes(2)));
  source.lookup_timeout = std::chrono::milliseconds(400);

  struct Case {
    const char* base;
    const char* failure;  // empty: plainly no picture, without an error
  } cases[] = {
      {"Other Host", ""},
      {"Plain Http", ""},
      {"Not Png", ""},
      {"No Signature", ""},
      {"Too Big", ""},
      {"Lookup Fails", "HTTP 503"},
      {"Lookup Odd", "Item art lookup returned HTTP 203"},
      {"Bad Json", "Item art lookup answer is not JSON"},
      {"Picture Missing", "HTTP 404"},
      {"Lookup Hangs", "timed out after 0.4 s"},
      {"Not On The Wiki", ""},
  };
  for (const auto& c : cases) {
    ResultSink sink;
    ItemArtLoader loader(cache_dir(), sink.callback(), source);
    loader.load(c.base);
    ASSERT_TRUE(sink.wait_for(1)) << c.base;
    const auto result = sink.results().at(0);
    EXPECT_EQ(result.path, std::nullopt) << c.base;
    EXPECT_EQ(result.caption(), "ART NOT\nAVAILABLE") << c.base;
    EXPECT_THAT(result.failure, ::testing::StartsWith(c.failure)) << c.base;
    EXPECT_TRUE(loader.wait_until_idle(GENEROUS));
    EXPECT_THAT(cached_files(), IsEmpty()) << c.base;
  }
  // Nothing was downloaded from a host that is not allowed or over plain HTTP.
  EXPECT_EQ(server.request_count("/images/elsewhere.png"), 0u);
  // The over-long picture was requested once and not kept.
  EXPECT_EQ(server.request_count("/images/big.png"), 1u);
}

TEST_F(ItemArtLoaderTest, OnlyTheLatestRequestIsCurrent) {
  Gate ruby_lookup;
  serve_picture("Ruby Ring", "ruby.png", png_bytes(300));
  serve_picture("Sapphire Ring", "sapphire.png", png_bytes(400));
  // Hold Ruby Ring's lookup until Sapphire Ring's result is in.
  server.on_get("/w/api.php", [&, sapphire = lookup_query("Sapphire Ring")](const TestRequest& r) {
    if (r.query() != sapphire) ruby_lookup.wait();
    return TestReply::with(200, "application/json",
                           image_answer(server.url(r.query() == sapphire ? "/images/sapphire.png"
                                                                         : "/images/ruby.png")));
  });

  ResultSink sink;
  ItemArtLoader loader(cache_dir(), sink.callback(), source);
  const auto ruby = loader.load("Ruby Ring");
  const auto sapphire = loader.load("Sapphire Ring");
  EXPECT_LT(ruby, sapphire);
  EXPECT_FALSE(loader.is_current(ruby));

  ASSERT_TRUE(sink.wait_for(1));
  EXPECT_EQ(sink.results().at(0).generation, sapphire);
  EXPECT_TRUE(loader.is_current(sink.results().at(0)));

  ruby_lookup.open();
  ASSERT_TRUE(sink.wait_for(2));
  const auto late = sink.results().at(1);
  EXPECT_EQ(late.generation, ruby);
  EXPECT_EQ(late.expected_base_type, "Ruby Ring");
  EXPECT_TRUE(late.path) << late.failure;  // fetched and cached, but no longer to be shown
  EXPECT_FALSE(loader.is_current(late));
  EXPECT_TRUE(loader.is_current(sapphire));

  // Clearing the slot makes the last request stale too.
  loader.clear();
  EXPECT_FALSE(loader.is_current(sapphire));
  EXPECT_TRUE(loader.wait_until_idle(GENEROUS));
}

TEST_F(ItemArtLoaderTest, NoCallbackAfterTheLoaderIsGone) {
  Gate lookup;
  server.on_get("/w/api.php", [&](const TestRequest&) {
    lookup.wait();
    return TestReply::with(200, "application/json", "{}");
  });
  ResultSink sink;
  // The worker holds the callback to its end, so the token expires when the worker is done.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> worker_alive = token;
  {
    ItemArtLoader loader(
        cache_dir(), [&sink, token](ItemArtResult result) { sink.callback()(std::move(result)); },
        source);
    token.reset();
    loader.load("Sapphire Ring");
    EXPECT_EQ(loader.running(), 1u);
  }
  lookup.open();
  const auto give_up = std::chrono::steady_clock::now() + GENEROUS;
  while (!worker_alive.expired() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(worker_alive.expired());
  EXPECT_THAT(sink.results(), IsEmpty());
  EXPECT_EQ(server.request_count("/w/api.php"), 1u);
}

}  // namespace
}  // namespace halvorn
