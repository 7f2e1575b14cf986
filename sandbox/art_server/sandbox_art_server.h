#pragma once
// The practice mode's own picture wiki: an HTTPS server on a loopback port that answers the
// item-art lookups (the wiki's API form) with pictures the program draws itself for a few ring,
// amulet and belt bases, so the practice mode shows item pictures with no network. Its
// certificate is made at start-up and trusted through the item-art source's CA file alone;
// nothing of the system's trust store changes, and the product keeps the real wiki.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "item_art/item_art.h"

namespace halvorn {

class SandboxArtServer {
 public:
  // Draws the pictures (a QGuiApplication must exist), makes the certificate in `folder` and
  // starts serving; `started()` says whether it could.
  explicit SandboxArtServer(const std::filesystem::path& folder);
  ~SandboxArtServer();
  SandboxArtServer(const SandboxArtServer&) = delete;
  SandboxArtServer& operator=(const SandboxArtServer&) = delete;

  bool started() const { return port_ > 0; }
  // Where the practice mode looks pictures up: this server, its host, its authority.
  ItemArtSource source() const;
  // The bases it has pictures for, by name.
  const std::map<std::string, std::string>& pictures() const { return pictures_; }

 private:
  struct Server;
  std::unique_ptr<Server> server_;
  std::thread thread_;
  std::map<std::string, std::string> pictures_;  // base name -> PNG bytes
  std::filesystem::path ca_file_;
  int port_ = 0;
};

// A picture of the base in the inventory's style (PNG bytes), or empty for a base it does not
// draw.
std::string draw_base_picture(const std::string& base_name);

}  // namespace halvorn
