#include <windows.h>
// bcrypt.h needs the types of windows.h.
#include <bcrypt.h>

#include <limits>
#include <stdexcept>

#include "common/sha256.h"

namespace halvorn {

namespace {

[[noreturn]] void unavailable() { throw std::runtime_error("SHA-256 is not available"); }

}  // namespace

std::string sha256_hex(std::string_view bytes) {
  // The classic sequence (provider, hash object, data, finish) rather than BCryptHash, which
  // needs Windows 10.
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(
          BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
    unavailable();
  }
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[32];
  bool ok = BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0));
  // Fed in pieces a ULONG can count, for the rare input over 4 GiB.
  std::string_view rest = bytes;
  while (ok && !rest.empty()) {
    const std::size_t piece = std::min<std::size_t>(rest.size(), std::numeric_limits<ULONG>::max());
    auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(rest.data()));
    ok = BCRYPT_SUCCESS(BCryptHashData(hash, data, static_cast<ULONG>(piece), 0));
    rest.remove_prefix(piece);
  }
  ok = ok && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, sizeof digest, 0));
  if (hash) BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!ok) unavailable();
  return hex_digits(digest, sizeof digest);
}

}  // namespace halvorn
