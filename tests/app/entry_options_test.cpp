#include "app/app_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorn {
namespace {

TEST(EntryOptions, TakesThePageToOpenOnAndIgnoresTheRest) {
  struct Case {
    std::vector<std::string> args;
    const char* start_page;
  } cases[] = {
      {{"halvorn"}, ""},
      {{"halvorn", "--page", "Settings"}, "Settings"},
      {{"halvorn", "--page", "Help & Tutorial"}, "Help & Tutorial"},
      {{"halvorn", "--page"}, ""},
      {{"halvorn", "stray", "--page", "Craft Studio", "more"}, "Craft Studio"},
      {{"halvorn", "--pages", "Settings"}, ""},
  };
  for (Case& c : cases) {
    std::vector<char*> argv;
    for (std::string& arg : c.args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    EXPECT_EQ(entry_options(static_cast<int>(c.args.size()), argv.data()).start_page, c.start_page)
        << c.args.size();
  }
}

}  // namespace
}  // namespace halvorn
