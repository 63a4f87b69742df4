#include "modules/installed.h"

#include "base/text.h"
#include "modules/layout.h"
#include "modules/version.h"

namespace orvi {
namespace {

constexpr std::string_view instance_separator = "::";

std::vector<Path> list_subfolders(const Path& folder) {
  std::vector<Path> subfolders;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (std::error_code ignored; entry->is_directory(ignored)) subfolders.push_back(entry->path());
  }
  return subfolders;
}

std::optional<InstalledModule> read_highest_version(Files& files, const Path& package) {
  const std::vector<Path> versions = list_subfolders(package);
  if (versions.empty()) return std::nullopt;
  const Path& dir = newest(versions, [](const Path& path) { return path.filename().string(); });
  const auto text = read_text_file(files, dir / manifest_file_name);
  if (!text || !*text) return std::nullopt;
  Result<ModuleManifest> manifest = read_module_manifest(**text);
  if (!manifest) return std::nullopt;
  return InstalledModule{std::move(*manifest), dir};
}

const std::string& id_of(const InstalledModule& module) {
  return module.manifest.id;
}

}  // namespace

std::string channel_instance_id(std::string_view module_id, std::string_view source_id) {
  return fmt::format("{}{}{}", module_id, instance_separator, source_id);
}

std::optional<std::string_view> bound_source_id(std::string_view instance_id) {
  return split_once(instance_id, instance_separator).second;
}

bool is_instance_of(std::string_view instance_id, std::string_view module_id) {
  return split_once(instance_id, instance_separator).first == module_id;
}

std::vector<InstalledModule> list_installed_modules(App& app) {
  std::vector<InstalledModule> installed;
  for (const Path& package : list_subfolders(modules_dir(app))) {
    if (package == staging_dir(app)) continue;
    if (std::optional module = read_highest_version(app.files, package)) {
      installed.push_back(std::move(*module));
    }
  }
  std::ranges::sort(installed, {}, id_of);
  return installed;
}

std::optional<InstalledModule> find_package(App& app, std::string_view module_id) {
  std::vector<InstalledModule> installed = list_installed_modules(app);
  const auto found = std::ranges::find(installed, module_id, id_of);
  if (found == installed.end()) return std::nullopt;
  return std::move(*found);
}

std::optional<ModuleInstance> find_installed_module(std::string_view instance_id,
                                                    const std::vector<InstalledModule>& installed) {
  const auto [module_id, source_id] = split_once(instance_id, instance_separator);
  const auto found = std::ranges::find(installed, module_id, id_of);
  if (found == installed.end()) return std::nullopt;
  return ModuleInstance{*found, std::string(source_id.value_or(found->manifest.target_source_id))};
}

}  // namespace orvi
