#pragma once
// SHA-256 of a byte string as 64 lowercase hex digits. The system's own implementation does
// the work: OpenSSL's libcrypto (sha256_posix.cpp) or Windows' CNG, bcrypt.dll
// (sha256_win32.cpp), so the Windows program ships no OpenSSL. Throws std::runtime_error when
// the system has no SHA-256.

#include <string>
#include <string_view>

namespace halvorn {

std::string sha256_hex(std::string_view bytes);

// The hex digits of a digest (shared by both implementations).
std::string hex_digits(const unsigned char* digest, std::size_t size);

}  // namespace halvorn
