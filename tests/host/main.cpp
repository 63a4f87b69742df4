// orvi-host: the whole back end over an in-memory desktop, for tests and the benchmark. It speaks
// one JSON object a line on its standard streams, and ends with its input:
//
//   in   {"id":1,"command":"delete_task","args":{"id":"7"}}
//   out  {"id":1,"ok":<the answer>}  or  {"id":1,"error":"<the text>"}, in any order
//   out  {"event":"tasks:changed","payload":null}
//
// ORVI_HOST_TICK_MS, when set, replaces the 15 seconds between two passes of the module scheduler.

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/application.h"
#include "base/diagnostics.h"
#include "base/text.h"
#include "host/memory_desktop.h"
#include "json/read.h"
#include "json/write.h"
#include "platform/this_process.h"

namespace orvi {
namespace {

void print_event(std::string_view event, const std::string& payload) {
  print_line(stdout, fmt::format(R"({{"event":{},"payload":{}}})", to_compact(event), payload));
}

void print_answer(const std::string& id, const Result<TextWriter>& answer) {
  print_line(stdout, answer ? R"({"id":)" + id + R"(,"ok":)" + answer->text() + "}"
                            : R"({"id":)" + id + R"(,"error":)" + to_compact(answer.error()) + "}");
}

void handle_line(Application& application, const std::string& line) {
  const Result<Json> call = parse_json(line);
  if (!call) return print_answer("null", fail(call.error()));
  application.dispatcher().dispatch_command(
      text_member(*call, "command").value_or(""), member_or(*call, "args", Json::object()),
      std::bind_front(print_answer, to_compact(member_or(*call, "id", nullptr))));
}

int run_host() {
  MemoryDesktop desktop(print_event);
  desktop.on_exit = [] { std::_Exit(EXIT_SUCCESS); };
  auto application = desktop.on_ui_thread([&] { return Application::setup(desktop); });
  if (!application) return report_failed_setup(application.error());
  if (const char* tick = std::getenv("ORVI_HOST_TICK_MS")) {
    (*application)->module_scheduler().set_tick(std::chrono::milliseconds(std::stol(tick)));
  }

  for (std::string line; std::getline(std::cin, line);) {
    if (!is_blank(line)) desktop.on_ui_thread([&] { handle_line(**application, line); });
  }
  desktop.on_ui_thread([&] { application->reset(); });
  return 0;
}

}  // namespace
}  // namespace orvi

int main() {
  orvi::prepare_this_process();
  std::ios::sync_with_stdio(false);
  return orvi::run_host();
}
