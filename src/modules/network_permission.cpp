#include "modules/network_permission.h"

#include "base/text.h"

namespace orvi {
namespace {

std::string normal_host(std::string_view host) {
  return to_lower(trim_trailing(host, '.'));
}

bool pattern_allows(std::string_view pattern, std::string_view host) {
  if (pattern == "*" || pattern == host) return true;
  return pattern.starts_with("*.") &&
         (host == pattern.substr(2) || host.ends_with(pattern.substr(1)));
}

}  // namespace

std::string_view written_host(std::string_view url) {
  std::string_view host = split_once(url, "://").second.value_or("");
  host = host.substr(0, host.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (!host.starts_with('[')) return split_once(host, ":").first;
  return host.substr(0, split_once(host, "]").first.size() + 1);
}

Result<> permit_host(const ModulePermissions& permissions, std::string_view host) {
  const std::string name = normal_host(to_valid_utf8(host));
  for (const std::string& pattern : permissions.network) {
    if (pattern_allows(normal_host(trim(pattern)), name)) return {};
  }
  return fail("Network permission denied for host \"{}\" (declare it in permissions.network)",
              name);
}

}  // namespace orvi
