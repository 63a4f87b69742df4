#include "platform/this_process.h"

#include <malloc.h>

#include <csignal>

namespace orvi {

void prepare_this_process() {
  // A reader that went away, or a file size limit, is an error of one write and not our end.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);

  // Left alone, the allocator learns to keep blocks as large as the largest it has seen, and an
  // answer of megabytes would stay with the process all day.
  constexpr int megabyte = 1024 * 1024;
  ::mallopt(M_MMAP_THRESHOLD, megabyte);
  ::mallopt(M_TRIM_THRESHOLD, 2 * megabyte);
}

void release_free_memory() {
  ::malloc_trim(0);
}

}  // namespace orvi
