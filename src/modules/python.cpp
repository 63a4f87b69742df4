#include "modules/python.h"

#include <cstdlib>
#include <tuple>

#include "base/text.h"
#include "json/write.h"
#include "modules/layout.h"

namespace orvi {

std::string python_interpreter() {
  const char* chosen = std::getenv("ORVI_PYTHON");
  if (chosen && is_valid_utf8(chosen)) return chosen;
  return find_program("python") ? "python" : "python3";
}

Result<ProcessCommand> python_command(Files& files, const ModuleInstance& instance,
                                      const JsonMap& config) {
  const auto& [manifest, dir] = instance.module;
  std::error_code error;
  const Path root = canonical(dir, error);
  if (error) return fail(error.message());
  const std::string entry = manifest.entry.value_or("main.py");
  const Path entry_file = canonical(root / entry, error);
  if (error) return fail("Entry file not found: {}", entry);
  if (std::ranges::mismatch(root, entry_file).in1 != root.end()) {
    return fail("Entry file escapes the module directory");
  }

  const Path state_dir = instance_state_dir(dir, manifest.target_source_id, instance.source_id);
  // A module that keeps nothing runs just as well without it.
  std::ignore = files.create_folder(state_dir);
  return ProcessCommand{
      .program = python_interpreter(),
      .arguments = {entry_file.string()},
      .working_folder = root,
      .environment = {{"ORVI_STATE_DIR", state_dir.string()},
                      {"ORVI_CONFIG", to_compact(config)},
                      {"ORVI_SOURCE_ID", instance.source_id},
                      {"ORVI_MODULE_ID", manifest.id},
                      {"PYTHONIOENCODING", "utf-8"}},
  };
}

Result<ChildEnd> run_child(Modules& modules, const ProcessCommand& command,
                           const ChildFailures& failures, const LineReader::OnLine& on_line) {
  if (modules.stop_requested()) return fail(std::string(failures.stopped));
  const auto child = start_process(command);
  if (!child) return fail("{}{}", failures.not_started, child.error());

  // A stop kills the child, but the lines that it had written are passed on: it may have
  // recorded them as reported.
  LineReader lines(on_line);
  StreamTail errors;
  const Result<ExitStatus> status =
      modules.wait_for(**child, std::bind_front(&LineReader::feed, &lines),
                       std::bind_front(&StreamTail::feed, &errors));
  if (!status) return fail(status.error());
  // The line under way when it was killed is not whole.
  if (modules.stop_requested()) return fail(std::string(failures.stopped));
  lines.end_line();
  return ChildEnd{*status, std::move(errors)};
}

}  // namespace orvi
