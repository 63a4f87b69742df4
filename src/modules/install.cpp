#include "modules/install.h"

#include "base/crypto.h"
#include "modules/layout.h"
#include "modules/review.h"
#include "modules/staging.h"
#include "state/activity.h"
#include "state/events.h"

namespace orvi {

Result<ModuleSummary> install_package(Modules& modules, std::string_view file_name,
                                      std::string_view bytes, std::string_view reviewed_digest) {
  if (reviewed_digest != sha256_hex(bytes)) {
    return fail("Package does not match the reviewed package");
  }
  const Result<ModuleReview> review = review_package(bytes);
  if (!review) return fail(review.error());
  const ModuleManifest& manifest = review->manifest;

  App& app = modules.app;
  const Modules::Lock lock = modules.lock();
  Result<ModulesFile> file = load_app_modules_state(app);
  if (!file) return fail(file.error());
  ModuleState& state = file->modules[manifest.id];
  state.enabled = false;
  state.add_defaults(manifest);

  const Result<> deployed = Archive::open(bytes).and_then([&](Archive archive) {
    return deploy_archive(app, archive, package_dir(app, manifest.id) / manifest.version,
                          [&] { return save_modules_state(app, *file); });
  });
  if (!deployed) return fail(deployed.error());

  log_activity(app, "module", true, "Module installed · " + manifest.name,
               fmt::format("{} v{} from {}", manifest.id, manifest.version, file_name));
  emit_app_event(app, ui_event::modules_changed);
  return summarize_module_instance(manifest, state);
}

}  // namespace orvi
