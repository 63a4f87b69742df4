/*
 * Checks what the HTTP client sends, what it refuses to send, how it follows redirects and how it
 * reports broken replies. HttpPeer records the requests that arrive, a RawSocket plays servers
 * that send malformed bytes, and a Python peer speaks TLS. Results have two layers:
 * send_http_request fails when the request is refused or no complete head arrives, while the body
 * of a response is a result of its own, so a status survives a body that could not be read.
 */
#include "net/http_client.h"

#include <cstdlib>
#include <future>

#include "support/checks.h"
#include "support/http_peer.h"
#include "support/python_peer.h"
#include "support/raw_socket.h"
#include "support/test_certificate.h"

namespace orvi {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// The body "moved" lets a test tell a redirect that was not followed from the reply of its target.
HttpReply redirect(int status, std::string location) {
  return {.status = status, .headers = {{"Location", std::move(location)}}, .body = "moved"};
}

/// What the client makes of a server that sends these bytes and closes.
Result<HttpResponse> response_to_bytes(std::string_view bytes) {
  // Listening starts before the thread does, so the client can connect even if accept comes later.
  // The future returned by std::async waits in its destructor, and it is destroyed before the
  // listener that its thread uses.
  const RawSocket listener = RawSocket::listen();
  const auto serving = std::async(std::launch::async, [&] {
    const RawSocket client = listener.accept();
    // Takes in the request first, because closing a socket with unread data can reset the
    // connection and lose the reply.
    client.read_through("\r\n\r\n");
    client.send(bytes);
  });
  return send_http_request({.url = fmt::format("http://127.0.0.1:{}/", listener.port())});
}

TEST(HttpClient, SendsTheRequestAsGivenAndMakesNothingUp) {
  // The length is given because the text contains a zero byte.
  const HttpPeer peer(HttpReply{.status = 404, .body = std::string("a\0\xFF", 3)});
  const std::string body(2'000'000, 'x');
  // The escape %2F stays as written, "é" and the space are encoded, and the fragment is not sent.
  // The caller's content-length of 0 must not cut off the 2,000,000 bytes of the body.
  const HttpResponse response = must(send_http_request({
      .method = "PUT",
      .url = peer.url("/a%2Fb/é?q=one two#fragment"),
      .headers = {{"X-Empty", ""}, {"X-Name", "Zoë"}, {"content-length", "0"}},
      .body = body,
  }));
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(must(response.body), std::string("a\0\xFF", 3));

  const IncomingRequest seen = peer.requests().at(0);
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.target, "/a%2Fb/%C3%A9?q=one%20two");
  // Compared inside EXPECT_TRUE, so a failure does not print two bodies of 2,000,000 bytes.
  EXPECT_TRUE(seen.body == body);
  EXPECT_EQ(find_header(seen.headers, "X-Empty"), "");
  EXPECT_EQ(find_header(seen.headers, "X-Name"), "Zoë");
  // Neither header was given, so neither may appear.
  EXPECT_FALSE(find_header(seen.headers, "Content-Type"));
  EXPECT_FALSE(find_header(seen.headers, "Expect"));
}

TEST(HttpClient, MethodsWithoutABody) {
  const HttpPeer peer(HttpReply{.body = "text"});
  EXPECT_EQ(must(must(send_http_request({.method = "HEAD", .url = peer.url()})).body), "");
  must(send_http_request({.method = "GET", .url = peer.url()}));
  must(send_http_request({.method = "POST", .url = peer.url()}));

  const auto seen = peer.requests();
  // Request 0 was the HEAD. The GET states no length, but a POST without a body says so explicitly
  // with 0.
  EXPECT_FALSE(find_header(seen.at(1).headers, "Content-Length"));
  EXPECT_EQ(find_header(seen.at(2).headers, "Content-Length"), "0");
}

TEST(HttpClient, ARequestThatCouldForgeAnotherIsNotSent) {
  const HttpPeer peer(HttpReply{});
  const std::string url = peer.url();
  // Spaces, line breaks and zero bytes would let one value spill into the next part of the
  // request. The s suffix matters: without it the text would end at the zero byte, and "GET" alone
  // would be tested.
  const std::vector<std::pair<HttpRequest, std::string>> cases = {
      {{.method = "GET / HTTP/1.1\r\nX:", .url = url}, "Invalid HTTP method"},
      {{.method = "GET /other", .url = url}, "Invalid HTTP method"},
      {{.method = "GET\0X"s, .url = url}, "Invalid HTTP method"},
      {{.url = url + "a\r\nX: 1"}, "Invalid URL: "},
      {{.url = url + "a\0b"s}, "Invalid URL: "},
      {{.url = "http://"}, "Invalid URL: "},
      {{.url = "file:///etc/passwd"}, "Only http:// and https://"},
      {{.url = url, .headers = {{"A: b\r\nC", "d"}}}, "Invalid header name"},
      {{.url = url, .headers = {{"", "d"}}}, "Invalid header name"},
      {{.url = url, .headers = {{"A", "b\nC: d"}}}, "Invalid value for the header A"},
      {{.url = url, .headers = {{"A", "b\0c"s}}}, "Invalid value for the header A"},
  };
  for (const auto& [request, error] : cases) {
    EXPECT_THAT(error_of(send_http_request(request)), StartsWith(error)) << request.url;
  }
  // No case may have reached the peer, not even in part as a request.
  EXPECT_THAT(peer.requests(), IsEmpty());
}

