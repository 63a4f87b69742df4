#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "host/memory_desktop.h"
#include "support/checks.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"

namespace orvi {

/// A whole application in this process, on real files in a temporary folder and an in-memory
/// desktop. It starts with the first-run content and its webhook server on a free port.
class TestApp {
 public:
  TestApp();
  ~TestApp();

  /// Stops the application and starts it again on the same folders.
  void restart();

  Application& application() { return *application_; }
  App& app() { return application_->app(); }
  Snapshot data() { return snapshot_app_data(app()); }
  [[nodiscard]] Path data_file() const { return folders.data / "orvi-data.json"; }

  /// The address of a route of the webhook server.
  std::string webhook_url(std::string_view target);

  /// Sends a command as the page does, and gives its answer when it comes.
  std::future<Result<Json>> send(std::string_view command, Json arguments = Json::object());

  /// Sends a command and waits for the answer.
  Result<Json> call(std::string_view command, Json arguments = Json::object());

  /// The payloads of the events of that name so far, oldest first.
  std::vector<Json> events(std::string_view name);

  /// The activity log, oldest first, as "kind|ok|title|detail" with "ok" or "failed".
  std::vector<std::string> activity();

 private:
  void start();
  void stop();

  TempFolder root_;
  Guarded<std::vector<std::pair<std::string, std::string>>> events_;

 public:
  const Folders folders{root_.path() / "data", root_.path() / "state"};
  FaultyFiles files;
  MemoryDesktop desktop;

 private:
  std::unique_ptr<Application> application_;
};

}  // namespace orvi
