#pragma once

#include <sys/types.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/guarded.h"
#include "base/result.h"
#include "json/value.h"
#include "model/app_data.h"
#include "platform/linux/descriptor.h"
#include "support/temp_folder.h"

namespace orvi {

/// A user's folders for `HostProcess`. They outlive it, so that a test can start it again.
class HostHome {
 public:
  /// Starts with the first-run content, and the webhook on whichever port is free.
  HostHome();

  /// Replaces the data file.
  void seed(const AppData& data) const;

  [[nodiscard]] const Path& path() const { return root_.path(); }
  [[nodiscard]] Path data_folder() const;
  [[nodiscard]] Path data_file() const { return data_folder() / "orvi-data.json"; }

 private:
  TempFolder root_;
};

/// orvi-host copied into a folder with the libraries of this build that it loads, for a user who
/// may not reach the build itself, as when the checkout is below a private home folder.
struct HostCopy {
  Path program;
  std::string library_path;  ///< As "LD_LIBRARY_PATH=…", for a launcher.
};

/// Copies it into `folder`, which has to exist.
HostCopy copy_host(const Path& folder);

/// A real orvi-host child. It is killed if it still runs when this object goes.
class HostProcess {
 public:
  /// `launcher` stands between env(1) and the program on its command line: further variables as
  /// "NAME=value", then perhaps a command that runs it.
  explicit HostProcess(const HostHome& home, std::vector<std::string> launcher = {},
                       const Path& program = ORVI_HOST_PATH);
  ~HostProcess();

  /// Sends a command, and gives its answer when it comes; an error if the host ends first.
  std::future<Result<Json>> send(std::string_view command, Json arguments = Json::object());
  Result<Json> call(std::string_view command, Json arguments = Json::object());

  /// The payloads of the events of that name so far, oldest first.
  std::vector<Json> events(std::string_view name);

  /// Waits until the webhook server listens.
  std::uint16_t webhook_port();
  std::string webhook_url(std::string_view target);

  /// Ends the host's input, waits for it, and gives its exit code.
  int finish();

  /// Ends it as `kill -9` does, and waits for it.
  void kill();

  [[nodiscard]] pid_t pid() const { return pid_; }

  /// What it wrote to its standard error so far.
  [[nodiscard]] std::string errors() const { return read_file(scratch_.path() / "stderr"); }

 private:
  struct Heard {
    std::map<std::int64_t, std::promise<Result<Json>>> awaited;
    std::int64_t next_id = 1;
    std::map<std::string, std::vector<Json>, std::less<>> events;
    std::uint16_t port = 0;
    bool ended = false;
  };

  void read_output(const Descriptor& output);
  void hear(std::string_view line);

  TempFolder scratch_;
  pid_t pid_ = 0;
  Guarded<Descriptor> input_;
  Guarded<Heard> heard_;
  std::jthread reader_;
};

}  // namespace orvi
