#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"
#include "modules/manifest.h"

namespace orvi {

/// Stands for a secret wherever one would be shown.
inline constexpr std::string_view secret_mask = "********";

/// Takes the values of an instance's "secret" fields out of error texts.
class SecretMask {
 public:
  SecretMask(const ModuleManifest& manifest, const JsonMap& config);

  /// Apply it before a text is cut short, or half a secret may be left.
  [[nodiscard]] std::string operator()(std::string_view text) const;

 private:
  std::vector<std::string> spellings_;
};

}  // namespace orvi
