#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/linux/descriptor.h"

namespace orvi {

/// A loopback TCP socket, for saying what no HTTP library would. Whatever fails, or waits for more
/// than a generous time, ends the test.
class RawSocket {
 public:
  [[nodiscard]] static RawSocket connect(std::uint16_t port);

  /// On a free port. Clients can connect, and hear nothing until they are accepted.
  [[nodiscard]] static RawSocket listen();

  [[nodiscard]] RawSocket accept() const;
  [[nodiscard]] std::uint16_t port() const;

  void send(std::string_view bytes) const;

  /// False once the other side has closed: a send after its close fails at the latest.
  [[nodiscard]] bool try_send(std::string_view bytes) const;
  void finish_sending() const;

  /// Everything up to and including the first `mark`.
  std::string read_through(std::string_view mark) const;

  /// Everything until the other side closes.
  std::string read_to_end() const;

 private:
  explicit RawSocket(int descriptor);

  Descriptor descriptor_;
};

/// How many TCP sockets of this process a child would inherit.
[[nodiscard]] int count_inheritable_sockets();

}  // namespace orvi
