#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "exchange/exchange_cache.h"

namespace halvorn {
namespace {

ExchangeJson big_document(const std::string& tag) {
  ExchangeJson lines = ExchangeJson::array();
  for (int i = 0; i < 3000; ++i) lines.push_back({{"id", tag + std::to_string(i)}, {"v", i}});
  return {{"key", tag}, {"league", "Ünïcode league"}, {"payload", {{"lines", lines}}}};
}

TEST(LiveExchangeClientCache, WritesCompactUtf8WithMembersInOrder) {
  TempFolder folder;
  const auto file = folder.path() / "cache" / "deeper" / "exchange-live.json";
  ExchangeJson document = ExchangeJson::object();
  document["key"] = "Runes of Aldur|Currency";
  document["league"] = "Rünes";
  document["fetched_at"] = 1.5;
  write_exchange_cache(file, document);
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"key\":\"Runes of Aldur|Currency\",\"league\":\"Rünes\",\"fetched_at\":1.5}");
  EXPECT_EQ(read_exchange_cache(file), document);
  // Only the cache file is left in the folder: the temporary file was renamed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(LiveExchangeClientCache, AReaderMeetsOneWholeDocumentWhileWritesOverlap) {
  TempFolder folder;
  const auto file = folder.path() / "exchange-live.json";
  const ExchangeJson a = big_document("a"), b = big_document("b");
  write_exchange_cache(file, a);
  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, broken{0};
  std::thread reader([&] {
    while (!done) {
      auto read = read_exchange_cache(file);
      ++reads;
      if (!read || (*read != a && *read != b)) ++broken;
    }
  });
  std::vector<std::thread> writers;
  for (const ExchangeJson* document : {&a, &b}) {
    writers.emplace_back([&, document] {
      for (int i = 0; i < 30; ++i) write_exchange_cache(file, *document);
    });
  }
  for (auto& writer : writers) writer.join();
  done = true;
  reader.join();
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(broken.load(), 0);
}

TEST(LiveExchangeClientCache, AnUnwritableFileIsAnErrorAndKeepsTheOldDocument) {
  TempFolder folder;
  const auto file = folder.path() / "exchange-live.json";
  write_exchange_cache(file, {{"key", "old"}});
  std::filesystem::create_directories(folder.path() / "blocked");
  // A folder where the file should be cannot be replaced by a rename.
  EXPECT_THROW(write_exchange_cache(folder.path() / "blocked", {{"key", "new"}}),
               std::runtime_error);
  EXPECT_EQ(read_exchange_cache(file), ExchangeJson({{"key", "old"}}));
  EXPECT_FALSE(read_exchange_cache(folder.path() / "blocked"));
}

}  // namespace
}  // namespace halvorn