TEST(HttpClient, ARedirectKeepsOrDropsTheBodyAsItsStatusSays) {
  const HttpPeer peer([](const IncomingRequest& request) {
    if (!request.target.starts_with("/from/")) return HttpReply{.body = request.target};
    // "/from/" has six characters, so the rest of "/from/307" is the status to answer with. The
    // location is relative and contains a space: from there it leads to "/new%20place?x=1", which
    // the peer then echoes as the body.
    return redirect(std::stoi(request.target.substr(6)), "../new place?x=1");
  });
  // A POST becomes a GET on 301 and 302, but a PUT stays a PUT on 302. 303 turns even a DELETE
  // into a GET, and 307 and 308 keep both method and body.
  const std::vector<std::tuple<std::string, int, std::string>> cases = {
      {"POST", 301, "GET"},   {"POST", 302, "GET"},  {"PUT", 302, "PUT"},
      {"DELETE", 303, "GET"}, {"POST", 307, "POST"}, {"POST", 308, "POST"},
  };
  for (const auto& [method, status, becomes] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", method, status));
    const HttpResponse response = must(send_http_request({
        .method = method,
        .url = peer.url(fmt::format("/from/{}", status)),
        .headers = {{"Content-Type", "text/plain"}, {"Authorization", "secret"}},
        .body = "payload",
    }));
    EXPECT_EQ(must(response.body), "/new%20place?x=1");
    const IncomingRequest last = peer.requests().back();
    EXPECT_EQ(last.method, becomes);
    EXPECT_EQ(last.body, becomes == "GET" ? "" : "payload");
    // The content type goes when the body goes, while the credentials stay, as host and port are
    // unchanged.
    EXPECT_EQ(find_header(last.headers, "Content-Type").has_value(), becomes != "GET");
    EXPECT_EQ(find_header(last.headers, "Authorization"), "secret");
  }
}

TEST(HttpClient, FollowsFiveRedirectsAndOnlyToHttp) {
  const HttpPeer peer([](const IncomingRequest& request) {
    if (request.target == "/file") return redirect(302, "file:///etc/passwd");
    // Without a Location there is nothing to follow, so the 302 itself is the response.
    if (request.target == "/nowhere") return HttpReply{.status = 302};
    // The number in the path counts the redirects still to come: "/5" reaches "/0" after five, and
    // "/6" would need one too many.
    const int left = std::stoi(request.target.substr(1));
    return left == 0 ? HttpReply{} : redirect(302, fmt::format("/{}", left - 1));
  });
  const auto get = [&](const char* path) { return send_http_request({.url = peer.url(path)}); };
  EXPECT_EQ(must(get("/5")).status, 200);
  EXPECT_EQ(error_of(get("/6")), "Too many redirects");
  EXPECT_EQ(error_of(get("/file")), "Only http:// and https:// URLs are allowed");
  EXPECT_EQ(must(get("/nowhere")).status, 302);
}

TEST(HttpClient, CredentialsDoNotFollowToAnotherHostOrPort) {
  const auto script = [](const IncomingRequest& request) {
    // Redirects to whatever follows "?to="; the request that arrives there has no such part and
    // gets a plain reply.
    const auto next = split_once(request.target, "?to=").second;
    return next ? redirect(307, std::string(*next)) : HttpReply{};
  };
  const HttpPeer first(script);
  const HttpPeer second(script);
  // The first target differs in its port. The second is the same server on the same port, but
  // under the name localhost, which already counts as another host.
  for (const std::string& to : {second.url(), fmt::format("http://localhost:{}/", first.port())}) {
    must(send_http_request({
        .url = first.url("/?to=" + to),
        .headers = {{"authorization", "a"}, {"Cookie", "b"}, {"X-Api-Key", "c"}, {"X-Trace", "d"}},
    }));
  }
  // The last request at each peer is the redirected one. X-Trace shows that other headers do go
  // along.
  for (const IncomingRequest& seen : {first.requests().back(), second.requests().back()}) {
    for (const char* name : {"Authorization", "Cookie", "X-Api-Key"}) {
      EXPECT_FALSE(find_header(seen.headers, name)) << name;
    }
    EXPECT_EQ(find_header(seen.headers, "X-Trace"), "d");
  }
}

