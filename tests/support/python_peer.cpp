/*
 * Runs a Python script as a child and collects its two output streams on a reader thread. Reports
 * are not stored: reports() parses the output so far again at each call, and await() polls it
 * until enough have come.
 */
#include "support/python_peer.h"

#include "base/text.h"
#include "support/checks.h"

namespace orvi {

PythonPeer::PythonPeer(std::string_view script, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), fmt::format("{}/tests/{}", ORVI_SOURCE_DIR, script));
  // By its path, because only the system's Python sees the system's packages.
  process_ = must(start_process({.program = "/usr/bin/python3", .arguments = arguments}));
  reader_ = std::jthread([this](const std::stop_token& stop) {
    // The reader is blocked in wait() and would not notice a stop request. Killing the script
    // makes wait() return, so destroying `reader_` can join it.
    const std::stop_callback kill(stop, [this] { std::ignore = process_->kill(); });
    const auto append_to = [](Guarded<std::string>& text) {
      return [&text](std::string_view bytes) { text.with([&](auto& all) { all += bytes; }); };
    };
    std::ignore = process_->wait(append_to(output_), append_to(errors_));
  });
  // If this throws, the members already built are destroyed, which stops the reader and kills the
  // script.
  await("listening");
}

std::uint16_t PythonPeer::port() const {
  return await("listening").at("port").get<std::uint16_t>();
}

std::vector<Json> PythonPeer::reports(std::string_view event) const {
  const std::string output = output_.get();
  std::vector<std::string_view> lines = split(output, '\n');
  lines.pop_back();  // Not whole yet.

  std::vector<Json> found;
  for (const std::string_view line : lines) {
    if (Json report = parsed(line); text_member(report, "event") == event) {
      found.push_back(std::move(report));
    }
  }
  return found;
}

Json PythonPeer::await(std::string_view event, std::size_t index) const {
  // An index counts from 0 among the reports of that event, so index 1 waits for two of them.
  if (!eventually([&] { return reports(event).size() > index; })) {
    throw std::runtime_error(fmt::format("The peer did not report {} number {}:\n{}{}", event,
                                         index, output_.get(), errors_.get()));
  }
  return reports(event)[index];
}

}  // namespace orvi
