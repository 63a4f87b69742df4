#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"

namespace orvi {

/// Stands for a secret wherever one would be shown.
inline constexpr std::string_view secret_mask = "********";

/// Takes secrets out of what is shown or stored: an error, an answer, an activity entry.
class SecretMask {
 public:
  /// Masks each secret in every spelling that it takes in a message: as it is, as a host name,
  /// inside JSON, inside a URL or a form, or as one of its lines.
  void add(std::string_view secret);

  /// Apply it before a text is cut short, or half a secret may be left.
  [[nodiscard]] std::string operator()(std::string_view text) const;

  /// Every text in the value, the names of members included.
  [[nodiscard]] Json in_value(const Json& value) const;

 private:
  std::vector<std::string> spellings_;
};

/// Masks the password that a URL may carry before its host.
[[nodiscard]] SecretMask url_password_mask(std::string_view url);

}  // namespace orvi
