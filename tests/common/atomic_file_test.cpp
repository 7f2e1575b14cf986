// The atomic file replacement: the old file survives a save that cannot finish, and nothing
// but our own temporary file is ever removed.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/process_tag.h"

#include "common/atomic_file.h"

namespace halvorn {
namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  AtomicFile() {
    static std::atomic<int> counter{0};
    folder_ = fs::temp_directory_path() /
              ("halvorn-atomic-" + test_process_tag() + "-" + std::to_string(counter++));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~AtomicFile() override {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  static std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  fs::path folder_;
};

TEST_F(AtomicFile, AFolderHoldingTheTemporaryNameIsLeftInPlace) {
  const fs::path file = folder_ / "settings.json";
  std::ofstream(file, std::ios::binary) << "old";
  fs::create_directory(folder_ / "settings.json.tmp");

  EXPECT_FALSE(replace_file_atomically(file, "new"));
  EXPECT_EQ(bytes(file), "old");
  EXPECT_TRUE(fs::is_directory(folder_ / "settings.json.tmp"));
}

TEST_F(AtomicFile, ATargetThatIsAFolderFailsAndLeavesNoTemporaryFile) {
  const fs::path file = folder_ / "settings.json";
  fs::create_directories(file / "inside");  // a non-empty folder cannot be renamed over

  EXPECT_FALSE(replace_file_atomically(file, "new"));
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_FALSE(fs::exists(folder_ / "settings.json.tmp"));
}

}  // namespace
}  // namespace halvorn
