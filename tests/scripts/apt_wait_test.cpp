#include <fcntl.h>

#include <future>

#include "platform/linux/descriptor.h"
#include "support/checks.h"
#include "support/processes.h"
#include "support/temp_folder.h"

// The set-up's wait for another package manager, on lock files of the test's own.

namespace orvi {
namespace {

/// A lock of the kind that dpkg and apt take, held by this process while the object lives.
class HeldLock {
 public:
  explicit HeldLock(const Path& file)
      : descriptor_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    struct flock whole{};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (!descriptor_ || ::fcntl(descriptor_.get(), F_SETLK, &whole) != 0) {
      must(Result<>(system_failure()));
    }
  }

 private:
  Descriptor descriptor_;
};

class AptWait : public testing::Test {
 protected:
  /// Runs the wait with that patience for the two locks, its output going to `output_file`.
  [[nodiscard]] Finished wait(int minutes) const {
    return run_to_end({.program = "bash",
                       .arguments = {"-c", R"(exec "$0" "$@" >"$OUTPUT")", script.string(),
                                     std::to_string(minutes), first.string(), second.string()},
                       .environment = {{"OUTPUT", output_file.string()}}});
  }

  [[nodiscard]] std::string output() const { return read_file(output_file); }

  /// How the wait names this process holding `lock`.
  static std::string holder(const Path& lock) {
    const std::string command(trim(read_file("/proc/self/comm")));
    return fmt::format("{} (process {}) holds {}", command, ::getpid(), lock.string());
  }

  static std::string waiting_for(const Path& lock) {
    return "Waiting for another package manager: " + holder(lock) + "\n";
  }

  const Path script = Path(ORVI_SOURCE_DIR) / "scripts/apt-wait";
  const TempFolder folder;
  const Path first = folder.path() / "lock-frontend";
  const Path second = folder.path() / "lock";
  const Path output_file = folder.path() / "output";
};

TEST_F(AptWait, GoesOnAtOnceWhileNoneOfItsLocksIsHeld) {
  write_file(first, "");
  const HeldLock other(folder.path() / "other");
  const Finished finished = wait(15);
  EXPECT_TRUE(finished.status.success()) << finished.errors;
  EXPECT_EQ(output(), "");
}

TEST_F(AptWait, SaysWhoHoldsALockAndGoesOnOnceItIsLetGo) {
  std::future<Finished> waiting;
  {
    const HeldLock held(second);
    waiting = std::async(std::launch::async, [&] { return wait(15); });
    EXPECT_TRUE(eventually([&] { return output() == waiting_for(second); }));
  }
  const Finished finished = waiting.get();
  EXPECT_TRUE(finished.status.success()) << finished.errors;
  EXPECT_EQ(output(), waiting_for(second));
}

TEST_F(AptWait, GivesUpOnAHolderThatStays) {
  const HeldLock held(first);
  const Finished finished = wait(0);
  EXPECT_EQ(finished.status.code, 1);
  EXPECT_EQ(output(), waiting_for(first));
  EXPECT_EQ(finished.errors, fmt::format("Gave up waiting after 0 minutes: {} still. Let it "
                                         "finish, or end it, then try again.\n",
                                         holder(first)));
}

}  // namespace
}  // namespace orvi
