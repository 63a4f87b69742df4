/*
 * Runs an application against a seeded data file and a desktop that records its events. Setup and
 * teardown both happen on the desktop's UI thread, and restart repeats them while the folders and
 * recorded events stay. Commands are posted to the desktop and answered through a future.
 */
#include "support/test_app.h"

#include "store/sample_content.h"

namespace orvi {

TestApp::TestApp()
    : desktop([this](std::string_view event, const std::string& payload) {
        // events_ is declared before desktop, so it exists before this callback can run and
        // outlives it.
        events_.with([&](auto& events) { events.emplace_back(event, payload); });
      }) {
  AppData seed = first_run_content();
  seed.settings.webhook_port = 0;
  // Must come before start(), so that setup finds the seed in place.
  write_file(data_file(), write_app_data_json(seed).text());
  start();
}

TestApp::~TestApp() {
  stop();
}

void TestApp::restart() {
  stop();
  start();
}

void TestApp::start() {
  application_ =
      must(desktop.on_ui_thread([&] { return Application::setup(desktop, files, folders); }));
  // However slow the machine, no scheduled run gets in the way of a test that asks for none.
  application_->module_scheduler().set_tick(std::chrono::hours(24));
}

void TestApp::stop() {
  desktop.on_ui_thread([&] { application_.reset(); });
}

std::string TestApp::webhook_url(std::string_view target) {
  return fmt::format("http://127.0.0.1:{}{}", application_->webhook_server().port().value(),
                     target);
}

std::future<Result<Json>> TestApp::send(std::string_view command, Json arguments) {
  // Shared by the posted task and the answer callback, so the promise lives until the last of them
  // is gone.
  const auto answer = std::make_shared<std::promise<Result<Json>>>();
  auto future = answer->get_future();
  // The name is copied because the caller's view may be gone when the task runs.
  desktop.post([this, answer, name = std::string(command), arguments = std::move(arguments)] {
    application_->dispatcher().dispatch_command(
        name, arguments, [answer](const Result<TextWriter>& text) {
          answer->set_value(text.map([](const TextWriter& json) { return parsed(json.text()); }));
        });
  });
  return future;
}

Result<Json> TestApp::call(std::string_view command, Json arguments) {
  return send(command, std::move(arguments)).get();
}

std::vector<Json> TestApp::events(std::string_view name) {
  std::vector<Json> payloads;
  for (const auto& [event, payload] : events_.get()) {
    if (event == name) payloads.push_back(parsed(payload));
  }
  return payloads;
}

std::vector<std::string> TestApp::activity() {
  std::vector<std::string> lines;
  for (const Snapshot now = data(); const auto& entry : now->activity) {
    // Inserting at the front reverses the stored order: entries C, B, A come out as A, B, C.
    lines.insert(lines.begin(), fmt::format("{}|{}|{}|{}", entry->kind, entry->ok ? "ok" : "failed",
                                            entry->title, entry->detail));
  }
  return lines;
}

}  // namespace orvi
