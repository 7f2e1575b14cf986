#include "common/text.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(CommonText, FoldsWithFullCaseFolding) {
  EXPECT_EQ(fold("Path Of EXILE"), "path of exile");
  EXPECT_EQ(fold("Straße"), "strasse");
  EXPECT_EQ(fold("ÉCLAIR"), "éclair");
  EXPECT_EQ(fold("\xff\xfe" "AB"), "\xff\xfe" "ab");  // invalid UTF-8 never fails
}

TEST(CommonText, SplitsAtEveryLineBreak) {
  auto lines = split_lines("a\r\nb\rc\nd\u2028e\x0b" "f\n");
  std::vector<std::string_view> expected{"a", "b", "c", "d", "e", "f"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(split_lines("").empty());
  EXPECT_EQ(split_lines("\n\n").size(), 2u);
}

TEST(CommonText, TrimsUnicodeWhitespace) {
  EXPECT_EQ(trim("  \t x y \r"), "x y");
  EXPECT_EQ(trim("\u00a0value\u3000"), "value");
  EXPECT_EQ(trim("   "), "");
}

TEST(CommonText, FormatsNumbers) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{38.0, "38"}, {0.5, "0.5"}, {1e-5, "1e-05"}, {123456789.0, "1.23457e+08"}, {-6, "-6"}};
  for (const auto& c : cases) EXPECT_EQ(format_g(c.value), c.text) << c.value;
  EXPECT_EQ(with_thousands(2081), "2,081");
  EXPECT_EQ(with_thousands(999), "999");
  EXPECT_EQ(with_thousands(-1234567), "-1,234,567");
  EXPECT_EQ(with_thousands(0), "0");
}

}  // namespace
}  // namespace halvorn
