#include "modules/layout.h"

#include "base/text.h"

namespace orvi {

Path modules_dir(const App& app) {
  return app.folders.data / "modules";
}

Path modules_state_file(const App& app) {
  return modules_dir(app) / "state.json";
}

Path staging_dir(const App& app) {
  return modules_dir(app) / "+staging";
}

Path package_dir(const App& app, std::string_view module_id) {
  Path folder = modules_dir(app) / module_id;
  // The state file's name is a valid id too. The listing goes by manifests, not by folder names.
  if (folder == modules_state_file(app)) folder += "+module";
  return folder;
}

Path instance_state_dir(const Path& version_dir, std::string_view target_source_id,
                        std::string_view source_id) {
  if (source_id == target_source_id) return version_dir / "state";
  std::string name;
  while (!source_id.empty()) {
    const char first = source_id.front();
    name += is_ascii_alphanumeric(first) || first == '-' ? first : '_';
    source_id.remove_prefix(take_chars(source_id, 1).size());
  }
  return version_dir / "state" / name;
}

}  // namespace orvi
