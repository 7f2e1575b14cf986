#include "sandbox/art_server/sandbox_art_server.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <nlohmann/json.hpp>

namespace halvorn {
namespace {

// The bases the practice wiki has pictures for.
constexpr const char* DRAWN_BASES[] = {
    "Sapphire Ring",  "Ruby Ring",    "Topaz Ring",   "Amethyst Ring", "Emerald Ring",
    "Prismatic Ring", "Gold Ring",    "Iron Ring",    "Pearl Ring",    "Gold Amulet",
    "Lapis Amulet",   "Jade Amulet",  "Amber Amulet", "Utility Belt",  "Ornate Belt",
    "Heavy Belt",     "Leather Belt", "Plate Belt"};

constexpr const char* TITLE_START = "File:";
constexpr const char* TITLE_END = " inventory icon.png";

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
  void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

void add_extension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  if (X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value)) {
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
  }
}

// A certificate for `key`, signed by the issuer (itself when none), valid for a day either side.
Certificate make_certificate(EVP_PKEY* key, const char* common_name, X509* issuer,
                             EVP_PKEY* issuer_key, long serial) {
  Certificate certificate(X509_new());
  X509* cert = certificate.get();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -24L * 3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24L * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
  X509* signer = issuer ? issuer : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(signer));
  add_extension(cert, signer, NID_subject_key_identifier, "hash");
  if (!issuer) {
    add_extension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    add_extension(cert, signer, NID_authority_key_identifier, "keyid:always");
    add_extension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
    add_extension(cert, signer, NID_ext_key_usage, "serverAuth");
    add_extension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  X509_sign(cert, issuer_key ? issuer_key : key, EVP_sha256());
  return certificate;
}

std::string slug(const std::string& base) {
  std::string text;
  for (char c : base)
    text += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

struct SandboxArtServer::Server {
  Key authority_key{EVP_EC_gen("P-256")};
  Certificate authority;
  Key server_key{EVP_EC_gen("P-256")};
  Certificate certificate;
  std::unique_ptr<httplib::SSLServer> https;
};

SandboxArtServer::SandboxArtServer(const std::filesystem::path& folder) {
  for (const char* base : DRAWN_BASES) pictures_[base] = draw_base_picture(base);
  server_ = std::make_unique<Server>();
  Server& s = *server_;
  if (!s.authority_key || !s.server_key) return;
  s.authority = make_certificate(s.authority_key.get(), "Halvorn practice wiki authority", nullptr,
                                 nullptr, 1);
  s.certificate = make_certificate(s.server_key.get(), "localhost", s.authority.get(),
                                   s.authority_key.get(), 2);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  ca_file_ = folder / "practice-wiki-authority.pem";
  FILE* out = std::fopen(ca_file_.c_str(), "wb");
  if (!out) return;
  const bool written = PEM_write_X509(out, s.authority.get()) == 1;
  std::fclose(out);
  if (!written) return;

  s.https = std::make_unique<httplib::SSLServer>(s.certificate.get(), s.server_key.get());
  if (!s.https->is_valid()) return;
  s.https->Get("/w/api.php", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string title = request.get_param_value("titles");
    nlohmann::json page = {{"title", title}};
    const std::string start = TITLE_START;
    const std::string end = TITLE_END;
    if (title.rfind(start, 0) == 0 && title.size() > start.size() + end.size() &&
        title.compare(title.size() - end.size(), end.size(), end) == 0) {
      const std::string base = title.substr(start.size(), title.size() - start.size() - end.size());
      if (auto found = pictures_.find(base); found != pictures_.end() && !found->second.empty()) {
        page["imageinfo"] =
            nlohmann::json::array({{{"url", "https://127.0.0.1:" + std::to_string(port_) +
                                                "/images/" + slug(base) + ".png"}}});
      }
    }
    const nlohmann::json answer = {{"query", {{"pages", {{"-1", page}}}}}};
    response.set_content(answer.dump(), "application/json");
  });
  s.https->Get(R"(/images/([a-z0-9-]+)\.png)",
               [this](const httplib::Request& request, httplib::Response& response) {
                 for (const auto& [base, png] : pictures_) {
                   if (slug(base) == request.matches[1].str() && !png.empty()) {
                     response.set_content(png, "image/png");
                     return;
                   }
                 }
                 response.status = 404;
               });
  const int port = s.https->bind_to_any_port("127.0.0.1");
  if (port <= 0) return;
  port_ = port;
  thread_ = std::thread([this] { server_->https->listen_after_bind(); });
}

SandboxArtServer::~SandboxArtServer() {
  if (server_ && server_->https) server_->https->stop();
  if (thread_.joinable()) thread_.join();
}

ItemArtSource SandboxArtServer::source() const {
  ItemArtSource source;
  source.wiki_api = "https://127.0.0.1:" + std::to_string(port_) + "/w/api.php";
  source.allowed_image_hosts = {"127.0.0.1"};
  source.ca_file = ca_file_.string();
  return source;
}

}  // namespace halvorn
