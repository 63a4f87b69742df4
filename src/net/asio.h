#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <cerrno>
#include <memory>

#include "platform/sockets.h"

// What the sources of this folder that stand on Boost share. It compiles slowly: include it in no
// header.

namespace orvi {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

/// Opens a socket or an acceptor so that no child inherits it.
template <class Socket>
[[nodiscard]] ErrorCode open_privately(Socket& socket, const Tcp& tcp) {
  const int descriptor = open_private_socket(tcp.family(), tcp.type(), tcp.protocol());
  if (descriptor < 0) return {errno, boost::system::system_category()};
  ErrorCode error;
  return socket.assign(tcp, descriptor, error);
}

/// Has small messages leave at once. A socket that refuses is merely slower.
inline void send_without_delay(Tcp::socket& socket) {
  ErrorCode ignored;
  ignored = socket.set_option(Tcp::no_delay(true), ignored);
}

/// For a thread that may outlive the loop: the job is then dropped.
template <class Job>
void post_if_alive(const std::weak_ptr<asio::io_context>& loop, Job job) {
  if (const auto alive = loop.lock()) asio::post(*alive, std::move(job));
}

}  // namespace orvi
