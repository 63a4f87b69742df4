/*
 * Implements `Files` with Linux system calls, and swaps two paths. New content goes into a
 * temporary file in the chosen folder, and can then be synced and given its final name by a
 * rename, which replaces the target, or by a hard link, which does not. Syncing the folder
 * afterwards makes the new name itself durable. A temporary file that was not renamed loses its
 * temporary name with its object, and `remove_temporaries` clears those that an ended program left
 * behind.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "base/text.h"
#include "platform/files.h"
#include "platform/linux/descriptor.h"

namespace orvi {
namespace {

// `create_temporary` builds names from these two parts and `is_temporary_name` recognises them by
// the same two, so a change here leaves files made under the old pattern uncollected.
constexpr std::string_view temporary_prefix = ".tmp";
constexpr std::string_view temporary_random_part = "XXXXXX";

/// Pieces are gathered into writes of this size: large enough to make system calls rare, small
/// enough to stay in the processor's cache.
constexpr std::size_t write_size = std::size_t{256} * 1024;

Result<> checked(int status) {
  if (status < 0) return system_failure();
  return {};
}

Result<> write_all(const Descriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto count =
        retry_interrupted([&] { return ::write(file.get(), bytes.data(), bytes.size()); });
    if (count < 0) return system_failure();
    // A write may take only part of the bytes, so the loop goes on with what is left.
    bytes.remove_prefix(count);
  }
  return {};
}

Descriptor open_folder(const Path& folder) {
  return Descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

/// Whether `mkostemp` could have made the name: it fills the random part with letters and digits.
bool is_temporary_name(std::string_view name) {
  if (!name.starts_with(temporary_prefix)) return false;
  name.remove_prefix(temporary_prefix.size());
  // The exact length spares other files that share the prefix: ".tmpa1B2c3" matches, while
  // ".tmpfile" has four characters after the prefix and does not.
  return name.size() == temporary_random_part.size() &&
         std::ranges::all_of(name, [](char c) { return is_ascii_alphanumeric(c); });
}

class SystemTemporaryFile final : public TemporaryFile {
 public:
  SystemTemporaryFile(Descriptor file, Path path)
      : file_(std::move(file)), path_(std::move(path)) {}

  ~SystemTemporaryFile() override {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  Result<> write(std::span<const std::string_view> pieces) override {
    std::string gathered;
    gathered.reserve(write_size);
    for (std::string_view piece : pieces) {
      // Pieces of 200,000 and 100,000 bytes reach the limit of 262,144: the second gives its first
      // 62,144 bytes to fill the block, which is written, and its other 37,856 start the next one.
      // A piece larger than a block goes round several times.
      while (gathered.size() + piece.size() >= write_size) {
        const std::size_t room = write_size - gathered.size();
        gathered += piece.substr(0, room);
        piece.remove_prefix(room);
        if (auto written = write_all(file_, gathered); !written) return written;
        gathered.clear();
      }
      gathered += piece;
    }
    return write_all(file_, gathered);
  }

  Result<> sync() override { return checked(::fsync(file_.get())); }

  Result<> move_over(const Path& target) override {
    // Clearing the path tells the destructor that the temporary name is gone. After a failed
    // rename the path stays, so the file is still removed.
    return checked(::rename(path_.c_str(), target.c_str())).map([&] { path_.clear(); });
  }

  /// A second name that cannot replace anything; the first goes with this object.
  Result<> move_to_new(const Path& target) override {
    return checked(::link(path_.c_str(), target.c_str()));
  }

 private:
  Descriptor file_;
  Path path_;
};

class SystemFolderLock final : public FolderLock {
 public:
  explicit SystemFolderLock(Descriptor folder) : folder_(std::move(folder)) {}

  /// Closing alone would leave it held while a child is between its fork and its exec.
  ~SystemFolderLock() override { ::flock(folder_.get(), LOCK_UN); }

 private:
  Descriptor folder_;
};

class SystemFiles final : public Files {
 public:
  Result<std::optional<std::string>> read(const Path& path) override {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // A missing file is a successful result without content, which callers can tell from an empty
    // file and from a failed read.
    if (!file && errno == ENOENT) return std::nullopt;
    struct stat status{};
    if (!file || ::fstat(file.get(), &status) < 0) return system_failure();
    std::string content;
    // The size only saves reallocations. The loop reads until the end, so a file that grows, or
    // one that reports size zero as those in /proc do, is still read whole.
    content.reserve(S_ISREG(status.st_mode) ? status.st_size : 0);
    for (std::array<char, 65'536> chunk{};;) {
      const auto count =
          retry_interrupted([&] { return ::read(file.get(), chunk.data(), chunk.size()); });
      if (count < 0) return system_failure();
      if (count == 0) return content;
      content.append(chunk.data(), count);
    }
  }

  Result<> create_folder(const Path& folder) override {
    std::error_code error;
    // True only when the folder was made just now, so the rights of one that already existed stay
    // as they are. Parents made along the way keep their default rights too.
    if (std::filesystem::create_directories(folder, error)) {
      return checked(::chmod(folder.c_str(), S_IRWXU));
    }
    if (error) return system_failure(error.value());
    return {};
  }

  Result<std::unique_ptr<TemporaryFile>> create_temporary(const Path& folder) override {
    std::string path = (folder / temporary_prefix).string().append(temporary_random_part);
    // `mkostemp` replaces the X characters in place, so from here on `path` holds the real name.
    // The file is readable and writable by its owner only.
    Descriptor file(::mkostemp(path.data(), O_CLOEXEC));
    if (!file) return system_failure();
    return std::make_unique<SystemTemporaryFile>(std::move(file), path);
  }

  void remove_temporaries(const Path& folder) override {
    std::error_code ignored;
    // A folder that cannot be opened gives an iterator already at its end, and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
      if (is_temporary_name(entry.path().filename().string())) ::unlink(entry.path().c_str());
    }
  }

  Result<> sync_folder(const Path& path) override {
    const Descriptor folder = open_folder(path);
    // EINVAL: this file system has no way to sync a folder.
    if (!folder || (::fsync(folder.get()) < 0 && errno != EINVAL)) return system_failure();
    return {};
  }

  Result<std::unique_ptr<FolderLock>> lock_folder(const Path& path) override {
    Descriptor folder = open_folder(path);
    // The lock belongs to this opening of the folder, so a second attempt conflicts even within
    // the same process. It does not wait.
    if (folder && ::flock(folder.get(), LOCK_EX | LOCK_NB) == 0) {
      return std::make_unique<SystemFolderLock>(std::move(folder));
    }
    // Held elsewhere is an expected answer, given as a null lock and not as a failure.
    if (errno == EWOULDBLOCK) return nullptr;
    return system_failure();
  }
};

}  // namespace

Result<> swap_paths(const Path& from, const Path& to) {
  const auto move = [](const Path& source, const Path& target) {
    return checked(::rename(source.c_str(), target.c_str()));
  };
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return {};
  // An exchange needs both names. If only `to` is missing, a plain move does the job; if `from` is
  // missing, that move fails with the same error.
  if (errno == ENOENT) return move(from, to);
  if (errno != EINVAL) return system_failure();

  // This file system cannot exchange two names.
  const Path aside = from.string() + "~";
  // With A and B as `from` and `to`, B goes to "A~", A to B, and "A~" to A. A leftover "A~" is
  // removed first, since a rename cannot replace a folder that has entries.
  return remove_folder(aside).and_then([&] { return move(to, aside); }).and_then([&] {
    Result<> moved = move(from, to);
    // If the second move failed, the old content goes back to `to`. The result reports that second
    // move, not this one.
    std::ignore = move(aside, moved ? from : to);
    return moved;
  });
}

Files& system_files() {
  static SystemFiles files;
  return files;
}

}  // namespace orvi
