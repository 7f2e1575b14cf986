#include "item_art/item_art.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "item_art/wiki_fixture.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ItemArtFileName, FoldsStripsCutsAndAddsTheDigest) {
  struct Case {
    std::string value;
    std::string name;
  } cases[] = {
      {"Sapphire Ring", "sapphire-ring-afc87bb016.png"},
      // Same stem, different digests: the value before folding is what is hashed.
      {"sapphire ring", "sapphire-ring-9a1c4ec67f.png"},
      {"SAPPHIRE-RING", "sapphire-ring-f36038eefb.png"},
      // Only symbols: the stem is "item".
      {"+++", "item-29f5099b93.png"},
      // Non-ASCII letters are folded first: "ß" becomes "ss"; "É" folds to "é", still a gap.
      {"Straße Ring", "strasse-ring-c21223dd3d.png"},
      {"ÉCLAIR Ring", "clair-ring-7fbeb7aea7.png"},
      // Gaps at both ends are stripped; the digest is of the value as given.
      {"  Ring  ", "ring-1c4c27b31d.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(safe_filename(c.value), c.name) << c.value;

  const std::string long_name = safe_filename(std::string(80, 'A'));
  EXPECT_EQ(long_name, std::string(72, 'a') + "-d9b1f3e2c6.png");
  // A cut can leave a "-" at the end of the stem.
  const std::string cut = safe_filename(std::string(71, 'a') + " b");
  EXPECT_EQ(cut.substr(0, 73), std::string(71, 'a') + "--");
}

class ItemArtFetch : public WikiFixture {};

TEST_F(ItemArtFetch, DownloadsOnceThenUsesTheCache) {
  serve_picture("Sapphire Ring", "sapphire.png", png_bytes(400));

  const auto first = fetch_item_art("Sapphire Ring", cache_dir(), source);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, cache_dir() / "sapphire-ring-afc87bb016.png");
  EXPECT_EQ(read_file(*first), png_bytes(400));
  EXPECT_EQ(server.request_count(), 2u);

  const auto requests = server.requests();
  EXPECT_EQ(requests[0].query(),
            "action=query&prop=imageinfo&iiprop=url&iiurlwidth=160&titles=File%3ASapphire+Ring+"
            "inventory+icon.png&format=json&origin=%2A");
  for (const auto& request : requests) {
    EXPECT_EQ(request.header("User-Agent"), "Halvorn/1.0 item-art");
  }

  // White space is normalised first, so this is the same base and the same file.
  const auto second = fetch_item_art("  Sapphire \t Ring ", cache_dir(), source);
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, *first);
  EXPECT_EQ(server.request_count(), 2u);
  EXPECT_THAT(cached_files(), ElementsAre("sapphire-ring-afc87bb016.png"));
}

TEST_F(ItemArtFetch, FetchesASmallCachedFileAgain) {
  serve_picture("Sapphire Ring", "sapphire.png", png_bytes(400));
  fs::create_directories(cache_dir());
  const fs::path target = cache_dir() / "sapphire-ring-afc87bb016.png";
  std::ofstream(target, std::ios::binary) << png_bytes(128);

  const auto path = fetch_item_art("Sapphire Ring", cache_dir(), source);
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, target);
  EXPECT_EQ(read_file(target), png_bytes(400));
  EXPECT_EQ(server.request_count("/images/sapphire.png"), 1u);
  EXPECT_THAT(cached_files(), ElementsAre("sapphire-ring-afc87bb016.png"));
}

TEST_F(ItemArtFetch, MakesNoRequestWithoutARealBaseType) {
  for (const char* base : {"", "   ", "Any base", "ANY   BASE", "unknown Base"}) {
    EXPECT_EQ(fetch_item_art(base, cache_dir(), source), std::nullopt) << base;
  }
  EXPECT_EQ(server.request_count(), 0u);
  EXPECT_THAT(cached_files(), IsEmpty());
}

