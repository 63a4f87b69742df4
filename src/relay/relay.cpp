#include "relay/relay.h"

#include "base/text.h"
#include "net/http.h"
#include "platform/secrets.h"
#include "relay/status.h"
#include "relay/worker.h"

namespace orvi {

std::string relay_channel_url(std::string_view base_url, std::string_view channel) {
  std::string url(trim_trailing(trim(base_url), '/'));
  if (is_http_url(url)) url.replace(0, std::string_view("http").size(), "ws");
  const std::string path = "/ws/" + unless_blank(trim(channel), default_relay_channel);
  return url.ends_with(path) ? url : url + path;
}

Relay::~Relay() {
  current_.request_stop();
}

void Relay::start_relay(std::string_view url, std::string_view channel, std::string_view token) {
  const std::scoped_lock lock(mutex_);
  if (is_sealed(token)) return stop_current(std::string(unopened_token_error));
  stop_current();
  current_ = std::stop_source();
  set_relay_status(app_, RelayPhase::connecting);
  workers_.start([this, target = RelayTarget{relay_channel_url(url, channel), std::string(token)},
                  stop = current_.get_token()] { run_relay_loop(app_, target, timing_, stop); });
}

void Relay::stop_relay() {
  const std::scoped_lock lock(mutex_);
  stop_current();
}

void Relay::restart_relay_from_settings() {
  const Settings settings = snapshot_app_data(app_)->settings;
  // Otherwise only a connection that is made clears the last error. That the token did not open
  // is said of the token, though, and stops holding once the settings have another one, even
  // where nothing connects, as with the token removed or the relay off.
  if (!is_sealed(settings.relay_token)) forget_relay_error(app_, unopened_token_error);
  if (settings.relay_enabled && !is_blank(settings.relay_url) && !is_blank(settings.relay_token)) {
    start_relay(settings.relay_url, settings.relay_channel, settings.relay_token);
  } else {
    stop_relay();
  }
}

void Relay::stop_current(const std::optional<std::string>& error) {
  current_.request_stop();
  set_relay_status(app_, RelayPhase::stopped, {}, error);
}

}  // namespace orvi