TEST(HttpClient, AsksAboutTheHostThatEachHopWouldReallyReach) {
  const HttpPeer forbidden(HttpReply{});
  const HttpPeer allowed(
      redirect(302, fmt::format("http://localhost@0x7f.1:{}/", forbidden.port())));
  std::vector<std::string> asked;
  const auto permit = [&](std::string_view host) -> Result<> {
    asked.emplace_back(host);
    if (host != "localhost") return fail("not that one");
    return {};
  };
  for (const std::string& url :
       {fmt::format("http://localhost:{}/", allowed.port()), "http://[::1]/"s}) {
    EXPECT_EQ(error_of(send_http_request({.url = url, .permit_host = permit})), "not that one");
  }
  // The callback gets hosts in normal form, with brackets around IPv6, once for each hop and
  // before anything is sent there.
  EXPECT_THAT(asked, ElementsAre("localhost", "127.0.0.1", "[::1]"));
  EXPECT_THAT(forbidden.requests(), IsEmpty());
}

TEST(HttpClient, ABodyThatCannotBeReadWholeKeepsItsStatus) {
  const HttpPeer peer(HttpReply{.status = 202, .body = "12345"});
  // The limit is inclusive: five bytes pass a limit of 5 and fail one of 4.
  EXPECT_EQ(must(must(send_http_request({.url = peer.url(), .body_limit = 5})).body), "12345");
  const HttpResponse too_long = must(send_http_request({.url = peer.url(), .body_limit = 4}));
  EXPECT_EQ(too_long.status, 202);
  EXPECT_EQ(error_of(too_long.body), "The response is longer than 4 bytes");

  // Nine bytes are announced but only two come before the connection closes.
  const HttpResponse cut =
      must(response_to_bytes("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n12"));
  EXPECT_EQ(cut.status, 200);
  EXPECT_FALSE(cut.body);
}

TEST(HttpClient, FailsWhenNoWholeHeadComes) {
  // In turn: nothing at all, no HTTP, an interim reply with no final one after it, and a head that
  // ends before its blank line. Errors must be valid UTF-8 even when the server's bytes are not.
  for (const char* bytes :
       {"", "junk\xFF\r\n\r\n", "HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 200 OK\r\nA: b"}) {
    const Result<HttpResponse> response = response_to_bytes(bytes);
    ASSERT_FALSE(response) << bytes;
    EXPECT_TRUE(is_valid_utf8(response.error()));
  }
  // The system completes connections to a listening socket even though nobody accepts them, so the
  // client connects and then waits in vain.
  const RawSocket silent = RawSocket::listen();
  const std::string url = fmt::format("http://127.0.0.1:{}/", silent.port());
  EXPECT_THAT(error_of(send_http_request({.url = url, .timeout = 50ms})), HasSubstr("timed out"));
}

TEST(HttpClient, TakesNoProxyFromTheEnvironment) {
  ::setenv("http_proxy", "http://127.0.0.1:1", 1);
  ::unsetenv("no_proxy");
  ::unsetenv("NO_PROXY");
  // The proxy address points to a port where no proxy is expected, and without no_proxy nothing
  // exempts the local peer, so honouring the variable would make this request fail.
  const HttpPeer peer(HttpReply{});
  EXPECT_EQ(must(send_http_request({.url = peer.url()})).status, 200);
}

TEST(HttpClient, NeitherEndsSocketWouldReachAChild) {
  const int before = count_inheritable_sockets();
  const HttpPeer peer([](const IncomingRequest& /*request*/) {
    // Runs while the connection is open, with both ends in this process. An equal count means that
    // neither the listener nor either end can be inherited.
    return HttpReply{.body = std::to_string(count_inheritable_sockets())};
  });
  EXPECT_EQ(must(must(send_http_request({.url = peer.url()})).body), std::to_string(before));
}

TEST(HttpClient, HttpsNeedsATrustedCertificateForThatHost) {
  const TestCertificate certificate("localhost");
  const PythonPeer peer("net/https_peer.py", {certificate.file()});
  const auto post_to = [&](std::string_view host) {
    // The Authorization header carries the host name, so the peer's report shows which attempt got
    // through.
    return send_http_request({
        .method = "POST",
        .url = fmt::format("https://{}:{}/", host, peer.port()),
        .headers = {{"Authorization", std::string(host)}},
        .body = "hello",
    });
  };
  EXPECT_THAT(error_of(post_to("localhost")), HasSubstr("self-signed certificate"));
  certificate.trust();
  // The certificate is trusted by now, but it was made for localhost and not for the address.
  EXPECT_THAT(error_of(post_to("127.0.0.1")), HasSubstr("subject name"));
  EXPECT_EQ(must(must(post_to("localhost")).body), "hello");
  EXPECT_EQ(text_member(peer.await("request"), "authorization"), "localhost");
  // The two failed attempts must not have sent their request, credentials included.
  EXPECT_EQ(peer.reports("request").size(), 1U);
}

}  // namespace
}  // namespace orvi
