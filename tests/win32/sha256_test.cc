// SHA-256 through Windows CNG (common/sha256_win32.cpp): the same table as the Linux build's
// test of the OpenSSL implementation.
#include "../common/sha256_test.cpp"
