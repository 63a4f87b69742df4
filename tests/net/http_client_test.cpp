#include "net/http_client.h"

#include "support/checks.h"
#include "support/http_peer.h"

namespace orvi {
namespace {

TEST(HttpClient, SendsTheRequestAsGivenAndMakesNothingUp) {
  const HttpPeer peer(HttpReply{.status = 404, .body = std::string("a\0\xFF", 3)});
  const std::string body(2'000'000, 'x');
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
  EXPECT_TRUE(seen.body == body);
  EXPECT_EQ(find_header(seen.headers, "X-Empty"), "");
  EXPECT_EQ(find_header(seen.headers, "X-Name"), "Zoë");
  EXPECT_FALSE(find_header(seen.headers, "Content-Type"));
  EXPECT_FALSE(find_header(seen.headers, "Expect"));
}

}  // namespace
}  // namespace orvi
