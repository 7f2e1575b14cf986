#include "common/sha256.h"

namespace halvorn {

std::string hex_digits(const unsigned char* digest, std::size_t size) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out += HEX[digest[i] >> 4];
    out += HEX[digest[i] & 0x0F];
  }
  return out;
}

}  // namespace halvorn
