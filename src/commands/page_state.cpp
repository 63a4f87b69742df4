#include "commands/page_state.h"

#include "platform/secrets.h"

namespace orvi {

PageState page_state(const AppData& data) {
  PageState state{
      .tasks = data.tasks,
      .sources = data.sources,
      .rules = data.rules,
      .activity = data.activity,
      .settings = data.settings,
      .version = data.version,
  };
  for (const SecretSetting& secret : secret_settings) {
    std::string& value = state.settings.*secret.field;
    if (!is_sealed(value)) continue;
    value.clear();
    if (!state.unopened_secrets) state.unopened_secrets.emplace();
    state.unopened_secrets->push_back(secret.key);
  }
  return state;
}

}  // namespace orvi
