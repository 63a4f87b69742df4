#pragma once

namespace orvi {

/// Makes the settings that hold for the whole process. Call it first in `main`.
void prepare_this_process();

/// Gives the system back what the allocator holds free, also between blocks in use. After a large
/// input has been parsed and dropped, its many small blocks would otherwise stay with the process.
/// Cheap when there is little to give back.
void release_free_memory();

}  // namespace orvi