TEST_F(ItemArtFetch, PrefersTheThumbnailAndFallsBackToTheFullImage) {
  answer("Ruby Ring", TestReply::with(200, "application/json",
                                      image_answer(server.url("/images/thumb.png"),
                                                   server.url("/images/full.png"))));
  answer("Gold Ring", TestReply::with(200, "application/json",
                                      image_answer("", server.url("/images/full.png"))));
  answer("Iron Ring", TestReply::with(200, "application/json",
                                      R"({"query":{"pages":{"1":{"imageinfo":[{"size":3}]}}}})"));
  answer("Jade Amulet", TestReply::with(200, "application/json", R"({"query":{"pages":[]}})"));
  EXPECT_EQ(image_url("Ruby Ring", source), server.url("/images/thumb.png"));
  EXPECT_EQ(image_url("Gold Ring", source), server.url("/images/full.png"));
  EXPECT_EQ(image_url("Iron Ring", source), "");
  EXPECT_EQ(image_url("Jade Amulet", source), "");
  EXPECT_EQ(image_url("Not On The Wiki", source), "");
}

TEST_F(ItemArtFetch, ReadJsonFailsOnStatusAndBadAnswers) {
  server.reply("/accepted", TestReply::with(202, "application/json", "{}"));
  server.reply("/error", TestReply::with(500, "application/json", "{}"));
  server.reply("/garbage", TestReply::with(200, "application/json", "{not json"));
  server.reply("/array", TestReply::with(200, "application/json", "[1,2]"));
  server.reply("/latin1", TestReply::with(200, "application/json", "{\"a\":\"\xe9\"}"));
  server.reply("/fine", TestReply::with(200, "application/json", R"({"b":1,"a":2})"));

  auto message = [&](const std::string& path) {
    try {
      read_json(server.url(path), source);
    } catch (const ItemArtError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message("/accepted"), "Item art lookup returned HTTP 202");
  EXPECT_EQ(message("/error"), "HTTP 500");
  EXPECT_THAT(message("/garbage"), ::testing::StartsWith("Item art lookup answer is not JSON"));
  EXPECT_EQ(message("/array"), "Item art lookup answer is not a JSON object");
  EXPECT_EQ(message("/latin1"), "Item art lookup answer is not UTF-8");
  const auto fine = read_json(server.url("/fine"), source);
  EXPECT_EQ(fine.begin().key(), "b");  // document order is kept
}

TEST_F(ItemArtFetch, TwoWorkersForOneBaseLeaveOneWholeFile) {
  serve_picture("Sapphire Ring", "sapphire.png", png_bytes(200'000));
  constexpr int WORKERS = 4;
  std::vector<std::optional<fs::path>> paths(WORKERS);
  std::vector<std::string> errors(WORKERS);
  std::vector<std::thread> threads;
  for (int i = 0; i < WORKERS; ++i) {
    threads.emplace_back([&, i] {
      try {
        paths[i] = fetch_item_art("Sapphire Ring", cache_dir(), source);
      } catch (const std::exception& error) {
        errors[i] = error.what();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < WORKERS; ++i) {
    EXPECT_EQ(errors[i], "");
    ASSERT_TRUE(paths[i]);
    EXPECT_EQ(*paths[i], cache_dir() / "sapphire-ring-afc87bb016.png");
  }
  // No temporary file is left behind and the picture is whole.
  EXPECT_THAT(cached_files(), ElementsAre("sapphire-ring-afc87bb016.png"));
  EXPECT_EQ(read_file(cache_dir() / "sapphire-ring-afc87bb016.png"), png_bytes(200'000));
}

TEST_F(ItemArtFetch, ReportsACacheFolderThatCannotBeMade) {
  serve_picture("Sapphire Ring", "sapphire.png", png_bytes(400));
  std::ofstream(folder.path() / "cache") << "a file where the folder should be";
  EXPECT_THROW(fetch_item_art("Sapphire Ring", cache_dir(), source), fs::filesystem_error);
  EXPECT_EQ(server.request_count(), 0u);
}

}  // namespace
}  // namespace halvorn
