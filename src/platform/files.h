#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/interface.h"
#include "base/result.h"

namespace orvi {

using Path = std::filesystem::path;

/// A new file, readable by its owner only, that is deleted with this object unless it was moved.
class TemporaryFile : public Interface {
 public:
  /// Appends the pieces in order, all of them or with an error.
  virtual Result<> write(std::span<const std::string_view> pieces) = 0;

  /// Returns once the content is on the disk.
  virtual Result<> sync() = 0;

  /// Takes the place of `target` in one step.
  virtual Result<> move_over(const Path& target) = 0;

  /// Becomes `target` in one step, and fails when that exists.
  virtual Result<> move_to_new(const Path& target) = 0;
};

/// Held until it is destroyed or the process ends, however it ends. No child inherits it.
class FolderLock : public Interface {};

/// The file operations that stored data depends on, behind an interface so that a test can fail
/// any one of them. Safe on any thread. An error is the system's description of the failure.
class Files : public Interface {
 public:
  /// The whole content, or nothing when the file does not exist.
  virtual Result<std::optional<std::string>> read(const Path& file) = 0;

  /// Makes the folder, private to its owner, with any missing parents.
  virtual Result<> create_folder(const Path& folder) = 0;

  virtual Result<std::unique_ptr<TemporaryFile>> create_temporary(const Path& folder) = 0;

  /// Deletes the temporary files that a process killed in mid-save left in the folder.
  virtual void remove_temporaries(const Path& folder) = 0;

  /// Returns once the folder's list of names is on the disk.
  virtual Result<> sync_folder(const Path& folder) = 0;

  /// Takes the folder's exclusive lock without waiting; null when another holder has it.
  virtual Result<std::unique_ptr<FolderLock>> lock_folder(const Path& folder) = 0;
};

/// The files of this machine.
Files& system_files();

/// A path as it may stand in a message or in the data: always valid UTF-8.
[[nodiscard]] std::string path_text(const Path& path);

/// Like `Files::read`, and a content that is not UTF-8 is an error.
Result<std::optional<std::string>> read_text_file(Files& files, const Path& file);

/// Deletes a folder with all it holds, following no link. One that is not there is no failure.
/// Folders that their owner made read-only go too, and no tree is too deep. What cannot go stays,
/// with all that can go gone, and the first failure is the answer.
Result<> remove_folder(const Path& folder);

/// Copies a file, a link or a folder with all it holds to `to`, which must not exist. Links are
/// copied as links and never followed; what is none of the three is left out. A folder gets its
/// permissions once it is filled, so a read-only one is copied too.
Result<> copy_path(const Path& from, const Path& to);

/// Moves `from` to `to`, and whatever was at `to` to `from`: in one step where the file system can.
Result<> swap_paths(const Path& from, const Path& to);

enum class ReplaceStep { create_folder, create_temporary, write, sync, move, sync_folder };

struct ReplaceError {
  ReplaceStep step;
  std::string cause;
};

/// Replaces a file's content durably: whenever the machine stops, the file holds the old content
/// or the new. A failure leaves no temporary file and the old content, except that after a failed
/// `sync_folder` the new content is in place but not known to be on the disk.
tl::expected<void, ReplaceError> replace_file(Files& files, const Path& file,
                                              std::span<const std::string_view> pieces);

/// `replace_file` with the content of a file that was written elsewhere, such as a download. A
/// `written` file that is not there is a failure too.
Result<> replace_with_file(Files& files, const Path& file, const Path& written);

struct PutBackError {
  ReplaceError error;
  bool new_content_stands = false;  ///< The old content could not be put back in its place.
};

/// `replace_file` for a caller that undoes its change when the save fails. When only the folder's
/// sync fails, the new content is in place already, so `old_content` is written back; should that
/// fail before it is in place too, the new content stands and the caller keeps its change.
tl::expected<void, PutBackError> replace_file_or_put_back(
    Files& files, const Path& file, std::span<const std::string_view> pieces,
    const std::function<Result<std::string>()>& old_content);

}  // namespace orvi
