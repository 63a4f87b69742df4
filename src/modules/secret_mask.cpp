#include "modules/secret_mask.h"

#include "base/text.h"
#include "engine/templates.h"
#include "json/write.h"

namespace orvi {
namespace {

std::string percent_encoded(std::string_view text, std::string_view kept) {
  std::string encoded;
  for (const char c : text) {
    const bool plain = is_ascii_alphanumeric(c) || kept.find(c) != std::string_view::npos;
    encoded += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return encoded;
}

/// How a secret may look in an error: as it is, as a host name, inside JSON, inside a URL, or as
/// one of its lines.
std::vector<std::string> spellings_of(const std::string& secret) {
  const std::string quoted = to_compact(secret);
  std::vector spellings{secret, to_lower(secret), quoted.substr(1, quoted.size() - 2),
                        percent_encoded(secret, "-._~"), percent_encoded(secret, "-._~/")};
  for (const std::string_view line : split(secret, '\n')) spellings.emplace_back(trim(line));
  std::erase(spellings, "");
  return spellings;
}

}  // namespace

SecretMask::SecretMask(const ModuleManifest& manifest, const JsonMap& config) {
  for (const ConfigField& field : manifest.config) {
    const auto stored = config.find(field.key);
    if (!field.is_secret() || stored == config.end()) continue;
    std::ranges::move(spellings_of(value_to_text(stored->second)), std::back_inserter(spellings_));
  }
}

std::string SecretMask::operator()(std::string_view text) const {
  // All places are marked first, because one secret may overlap another.
  std::vector<bool> hidden(text.size());
  for (const std::string& secret : spellings_) {
    for (auto at = text.find(secret); at != std::string_view::npos;
         at = text.find(secret, at + 1)) {
      std::fill_n(hidden.begin() + static_cast<std::ptrdiff_t>(at), secret.size(), true);
    }
  }
  std::string masked;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!hidden[at]) {
      masked += text[at];
    } else if (at == 0 || !hidden[at - 1]) {
      masked += secret_mask;
    }
  }
  return masked;
}

}  // namespace orvi
