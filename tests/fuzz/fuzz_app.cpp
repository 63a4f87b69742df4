/*
 * Gives the fuzzers one application that lives as long as the process and runs on an in-memory
 * desktop and a file system without a disk. Loading reads generated starting data, and each save
 * is parsed again before it is dropped. A broken promise aborts the process, which is how the
 * fuzzing engine learns of it.
 */
#include "fuzz/fuzz_app.h"

#include "base/diagnostics.h"
#include "host/memory_desktop.h"
#include "store/migration.h"
#include "store/sample_content.h"

namespace orvi {
namespace {

AppData starting_data() {
  return {
      .sources = {Source{.id = "s-email"}, Source{.id = "s-agent", .token = "t"}},
      .rules = demo_rules(),
      .settings = {.webhook_port = 0},
      .version = current_data_version,
  };
}

class CheckedFile final : public TemporaryFile {
 public:
  Result<> write(std::span<const std::string_view> pieces) override {
    std::string text;
    // The text may arrive split anywhere, so only the joined pieces can be parsed.
    for (const std::string_view piece : pieces) text += piece;
    require(read_app_data(text).has_value(), "whatever is saved loads");
    return {};
  }

  Result<> sync() override { return {}; }
  Result<> move_over(const Path& /*target*/) override { return {}; }
  Result<> move_to_new(const Path& /*target*/) override { return {}; }
};

class NoDisk final : public Files {
 public:
  Result<std::optional<std::string>> read(const Path& file) override {
    // Other files are reported as absent, which is not an error.
    if (file.filename() != "orvi-data.json") return std::nullopt;
    return write_app_data_json(starting_data()).text();
  }

  Result<std::unique_ptr<TemporaryFile>> create_temporary(const Path& /*folder*/) override {
    return std::make_unique<CheckedFile>();
  }

  Result<std::unique_ptr<FolderLock>> lock_folder(const Path& /*folder*/) override {
    return std::make_unique<FolderLock>();
  }

  Result<> create_folder(const Path& /*folder*/) override { return {}; }
  Result<> sync_folder(const Path& /*folder*/) override { return {}; }
  void remove_temporaries(const Path& /*folder*/) override {}
};

// The order of members matters: the application is set up with references to files and desktop, so
// both must exist before it, and start is taken from the finished application.
struct World {
  NoDisk files;
  MemoryDesktop desktop{[](std::string_view /*event*/, const std::string& /*payload*/) {}};
  std::unique_ptr<Application> application = desktop.on_ui_thread(
      [this] { return Application::setup(desktop, files, {"/dev/null", "/dev/null"}).value(); });
  const Snapshot start = snapshot_app_data(application->app());
};

}  // namespace

void require(bool holds, std::string_view promise) {
  if (!holds) abort_with(fmt::format("broken promise: {}", promise));
}

Application& fresh_application() {
  // Never destroyed: the fuzzer exits on a thread that is not the UI thread.
  static const World& world = *new World;
  App& app = world.application->app();
  if (!snapshot_app_data(app)->tasks.empty() || !snapshot_app_data(app)->activity.empty()) {
    // Copies the whole starting data back, so changed rules and sources are reset along with the
    // tasks.
    require(change_data(app, [](AppData& data) { data = *world.start; }).has_value(), "it resets");
  }
  return *world.application;
}

}  // namespace orvi

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The size is passed on because the input may hold zero bytes and has no terminator.
  orvi::fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
