#include "support_https/test_certificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "support/process_tag.h"

namespace halvorn {

namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

std::unique_ptr<EVP_PKEY, KeyDeleter> make_key() {
  // P-256 keys are made in a moment, unlike RSA ones.
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key generation");
  return key;
}

void add_extension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  check(extension != nullptr, "extension");
  X509_add_ext(cert, extension, -1);
  X509_EXTENSION_free(extension);
}

// A certificate for `common_name`, valid from a day ago to a day ahead, signed by the issuer's
// key (or by its own key when there is no issuer).
TestKeyPair make_certificate(const char* common_name, long serial, const TestKeyPair* issuer,
                             const char* subject_alt_names) {
  TestKeyPair pair;
  pair.key = make_key();
  pair.certificate.reset(X509_new());
  X509* cert = pair.certificate.get();
  check(cert != nullptr, "allocation");
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -24L * 3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24L * 3600);
  X509_set_pubkey(cert, pair.key.get());
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Halvorn tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
  X509* issuer_cert = issuer != nullptr ? issuer->certificate.get() : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(issuer_cert));
  add_extension(cert, issuer_cert, NID_subject_key_identifier, "hash");
  if (issuer == nullptr) {
    add_extension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    add_extension(cert, issuer_cert, NID_authority_key_identifier, "keyid:always");
    add_extension(cert, issuer_cert, NID_basic_constraints, "critical,CA:FALSE");
    add_extension(cert, issuer_cert, NID_key_usage, "critical,digitalSignature");
    add_extension(cert, issuer_cert, NID_ext_key_usage, "serverAuth");
    add_extension(cert, issuer_cert, NID_subject_alt_name, subject_alt_names);
  }
  EVP_PKEY* signer = issuer != nullptr ? issuer->key.get() : pair.key.get();
  check(X509_sign(cert, signer, EVP_sha256()) > 0, "signing");
  return pair;
}

}  // namespace

TestCertificates::TestCertificates() {
  authority_ = make_certificate("Halvorn test authority", 1, nullptr, nullptr);
  localhost_ = make_certificate("localhost", 2, &authority_, "DNS:localhost,IP:127.0.0.1");
  const std::string other = std::string("DNS:") + OTHER_SERVER_NAME;
  other_name_ = make_certificate(OTHER_SERVER_NAME, 3, &authority_, other.c_str());

  ca_file_ =
      std::filesystem::temp_directory_path() / ("halvorn-test-ca-" + test_process_tag() + ".pem");
  std::FILE* file = std::fopen(ca_file_.string().c_str(), "wb");
  check(file != nullptr, "CA file");
  const bool written = PEM_write_X509(file, authority_.certificate.get()) == 1;
  std::fclose(file);
  check(written, "CA file");
}

TestCertificates::~TestCertificates() {
  std::error_code error;
  std::filesystem::remove(ca_file_, error);
}

const TestCertificates& TestCertificates::shared() {
  static const TestCertificates certificates;
  return certificates;
}

}  // namespace halvorn
