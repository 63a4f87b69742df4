#pragma once

#include "state/app.h"

namespace orvi {

Result<Snapshot> get_state(App& app);

}  // namespace orvi
