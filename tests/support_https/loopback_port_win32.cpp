#include <winsock2.h>

#include <stdexcept>

#include "support_https/https_test_server.h"

namespace halvorn {

int unused_loopback_port() {
  // Winsock is started by cpp-httplib in every program that includes it; one more start of our
  // own keeps this independent of that.
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("no winsock");
  const SOCKET sock = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (sock == INVALID_SOCKET) {
    WSACleanup();
    throw std::runtime_error("no socket");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof(address);
  const bool bound = ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                     ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0;
  ::closesocket(sock);
  WSACleanup();
  if (!bound) throw std::runtime_error("no free loopback port");
  return ntohs(address.sin_port);
}

}  // namespace halvorn
