#pragma once

#include <string>

#include "relay/relay.h"

namespace orvi {

/// Connects with what the page passes; the stored settings are neither read nor changed.
void relay_start(Relay& relay, const std::string& url, const std::string& channel,
                 const std::string& token);

void relay_stop(Relay& relay);

}  // namespace orvi
