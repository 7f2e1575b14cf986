// The practice mode's loopback picture wiki, through the program's own item-art fetcher.
#include <gtest/gtest.h>

#include <fstream>

#include "item_art/item_art.h"
#include "sandbox/art_server/sandbox_art_server.h"
#include "support/temp_folder.h"

namespace halvorn {
namespace {

TEST(SandboxArtServer, ServesItsDrawnBasesAndNothingElse) {
  TempFolder folder;
  SandboxArtServer server(folder.path() / "wiki");
  ASSERT_TRUE(server.started());
  const auto cache = folder.path() / "cache";

  const auto ring = fetch_item_art("Sapphire Ring", cache, server.source());
  ASSERT_TRUE(ring.has_value());
  std::ifstream in(*ring, std::ios::binary);
  std::string signature(8, '\0');
  in.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
  EXPECT_GT(std::filesystem::file_size(*ring), 1000u);

  EXPECT_TRUE(fetch_item_art("Utility Belt", cache, server.source()).has_value());
  EXPECT_FALSE(fetch_item_art("Expert Hunter Cap", cache, server.source()).has_value());
}

TEST(SandboxArtServer, ItsAuthorityIsTrustedOnlyWhereItIsNamed) {
  TempFolder folder;
  SandboxArtServer server(folder.path() / "wiki");
  ASSERT_TRUE(server.started());
  ItemArtSource source = server.source();
  source.ca_file.clear();  // the system's roots do not know the practice wiki
  EXPECT_THROW(fetch_item_art("Sapphire Ring", folder.path() / "cache", source), std::exception);
}

}  // namespace
}  // namespace halvorn
