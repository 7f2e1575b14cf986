// A save of the settings file that cannot finish, made to fail by a file-size limit so that the
// temporary file's content cannot be written, as on a full disk.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>

#include "settings/settings_file.h"
#include "support/temp_folder.h"
#include "support/file_bytes.h"

namespace halvorn {
namespace {

// Files written while it lives cannot grow past `bytes`; a write past it fails (EFBIG) instead
// of the process being stopped by SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST(SettingsFile, ASaveThatCannotFinishLeavesTheOldFileAsItWas) {
  TempFolder folder;
  const auto file = folder.path() / "settings.json";
  const std::string old_text = settings_text(SettingsValues{});
  std::ofstream(file, std::ios::binary) << old_text;
  {
    FileSizeLimit limit(16);
    EXPECT_FALSE(replace_file_atomically(file, "{\"half\": \"a text longer than the limit\"}"));
  }
  EXPECT_EQ(read_file_bytes(file), old_text);
  // Nothing but the file: the incomplete temporary file is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);

  // The next save, once it can write, goes through.
  EXPECT_TRUE(replace_file_atomically(file, "{}"));
  EXPECT_EQ(read_file_bytes(file), "{}");
}

}  // namespace
}  // namespace halvorn
