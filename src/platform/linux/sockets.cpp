/*
 * Asks for close-on-exec in the very call that creates each descriptor, leaving no moment without
 * it.
 */
#include "platform/sockets.h"

#include <sys/socket.h>

namespace orvi {

int open_private_socket(int family, int type, int protocol) {
  return ::socket(family, type | SOCK_CLOEXEC, protocol);
}

int accept_private_socket(int listener) {
  // An accepted socket does not take this flag over from its listener.
  return ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace orvi
