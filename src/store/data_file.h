#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "model/app_data.h"
#include "platform/files.h"
#include "platform/secrets.h"

namespace orvi {

struct SaveError {
  std::string message;
  bool new_content_stands = false;  ///< The old content could not be put back.
};

/// "orvi-data.json", and the lock that keeps other copies of the program away from it.
class DataFile {
 public:
  /// Creates the folder if need be and locks it. `files` and `secrets` must outlive the result.
  static Result<DataFile> open(Files& files, Secrets& secrets, const Path& folder);

  /// The stored data with its secrets opened, or nothing when there is no file yet.
  [[nodiscard]] Result<std::optional<AppData>> load() const;

  /// Replaces the file durably. Data that `load` would refuse is not written. With `previous`,
  /// a failure leaves that in the file, unless `new_content_stands`.
  [[nodiscard]] tl::expected<void, SaveError> save_app_data(
      const AppData& data, const AppData* previous = nullptr) const;

 private:
  DataFile(Files& files, Secrets& secrets, Path data_path, std::unique_ptr<FolderLock> lock);

  [[nodiscard]] TextWriter stored_text(const AppData& data) const;

  Files* files_;
  Secrets* secrets_;
  Path data_path_;
  std::unique_ptr<FolderLock> lock_;
};

/// What the user is told when one of the program's files could not be replaced.
[[nodiscard]] std::string describe_failed_save(const ReplaceError& error);

/// Seals the secret settings for a file. One that cannot be sealed is left empty, never plain.
void protect_secrets(Settings& settings, Secrets& secrets);

/// Refuses a secret setting that differs from `before` and cannot be sealed, since it would be
/// stored empty. The error names the key file.
Result<> check_new_secrets(const Settings& before, const Settings& after, Secrets& secrets);

/// Opens the secret settings that came from a file; a text that does not open stays as it is.
void unprotect_secrets(Settings& settings, Secrets& secrets);

}  // namespace orvi
