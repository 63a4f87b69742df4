#include "commands/ai.h"

#include "base/diagnostics.h"
#include "base/text.h"
#include "engine/ai_service.h"
#include "json/write.h"
#include "platform/secrets.h"

namespace orvi {

Result<std::vector<std::string>> fetch_ai_models(const std::string& base_url,
                                                 const std::string& api_key) {
  const std::string_view base = trim(base_url);
  const std::string_view key = trim(api_key);
  print_line(stderr, fmt::format("[fetch_ai_models] base_url={} api_key_len={}", to_compact(base),
                                 key.size()));
  if (is_sealed(key)) return fail(std::string(unopened_key_error));
  return list_ai_models(base, key);
}

}  // namespace orvi
