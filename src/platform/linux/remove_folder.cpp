#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <optional>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/linux/descriptor.h"

// A module may leave a folder that it made read-only, and a damaged package a tree deeper than
// there are descriptors to hold. Neither may make a folder impossible to remove: this walk opens
// each folder relative to the one above it, holds at most three descriptors at any depth, and
// gives its owner back the rights to empty a folder before it empties it.

namespace orvi {
namespace {

constexpr int folder_flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

struct Entry {
  std::string name;
  bool is_folder = false;
};

bool is_folder_entry(int folder, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
  struct stat status{};
  return ::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISDIR(status.st_mode);
}

/// The folder's entries but for those named in `skipped`.
Result<std::vector<Entry>> list_entries(int folder, const std::set<std::string>& skipped) {
  const int copy = ::dup(folder);
  if (copy < 0) return system_failure();
  DIR* listing = ::fdopendir(copy);
  if (!listing) {
    const int number = errno;
    ::close(copy);
    return system_failure(number);
  }
  std::vector<Entry> entries;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || skipped.contains(std::string(name))) continue;
    entries.push_back({std::string(name), is_folder_entry(folder, *entry)});
  }
  ::closedir(listing);
  return entries;
}

/// Lets the owner list and empty the folder, which it made.
void make_emptiable(int folder) {
  struct stat status{};
  if (::fstat(folder, &status) == 0 && (status.st_mode & S_IRWXU) != S_IRWXU) {
    ::fchmod(folder, status.st_mode | S_IRWXU);
  }
}

/// Opens a folder below `parent`, first giving its owner the right to when it lacks it.
Descriptor open_below(int parent, const std::string& name) {
  Descriptor folder(::openat(parent, name.c_str(), folder_flags));
  if (!folder && errno == EACCES && ::fchmodat(parent, name.c_str(), S_IRWXU, 0) == 0) {
    folder = Descriptor(::openat(parent, name.c_str(), folder_flags));
  }
  if (folder) make_emptiable(folder.get());
  return folder;
}

/// Removes a folder's tree from the top down, one level open at a time.
class TreeRemoval {
 public:
  explicit TreeRemoval(Descriptor top) : current_(std::move(top)) {
    make_emptiable(current_.get());
    skipped_.emplace_back();
  }

  /// Empties the top folder as far as it can, and gives the first failure.
  Result<> run() {
    while (step()) {
    }
    return first_failure_;
  }

 private:
  /// False once the top folder is as empty as it can be made.
  bool step() {
    const Result<std::vector<Entry>> entries = list_entries(current_.get(), skipped_.back());
    if (!entries) {
      note(fail(entries.error()));
      return leave();
    }
    for (const Entry& entry : *entries) {
      if (entry.is_folder) return enter(entry.name);
      if (::unlinkat(current_.get(), entry.name.c_str(), 0) < 0) skip(entry.name);
    }
    return leave();
  }

  bool enter(const std::string& name) {
    Descriptor below = open_below(current_.get(), name);
    if (!below) {
      skip(name);
      return true;
    }
    current_ = std::move(below);
    names_.push_back(name);
    skipped_.emplace_back();
    return true;
  }

  /// Goes back up from an emptied folder, and removes it.
  bool leave() {
    if (names_.empty()) return false;
    Descriptor above(::openat(current_.get(), "..", folder_flags));
    if (!above) {
      note(system_failure());
      return false;
    }
    current_ = std::move(above);
    const std::string name = std::move(names_.back());
    names_.pop_back();
    skipped_.pop_back();
    if (::unlinkat(current_.get(), name.c_str(), AT_REMOVEDIR) < 0) skip(name);
    return true;
  }

  void skip(const std::string& name) {
    note(system_failure());
    skipped_.back().insert(name);
  }

  void note(Failure failure) {
    if (first_failure_) first_failure_ = std::move(failure);
  }

  Descriptor current_;
  std::vector<std::string> names_;              ///< From the top folder down to the current one.
  std::vector<std::set<std::string>> skipped_;  ///< For each of those, what could not go.
  Result<> first_failure_;
};

}  // namespace

Result<> remove_folder(const Path& folder) {
  Descriptor top(::open(folder.c_str(), folder_flags));
  if (!top && errno == ENOENT) return {};
  if (!top && (errno == ENOTDIR || errno == ELOOP)) {
    if (::unlink(folder.c_str()) < 0) return system_failure();
    return {};
  }
  if (!top && errno == EACCES && ::chmod(folder.c_str(), S_IRWXU) == 0) {
    top = Descriptor(::open(folder.c_str(), folder_flags));
  }
  if (!top) return system_failure();
  if (const Result<> emptied = TreeRemoval(std::move(top)).run(); !emptied) return emptied;
  if (::rmdir(folder.c_str()) < 0 && errno != ENOENT) return system_failure();
  return {};
}

}  // namespace orvi
