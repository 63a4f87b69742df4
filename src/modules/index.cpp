#include "modules/index.h"

#include "base/text.h"
#include "json/read.h"
#include "net/http.h"

namespace orvi {

Result<ModuleIndex> read_module_index(std::string_view bytes) {
  Result<ModuleIndex> index = read_text<ModuleIndex>(to_valid_utf8(bytes));
  if (!index) return fail("Invalid index JSON: {}", index.error());
  if (index->schema != 1) return fail("Unsupported index schema {}", index->schema);
  return index;
}

std::string resolve_package_url(std::string_view index_url, std::string_view url) {
  url = trim(url);
  if (is_http_url(url)) return std::string(url);
  while (url.starts_with('/')) url.remove_prefix(1);

  std::string_view base = trim(index_url);
  const bool has_path = contains(split_once(base, "://").second.value_or(base), "/");
  if (has_path) base = base.substr(0, base.rfind('/'));
  return fmt::format("{}/{}", trim_trailing(base, '/'), url);
}

}  // namespace orvi
