#pragma once

#include <string>
#include <string_view>

#include "platform/process.h"

namespace orvi {

struct Finished {
  ExitStatus status;
  std::string output;
  std::string errors;
};

/// Runs a program that has to start, to its end.
Finished run_to_end(const ProcessCommand& command);

/// False for a zombie too: when an orphan is reaped is not up to us.
[[nodiscard]] bool is_alive(std::string_view pid);

/// While it lives, what a child of this process leaves running as it ends becomes a child of this
/// process. Its id then names it alone until it is reaped here, so that ending it by that id never
/// hits another program, however long ago it died.
class Orphans {
 public:
  Orphans();
  Orphans(const Orphans&) = delete;
  Orphans& operator=(const Orphans&) = delete;
  ~Orphans();

  /// Kills and reaps the orphan with that id. When no child of ours has it, nothing is killed and
  /// the test fails.
  void end(std::string_view pid) const;
};

}  // namespace orvi
