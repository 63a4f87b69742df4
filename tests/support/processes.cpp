#include "support/processes.h"

#include "base/text.h"
#include "support/checks.h"

namespace orvi {

Finished run_to_end(const ProcessCommand& command) {
  Finished end;
  end.status = must(must(start_process(command))
                        ->wait([&](std::string_view bytes) { end.output += bytes; },
                               [&](std::string_view bytes) { end.errors += bytes; }));
  return end;
}

bool is_alive(std::string_view pid) {
  const auto status = system_files().read(Path("/proc") / trim(pid) / "stat");
  return status && *status && !contains(**status, ") Z ");
}

}  // namespace orvi
