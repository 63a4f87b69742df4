#include "modules/sealed_config.h"

#include "base/text.h"
#include "platform/secrets.h"

namespace orvi {

bool is_unopened(const Json& value) {
  return value.is_string() && is_sealed(value.get_ref<const std::string&>());
}

Result<JsonMap> handed_config(const ModuleManifest& manifest, const JsonMap& config) {
  for (const ConfigField& field : manifest.config) {
    const auto stored = config.find(field.key);
    if (stored == config.end() || !is_unopened(stored->second)) continue;
    return fail(
        "“{}” was sealed on another machine or under another key — enter it again in the "
        "connector's settings",
        unless_blank(field.label, field.key));
  }
  JsonMap handed = config;
  std::erase_if(handed, [](const auto& entry) { return is_unopened(entry.second); });
  return handed;
}

}  // namespace orvi
