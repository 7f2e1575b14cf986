#pragma once
// Certificates made at test time with OpenSSL: one test authority, a server certificate for
// localhost and 127.0.0.1 signed by it, and a second one for another name (to see a client
// refuse it). The authority's certificate is written to a temporary PEM file that clients
// trust through their CA file option; nothing of the system's trust store is touched.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>

namespace halvorn {

struct X509Deleter {
  void operator()(X509* cert) const { X509_free(cert); }
};
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

struct TestKeyPair {
  std::unique_ptr<X509, X509Deleter> certificate;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key;
};

// The host name the second server certificate is made for.
inline constexpr const char* OTHER_SERVER_NAME = "other.halvorn.invalid";

class TestCertificates {
 public:
  // Made once per test program, on first use, from any thread.
  static const TestCertificates& shared();

  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  const std::filesystem::path& ca_file() const { return ca_file_; }
  const TestKeyPair& localhost() const { return localhost_; }
  const TestKeyPair& other_name() const { return other_name_; }

 private:
  TestCertificates();

  TestKeyPair authority_;
  TestKeyPair localhost_;
  TestKeyPair other_name_;
  std::filesystem::path ca_file_;
};

}  // namespace halvorn
