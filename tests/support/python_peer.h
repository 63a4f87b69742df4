#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/guarded.h"
#include "json/value.h"
#include "platform/process.h"

namespace orvi {

/// A server that is not our code: a script of tests/, run by the system's Python and killed when
/// this object goes. It reports one JSON object per line, each with a member "event"; the first is
/// "listening", with its "port".
class PythonPeer {
 public:
  /// Returns once the script listens.
  PythonPeer(std::string_view script, std::vector<std::string> arguments);

  [[nodiscard]] std::uint16_t port() const;

  /// The reports of that event so far, oldest first.
  [[nodiscard]] std::vector<Json> reports(std::string_view event) const;

  /// Waits for the report of that event with that index; ends the test when it does not come.
  Json await(std::string_view event, std::size_t index = 0) const;

 private:
  std::unique_ptr<Process> process_;
  Guarded<std::string> output_;
  Guarded<std::string> errors_;
  std::jthread reader_;
};

}  // namespace orvi
