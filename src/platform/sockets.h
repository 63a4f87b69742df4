#pragma once

// Sockets that no child process inherits. The network libraries open theirs without that mark,
// and adding it afterwards would race with a child being started on another thread.
//
// Each function gives a descriptor that the caller owns, or -1 with `errno` set.

namespace orvi {

[[nodiscard]] int open_private_socket(int family, int type, int protocol);

[[nodiscard]] int accept_private_socket(int listener);

}  // namespace orvi
