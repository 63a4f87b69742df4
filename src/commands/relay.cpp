#include "commands/relay.h"

namespace orvi {

void relay_start(Relay& relay, const std::string& url, const std::string& channel,
                 const std::string& token) {
  relay.start_relay(url, channel, token);
}

void relay_stop(Relay& relay) {
  relay.stop_relay();
}

}  // namespace orvi
