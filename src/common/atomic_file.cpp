#include "common/atomic_file.h"

#include <system_error>

#include "common/durable_file.h"

namespace halvorn {

namespace fs = std::filesystem;

bool replace_file_atomically(const fs::path& file, std::string_view text) {
  fs::path temporary = file;
  temporary += ".tmp";
  std::error_code error;
  const DurableWrite written = write_file_durably(temporary, text);
  if (written != DurableWrite::written) {
    // Only a partial file of our own is removed, never whatever blocked the name.
    if (written == DurableWrite::failed) fs::remove(temporary, error);
    return false;
  }
  if (!rename_replacing(temporary, file)) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace halvorn
