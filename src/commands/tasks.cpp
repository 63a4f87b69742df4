#include "commands/tasks.h"

namespace orvi {

Result<Snapshot> get_state(App& app) {
  return snapshot_app_data(app);
}

}  // namespace orvi
