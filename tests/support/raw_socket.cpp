/*
 * Plain loopback TCP sockets for tests. The static makers and accept pass a new descriptor to the
 * private constructor, which checks it and sets timeouts. Calls wrapped in socket_call turn a
 * negative result into an exception, while try_send reports failure as false.
 */
#include "support/raw_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "platform/sockets.h"
#include "support/temp_folder.h"

namespace orvi {
namespace {

template <class Number>
Number socket_call(const char* name, Number result) {
  // errno is read straight after the wrapped call, before anything else can overwrite it.
  if (result < 0) throw std::system_error(errno, std::generic_category(), name);
  return result;
}

sockaddr_in loopback_address(std::uint16_t port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

}  // namespace

// The check runs while descriptor_ is initialised, so a negative descriptor throws before any
// option is set. A failed accept also ends here, under the name "open".
RawSocket::RawSocket(int descriptor) : descriptor_(socket_call("open", descriptor)) {
  const timeval patience{.tv_sec = 30};
  // An expired wait makes the socket call return -1, which socket_call turns into an exception
  // instead of a hanging test.
  for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO}) {
    ::setsockopt(descriptor, SOL_SOCKET, option, &patience, sizeof patience);
  }
}

RawSocket RawSocket::connect(std::uint16_t port) {
  RawSocket socket(open_private_socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address = loopback_address(port);
  socket_call("connect", ::connect(socket.descriptor_.get(), reinterpret_cast<sockaddr*>(&address),
                                   sizeof address));
  return socket;
}

RawSocket RawSocket::listen() {
  RawSocket socket(open_private_socket(AF_INET, SOCK_STREAM, 0));
  // Port 0 lets the kernel choose, and port() reads the choice back.
  sockaddr_in address = loopback_address(0);
  socket_call("bind", ::bind(socket.descriptor_.get(), reinterpret_cast<sockaddr*>(&address),
                             sizeof address));
  socket_call("listen", ::listen(socket.descriptor_.get(), SOMAXCONN));
  return socket;
}

RawSocket RawSocket::accept() const {
  return RawSocket(accept_private_socket(descriptor_.get()));
}

std::uint16_t RawSocket::port() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  ::getsockname(descriptor_.get(), reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

void RawSocket::send(std::string_view bytes) const {
  while (!bytes.empty()) {
    // The kernel may take only part: if 4 of 10 bytes go, the loop sends the remaining 6.
    // MSG_NOSIGNAL gives an error on a closed connection where SIGPIPE would kill the process.
    bytes.remove_prefix(
        socket_call("send", ::send(descriptor_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL)));
  }
}

bool RawSocket::try_send(std::string_view bytes) const {
  const auto sent = ::send(descriptor_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
  return sent == static_cast<ssize_t>(bytes.size());
}

void RawSocket::finish_sending() const {
  ::shutdown(descriptor_.get(), SHUT_WR);
}

std::string RawSocket::read_through(std::string_view mark) const {
  std::string text;
  char next = 0;
  // Reading single bytes leaves whatever follows the mark for the next read. If the stream ends
  // first, the text comes back without the mark.
  while (!text.ends_with(mark) && socket_call("read", ::read(descriptor_.get(), &next, 1)) == 1) {
    text += next;
  }
  return text;
}

std::string RawSocket::read_to_end() const {
  std::string text;
  std::array<char, 4096> piece{};
  const auto read = [&] { return ::read(descriptor_.get(), piece.data(), piece.size()); };
  while (const auto size = socket_call("read", retry_interrupted(read))) {
    text.append(piece.data(), size);
  }
  return text;
}

int count_inheritable_sockets() {
  int count = 0;
  for (const std::string& name : list_folder("/proc/self/fd")) {
    const int descriptor = std::stoi(name);
    // Stays 0 when getsockopt fails, as it does for files and pipes, so they are not counted.
    int protocol = 0;
    socklen_t size = sizeof protocol;
    ::getsockopt(descriptor, SOL_SOCKET, SO_PROTOCOL, &protocol, &size);
    // F_GETFD gives 0 when close-on-exec is clear, 1 when it is set and -1 for a closed
    // descriptor.
    if (protocol == IPPROTO_TCP && ::fcntl(descriptor, F_GETFD) == 0) ++count;
  }
  return count;
}

}  // namespace orvi
