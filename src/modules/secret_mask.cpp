#include "modules/secret_mask.h"

#include "engine/templates.h"

namespace orvi {

SecretMask secret_fields_mask(const ModuleManifest& manifest, const JsonMap& config) {
  SecretMask mask;
  for (const ConfigField& field : manifest.config) {
    const auto stored = config.find(field.key);
    if (field.is_secret() && stored != config.end()) mask.add(value_to_text(stored->second));
  }
  return mask;
}

}  // namespace orvi
