/*
 * Drives the HTTP server through raw sockets, so that requests can be malformed, split, stalled or
 * abandoned at a chosen byte. Most tests use an echo handler and compare what comes back; others
 * keep the Respond object and answer later from the test's own thread. A request from a second
 * client often serves as proof that the server still runs or has already dealt with what was sent
 * before it.
 */
#include "net/http_server.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>

#include <future>
#include <thread>

#include "support/checks.h"
#include "support/raw_socket.h"

namespace orvi {
namespace {

using namespace std::chrono_literals;

// Asks the server to close after the reply, so that read_to_end returns.
constexpr std::string_view last_get = "GET /last HTTP/1.1\r\nConnection: close\r\n\r\n";

/// Answers with what it was sent, as "<method target body>".
std::unique_ptr<HttpServer> start_echo(const HttpServerOptions& options = {}) {
  return must(
      HttpServer::start(options, [](const IncomingRequest& request, const Respond& respond) {
        // The 204 is given a body as well, which the server must leave out.
        respond({.status = request.method == "OPTIONS" ? 204 : 200,
                 .body = fmt::format("<{} {} {}>", request.method, request.target, request.body)});
      }));
}

std::string reply_to(const HttpServer& server, std::string_view bytes) {
  const RawSocket client = RawSocket::connect(server.port());
  client.send(bytes);
  // Closes only the sending side; the server still has to answer what it has received and then
  // close, or the read below would not end.
  client.finish_sending();
  return client.read_to_end();
}

TEST(HttpServer, HandsOnRequestsAsSentOverOneConnection) {
  // All six requests are sent at once and answered in order. Target and form body come through
  // undecoded, and chunks are joined without their extension "x=y". HEAD states the 9 bytes of
  // "<HEAD / >" but sends none. The HTTP/1.0 request ends the connection, so "/never" gets no
  // answer.
  EXPECT_EQ(reply_to(*start_echo(),
                     "POST /a%2Fb/../c?x=%41+ HTTP/1.1\r\nContent-Length: 7\r\n"
                     "Content-Type: application/x-www-form-urlencoded\r\n\r\na=%41+b"
                     "BREW /chunks HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "2\r\nab\r\n1;x=y\r\nc\r\n0\r\n\r\n"
                     "HEAD / HTTP/1.1\r\n\r\n"
                     "OPTIONS / HTTP/1.1\r\n\r\n"
                     "GET /old HTTP/1.0\r\n\r\n"
                     "GET /never HTTP/1.1\r\n\r\n"),
            "HTTP/1.1 200 OK\r\nContent-Length: 33\r\n\r\n<POST /a%2Fb/../c?x=%41+ a=%41+b>"
            "HTTP/1.1 200 OK\r\nContent-Length: 18\r\n\r\n<BREW /chunks abc>"
            "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n"
            "HTTP/1.1 204 No Content\r\n\r\n"
            "HTTP/1.0 200 OK\r\nContent-Length: 11\r\n\r\n<GET /old >");
}

TEST(HttpServer, TellsAClientThatExpectsItToContinue) {
  const auto server = start_echo({.body_limit = 2});
  const RawSocket client = RawSocket::connect(server->port());
  client.send("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n");
  EXPECT_EQ(client.read_through("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  client.send("ok");
  EXPECT_THAT(client.read_through(">"), EndsWith("<POST / ok>"));

  // Three bytes exceed the limit of two, so the refusal replaces the invitation to continue, and
  // the connection is closed.
  client.send("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n");
  EXPECT_THAT(client.read_to_end(), StartsWith("HTTP/1.1 413"));
}

TEST(HttpServer, RefusesWhatItCannotTakeAndServesOn) {
  const std::string post = "POST / HTTP/1.1\r\n";
  const std::string chunked = post + "Transfer-Encoding: chunked\r\n\r\n";
  const std::string long_text(100'000, 'x');
  // Far more than the sockets can buffer, so the refusal comes while the client is sending.
  const std::string flood(40'000'000, 'x');
  // A body whose end could be read in two ways is refused: differing lengths, or a length next to
  // chunks. So are transfer codings other than plain chunked, bodies that end early, and headers,
  // folded lines or trailers that grow too long. A body over the limit gets 413, whether its size
  // is declared up front or in a chunk.
  const std::vector<std::pair<std::string, int>> cases = {
      {"\x16\x03\x01 not HTTP\r\n\r\n", 400},
      {post + "Content-Length: -1\r\n\r\n", 400},
      {post + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
      {post + "Content-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
      {post + "Content-Length: 9\r\n\r\ncut", 400},
      {post + "A: " + long_text + "\r\n\r\n", 400},
      {post + "A: b\r\n " + long_text.substr(0, 9'000) + "\r\n\r\n", 400},
      {chunked + "3\r\ncut\r\n", 400},
      {chunked + "zz\r\n", 400},
      {chunked + "0\r\nA: " + long_text + "\r\n\r\n", 400},
      {post + "Transfer-Encoding: gzip\r\n\r\nabc", 400},
      {post + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 400},
      {post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\n0\r\n\r\n", 400},
      {post + "Content-Length: 40000000\r\n\r\n" + flood, 413},
      {chunked + fmt::format("{:x}\r\n", flood.size()) + flood, 413},
  };
  // One server takes all the cases, so each refusal must leave it able to serve the next client.
  const auto server = start_echo();
  for (const auto& [bytes, status] : cases) {
    const std::string reply = reply_to(*server, bytes);
    EXPECT_THAT(reply, StartsWith(fmt::format("HTTP/1.1 {}", status))) << bytes.substr(0, 90);
    // The echo would contain "<POST" if the handler had been called.
    EXPECT_THAT(reply, Not(HasSubstr("<POST")));
  }
  // The default limit of 10 MiB, 10,485,760 bytes, is itself still allowed.
  constexpr std::size_t limit = 10 * 1024 * 1024;
  const std::string largest = fmt::format("{}Content-Length: {}\r\n\r\n", post, limit);
  EXPECT_TRUE(reply_to(*server, largest + flood.substr(0, limit)).starts_with("HTTP/1.1 200"));
}

TEST(HttpServer, AClientThatStallsHoldsUpNobody) {
  // With an hour to go, the time-out cannot be what lets the second client through.
  const auto server = start_echo({.stall_timeout = 1h});
  const RawSocket stalled = RawSocket::connect(server->port());
  stalled.send("POST /slow HTTP/1.1\r\nContent-Length: 2\r\n\r\no");
  EXPECT_THAT(reply_to(*server, last_get), EndsWith("<GET /last >"));
  stalled.send("k");
  EXPECT_THAT(stalled.read_through(">"), EndsWith("<POST /slow ok>"));
}

TEST(HttpServer, DropsAClientThatStallsButNotOneThatWaitsForItsReply) {
  // Carries the Respond object out of the handler, which returns without having answered.
  std::promise<Respond> handed_on;
  const auto server = must(HttpServer::start(
      {.stall_timeout = 500ms},
      [&](const IncomingRequest& /*request*/, Respond respond) { handed_on.set_value(respond); }));
  const RawSocket waiting = RawSocket::connect(server->port());
  waiting.send(last_get);
  const Respond respond = handed_on.get_future().get();

  const RawSocket stalled = RawSocket::connect(server->port());
  stalled.send("GET / HT");
  // The stalled client is closed without a reply. The waiting one sent its request earlier, so it
  // has outlasted the 500 ms by now and must still get its answer.
  EXPECT_EQ(stalled.read_to_end(), "");

  respond({.body = "late"});
  EXPECT_THAT(waiting.read_to_end(), EndsWith("late"));
}

TEST(HttpServer, TheTimeOutIsForTheWholeRequest) {
  const auto server = start_echo({.stall_timeout = 500ms});
  const RawSocket trickling = RawSocket::connect(server->port());
  // At 50 ms a byte, the 1000 bytes would take 50 seconds. The loop ends when sending fails
  // because the server has closed, and gives up after 200 bytes, about 10 seconds.
  trickling.send("POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\n");
  // Each byte comes well within the time-out, but the request as a whole takes far longer.
  for (int sent = 0; trickling.try_send("x"); ++sent) {
    ASSERT_LT(sent, 200) << "A client that trickles keeps its place";
    std::this_thread::sleep_for(50ms);
  }
}

TEST(HttpServer, ADeclaredLengthTakesNoMemoryBeforeTheBodyComes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizer's allocator keeps no account that the C library can give";
#endif
  // Adds blocks inside the heap to those mapped separately, since the C library maps large
  // allocations on their own and the first figure alone would miss them.
  const auto in_use = [] {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
  };
  // Twenty clients declare 10 MiB each and send one byte. Reserving the declared sizes would take
  // 200 MiB; the test allows a tenth, about 1 MiB per client.
  constexpr std::size_t heads = 20;
  constexpr std::size_t declared = std::size_t{10} * 1024 * 1024;
  const auto server = start_echo();
  const std::size_t before = in_use();
  std::vector<RawSocket> clients;
  for (std::size_t i = 0; i < heads; ++i) {
    clients.push_back(RawSocket::connect(server->port()));
    clients.back().send(fmt::format("POST / HTTP/1.1\r\nContent-Length: {}\r\n\r\nx", declared));
  }
  EXPECT_THAT(reply_to(*server, last_get), EndsWith("<GET /last >"));  // The heads are read by now.
  EXPECT_LT(in_use(), before + heads * declared / 10);
}

TEST(HttpServer, ItsEndClosesConnectionsAndFreesThePortAtOnce) {
  std::promise<Respond> handed_on;
  auto server = must(HttpServer::start({}, [&](const IncomingRequest& /*request*/,
                                               Respond respond) { handed_on.set_value(respond); }));
  const HttpServerOptions same_port{.port = server->port()};
  // The port is taken, so starting fails and the null handler is not called.
  EXPECT_EQ(error_of(HttpServer::start(same_port, nullptr)), "Address already in use");

  const RawSocket client = RawSocket::connect(server->port());
  client.send(last_get);
  const Respond respond = handed_on.get_future().get();
  // The server goes while a reply is still owed. Calling respond afterwards must do nothing, and
  // the client sees the connection close without an answer.
  server.reset();
  respond({});
  EXPECT_EQ(client.read_to_end(), "");
  // Binding the same port must succeed straight away, although a connection on it has only just
  // been closed.
  EXPECT_THAT(reply_to(*start_echo(same_port), last_get), EndsWith("<GET /last >"));
}

TEST(HttpServer, SurvivesAClientThatLeavesDuringItsReply) {
  const auto server = start_echo();
  // The temporary socket closes at the end of this statement, while up to 9,000,000 bytes of echo
  // are still to be written to it.
  RawSocket::connect(server->port())
      .send("POST / HTTP/1.1\r\nContent-Length: 9000000\r\n\r\n" + std::string(9'000'000, 'x'));
  EXPECT_THAT(reply_to(*server, last_get), EndsWith("<GET /last >"));
}

TEST(HttpServer, ClientsBeyondItsLimitWaitForAPlace) {
  std::vector<std::string> handled;
  // With a single place, the order of connecting decides who is served, although the second client
  // sends its request first.
  auto server = must(HttpServer::start({.stall_timeout = 1h, .connection_limit = 1},
                                       [&](const IncomingRequest& request, const Respond& respond) {
                                         handled.push_back(request.target);
                                         respond({});
                                       }));
  std::optional first = RawSocket::connect(server->port());
  const RawSocket second = RawSocket::connect(server->port());
  second.send(last_get);
  first->send("POST /first HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 1\r\n\r\n");
  // Having the interim reply shows that the first client holds the place.
  first->read_through("\r\n\r\n");
  first->send("x");
  // The client did not ask for this: the server ends the connection after one reply, which frees
  // the place for the next.
  EXPECT_THAT(first->read_to_end(), HasSubstr("Connection: close"));
  first.reset();

  EXPECT_THAT(second.read_to_end(), StartsWith("HTTP/1.1 200"));
  // Ends the server before the list is read, as its handler writes to that list.
  server.reset();
  EXPECT_THAT(handled, ElementsAre("/first", "/last"));
}

TEST(HttpServer, AcceptsAgainAfterRunningOutOfDescriptors) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "UBSan probes memory through a pipe, and reports sound objects when it gets none";
#endif
  const auto server = start_echo();
  // Connected before descriptors run short, so it can still be served and show that the server
  // goes on working.
  const RawSocket witness = RawSocket::connect(server->port());
  const auto round_trip = [&] {
    witness.send("GET / HTTP/1.1\r\n\r\n");
    witness.read_through(">");
  };
  round_trip();

  // Leaves room for the client's socket, but not for the server's end of it.
  rlimit usual{};
  ::getrlimit(RLIMIT_NOFILE, &usual);
  // A new descriptor gets the lowest free number, and this one is closed again at the end of the
  // line. The limit is one above the highest number allowed, so exactly this number stays usable,
  // and the client's socket takes it.
  const int lowest_free = Descriptor(::open("/dev/null", O_RDONLY)).get();
  const rlimit scarce{static_cast<rlim_t>(lowest_free) + 1, usual.rlim_max};
  ::setrlimit(RLIMIT_NOFILE, &scarce);
  // Connecting succeeds without the server's help, because the system queues the connection until
  // it is accepted.
  const RawSocket client = RawSocket::connect(server->port());
  round_trip();  // By now the server has tried to accept.
  ::setrlimit(RLIMIT_NOFILE, &usual);

  // The queued client must be picked up once descriptors are available again, without connecting
  // anew.
  client.send(last_get);
  EXPECT_THAT(client.read_to_end(), EndsWith("<GET /last >"));
}

}  // namespace
}  // namespace orvi
