#include "common/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace halvorn {
namespace {

// The standard's test vectors, and a string longer than one 64-byte block.
TEST(Sha256, GivesTheKnownDigests) {
  struct Case {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const Case& c : cases) EXPECT_EQ(sha256_hex(c.input), c.digest) << c.input.size();
}

}  // namespace
}  // namespace halvorn
