#include <openssl/evp.h>

#include <stdexcept>

#include "common/sha256.h"

namespace halvorn {

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not available");
  }
  return hex_digits(digest, size);
}

}  // namespace halvorn
