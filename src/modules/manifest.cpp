#include "modules/manifest.h"

#include "json/read.h"

namespace orvi {

Result<ModuleManifest> read_module_manifest(std::string_view text) {
  return read_text<ModuleManifest>(text);
}

}  // namespace orvi
