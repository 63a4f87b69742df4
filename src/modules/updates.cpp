/*
 * Finds newer versions of installed modules in a downloaded index, and installs a single package
 * when asked. The check only reports; applying takes the id, URL and digest from its caller and
 * does not consult the index again. The bytes whose digest was compared are the same ones that are
 * opened, guarded and installed, with no second download in between.
 */
#include "modules/updates.h"

#include <limits>

#include "base/crypto.h"
#include "modules/download.h"
#include "modules/index.h"
#include "modules/install.h"
#include "modules/installed.h"
#include "modules/review.h"
#include "modules/validation.h"
#include "modules/version.h"

namespace orvi {
namespace {

constexpr std::chrono::seconds index_timeout{15};
constexpr std::chrono::seconds package_timeout{30};

Result<std::string> http_get_bytes(std::string_view url, std::chrono::seconds timeout) {
  if (!is_http_url(url)) return fail("URL must be http(s): {}", url);
  return download({
      .url = std::string(url),
      .timeout = timeout,
      .body_limit = std::numeric_limits<std::size_t>::max(),
  });
}

Result<> apply_update_guard(const ModuleManifest& installed, const ModuleManifest& update) {
  if (auto valid = validate_manifest(update); !valid) return valid;
  if (update.id != installed.id) return fail("Update package does not match the installed module");
  // Any difference counts, so an update that merely gives up a permission is refused too.
  if (update.permissions != installed.permissions || update.runtime != installed.runtime) {
    return fail(
        "Update changes permissions or runtime; install it manually after reviewing the package");
  }
  return {};
}

}  // namespace

Result<std::vector<ModuleUpdate>> check_updates(App& app, const std::string& index_url) {
  const Result<ModuleIndex> index =
      http_get_bytes(trim(index_url), index_timeout).and_then(read_module_index);
  if (!index) return fail(index.error());
  const Result<ModuleList> list = list_modules(app);
  if (!list) return fail(list.error());

  std::vector<ModuleUpdate> updates;
  for (const IndexEntry& entry : index->modules) {
    const auto installed = std::ranges::find(*list, entry.id, &ModuleSummary::id);
    // `newest` must not get an empty list, so entries without versions are passed over first.
    if (installed == list->end() || entry.versions.empty()) continue;
    const IndexVersion& latest = newest(entry.versions, &IndexVersion::version);
    // "1.10.0" beats "1.9.2" because {1, 10, 0} is greater than {1, 9, 2}. "1.0-beta" and "1.0"
    // share the key {1, 0}, so neither is offered as an update of the other.
    if (version_key(latest.version) <= version_key(installed->version)) continue;
    updates.push_back({
        .id = entry.id,
        .name = entry.name.empty() ? installed->name : entry.name,
        .current_version = installed->version,
        .latest_version = latest.version,
        .url = resolve_package_url(index_url, latest.url),
        .sha256 = latest.sha256,
    });
  }
  return updates;
}

Result<ModuleSummary> apply_update(Modules& modules, const std::string& module_id,
                                   const std::string& url, const std::string& sha256) {
  const Result<std::string> bytes = http_get_bytes(trim(url), package_timeout);
  if (!bytes) return fail(bytes.error());
  const std::string digest = sha256_hex(*bytes);
  // The expected digest may carry capitals or blanks around it; an empty one matches nothing and
  // fails here.
  if (to_lower(trim(sha256)) != digest) {
    return fail("Hash mismatch: expected {}, got {}", sha256, digest);
  }
  const std::optional installed = find_package(modules.app, module_id);
  if (!installed) return fail("Cannot update an unknown module");

  // Each step runs only if the one before succeeded, so nothing is installed unless the guard has
  // passed. The guard holds a reference to `installed`, which outlives the chain.
  return Archive::open(*bytes)
      .and_then([](Archive archive) { return read_package_manifest(archive); })
      .and_then(std::bind_front(apply_update_guard, std::cref(installed->manifest)))
      .and_then([&] {
        return install_package(modules, fmt::format("{}.omod", module_id), *bytes, digest);
      });
}

}  // namespace orvi
