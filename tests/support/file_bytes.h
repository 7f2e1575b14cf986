#pragma once
// A file's bytes, read and written whole, for tests that look at what the program wrote.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace halvorn {

// The file's bytes; empty when it cannot be read.
inline std::string read_file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace halvorn
