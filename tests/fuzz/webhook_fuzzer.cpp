// The bytes of one connection to the webhook server, over a real socket.

#include "fuzz/fuzz_app.h"
#include "support/raw_socket.h"

void orvi::fuzz(std::string_view input) {
  const auto client = RawSocket::connect(fresh_application().webhook_server().port().value());
  client.send(input);
  client.finish_sending();
  const std::string answer = client.read_to_end();
  require(answer.empty() || answer.starts_with("HTTP/1."), "an answer is HTTP");
}
