#include "modules/install.h"

#include "base/crypto.h"
#include "base/diagnostics.h"
#include "modules/installed.h"
#include "modules/layout.h"
#include "modules/review.h"
#include "modules/staging.h"
#include "state/activity.h"
#include "state/events.h"

namespace orvi {
namespace {

/// The files that the instances keep go with them from the version in use to the new one, whose
/// package may bring none of its own there.
Result<> carry_instance_files(const std::optional<InstalledModule>& active, const Path& staged) {
  if (!active) return {};
  const Path kept = active->dir / "state";
  if (std::error_code absent; !exists(symlink_status(kept, absent))) return {};
  return remove_folder(staged / "state")
      .and_then([&] { return copy_path(kept, staged / "state"); })
      .map_error(prefix_with("Could not carry over the files that the module keeps: "));
}

/// The install failed, so the instance is as enabled as it was. Should that fail too, it stays
/// disabled, which is safe.
void put_state_back(App& app, const ModulesFile& before) {
  if (const Result<> restored = save_modules_state(app, before); !restored) {
    report(fmt::format("Could not enable a module again after its install failed: {}",
                       restored.error()));
  }
}

}  // namespace

Result<ModuleSummary> install_package(Modules& modules, std::string_view file_name,
                                      std::string_view bytes, std::string_view reviewed_digest) {
  if (reviewed_digest != sha256_hex(bytes)) {
    return fail("Package does not match the reviewed package");
  }
  const Result<ModuleReview> review = review_package(bytes);
  if (!review) return fail(review.error());
  const ModuleManifest& manifest = review->manifest;
  Result<Archive> archive = Archive::open(bytes);
  if (!archive) return fail(archive.error());

  App& app = modules.app;
  const Modules::Lock lock = modules.lock();
  const Result<ModulesFile> before = load_app_modules_state(app);
  if (!before) return fail(before.error());
  ModulesFile file = *before;
  ModuleState& state = file.modules[manifest.id];
  state.enabled = false;
  state.add_defaults(manifest);
  // Saved first, so that no kill can leave the new files in place and the module still enabled.
  if (const Result<> saved = save_modules_state(app, file); !saved) return fail(saved.error());

  const std::optional<InstalledModule> active = find_package(app, manifest.id);
  const Result<> deployed =
      deploy_archive(app, *archive, package_dir(app, manifest.id) / manifest.version,
                     [&](const Path& staged) { return carry_instance_files(active, staged); });
  if (!deployed) {
    put_state_back(app, *before);
    return fail(deployed.error());
  }

  log_activity(app, "module", true, "Module installed · " + manifest.name,
               fmt::format("{} v{} from {}", manifest.id, manifest.version, file_name));
  emit_app_event(app, ui_event::modules_changed);
  return summarize_module_instance(manifest, state);
}

}  // namespace orvi
