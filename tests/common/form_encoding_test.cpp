#include "common/form_encoding.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(FormEncoding, EncodesLikeAnHtmlForm) {
  struct Case {
    const char* text;
    const char* encoded;
  } cases[] = {{"File:Sapphire Ring inventory icon.png", "File%3ASapphire+Ring+inventory+icon.png"},
               {"*", "%2A"},
               {"a-b_c.d~e", "a-b_c.d~e"},
               {"50% & more=", "50%25+%26+more%3D"},
               {"Straße", "Stra%C3%9Fe"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(form_encode_component(c.text), c.encoded) << c.text;
  EXPECT_EQ(form_encode({{"action", "query"}, {"origin", "*"}, {"a b", "c&d"}}),
            "action=query&origin=%2A&a+b=c%26d");
  EXPECT_EQ(form_encode({}), "");
}

}  // namespace
}  // namespace halvorn
