#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/interface.h"
#include "base/result.h"
#include "platform/files.h"

namespace orvi {

struct ProcessCommand {
  std::string program;  ///< A path, or a name to look up with `find_program`.
  std::vector<std::string> arguments;
  Path working_folder = ".";
  std::map<std::string, std::string> environment;  ///< Set on top of our own.
};

struct ExitStatus {
  int code = 0;
  int signal = 0;  ///< The signal that ended it, if one did.

  [[nodiscard]] bool success() const { return code == 0 && signal == 0; }
};

/// A child, in a process group of its own. Until the child has ended by itself, the group outlives
/// neither this object nor this program, however the program ends; after that, what the child
/// left running is left alone.
class Process : public Interface {
 public:
  using Sink = std::function<void(std::string_view bytes)>;

  /// Passes on what the child writes, in small pieces and on this thread, until both streams are
  /// closed and the child has ended. Call it once.
  virtual Result<ExitStatus> wait(const Sink& output, const Sink& errors) = 0;

  /// Ends the whole group, and makes `wait` return once it has passed on what the child had
  /// written, without waiting for more, whoever still holds the streams. May be called from any
  /// thread.
  virtual Result<> kill() = 0;
};

/// Starts a program directly, never through a shell. Its input is empty, and it inherits none of
/// our descriptors or signal settings.
Result<std::unique_ptr<Process>> start_process(const ProcessCommand& command);

/// The first executable file of that name on the search path.
[[nodiscard]] std::optional<Path> find_program(std::string_view name);

}  // namespace orvi
