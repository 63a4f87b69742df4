#pragma once

namespace orvi {

/// Makes the settings that hold for the whole process. Call it first in `main`.
void prepare_this_process();

}  // namespace orvi
