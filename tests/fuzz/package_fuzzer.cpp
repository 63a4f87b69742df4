// A module package as it is reviewed; and the same bytes as a bare manifest, which a mutation
// rarely reaches through the archive's checksum.

#include "base/text.h"
#include "fuzz/fuzz_app.h"
#include "modules/review.h"
#include "modules/validation.h"

void orvi::fuzz(std::string_view input) {
  const Result<ModuleReview> review = review_package(input);
  if (!review) require(is_valid_utf8(review.error()), "an error text is UTF-8");

  const Result<ModuleManifest> manifest = read_module_manifest(input);
  if (!manifest || !validate_manifest(*manifest)) return;
  for (const std::string& name : {manifest->id, manifest->version}) {
    require(Path(name).filename() == name && !name.empty() && name != "." && name != "..",
            "an id and a version each name one folder");
  }
}
