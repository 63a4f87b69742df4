/*
 * Loads and saves the application data as JSON, with its secrets sealed on the way out and opened
 * on the way in. A DataFile comes only from open, which takes the folder lock first and keeps it
 * in the object, so loading and saving happen under that lock. Saving works on a sealed copy, and
 * the caller's data keeps its plain secrets. Each failure becomes a message that names the step
 * that went wrong.
 */
#include "store/data_file.h"

#include "base/diagnostics.h"

namespace orvi {
namespace {

std::string_view failure_words(ReplaceStep step) {
  switch (step) {
    case ReplaceStep::create_folder:
      return "Could not create data directory: ";
    case ReplaceStep::create_temporary:
      return "Could not create temporary data file: ";
    case ReplaceStep::write:
      return "Could not write Orvi data: ";
    case ReplaceStep::move:
      return "Could not replace Orvi data: ";
    case ReplaceStep::sync:
    // Both sync steps share the message after the switch. Without a default label, the compiler
    // can warn when a new step is not handled.
    case ReplaceStep::sync_folder:
      break;
  }
  return "Could not sync Orvi data: ";
}

SaveError to_save_error(const PutBackError& failure) {
  return {describe_failed_save(failure.error), failure.new_content_stands};
}

Failure load_failure(std::string_view verb, const Path& path, std::string_view cause) {
  return fail("Could not {} Orvi data at {}: {}. The original file was not changed.", verb,
              path_text(path), cause);
}

}  // namespace

DataFile::DataFile(Files& files, Secrets& secrets, Path data_path, std::unique_ptr<FolderLock> lock)
    : files_(&files),
      secrets_(&secrets),
      data_path_(std::move(data_path)),
      lock_(std::move(lock)) {}

Result<DataFile> DataFile::open(Files& files, Secrets& secrets, const Path& folder) {
  if (const auto created = files.create_folder(folder); !created) {
    return fail("{}{}", failure_words(ReplaceStep::create_folder), created.error());
  }
  auto lock = files.lock_folder(folder);
  if (!lock) return fail("Could not lock Orvi data at {}: {}", path_text(folder), lock.error());
  // A lock that could not be tried is an error above; an empty one means that another holder has
  // it.
  if (!*lock) return fail("Orvi is already running with the data at {}", path_text(folder));
  // Must come after the lock is held, or it could delete the temporary file that another running
  // copy is about to move into place.
  files.remove_temporaries(folder);
  return DataFile(files, secrets, folder / "orvi-data.json", std::move(*lock));
}

Result<std::optional<AppData>> DataFile::load() const {
  const auto text = read_text_file(*files_, data_path_);
  if (!text) return load_failure("read", data_path_, text.error());
  // Only a missing file counts as no data. One that cannot be read or parsed is an error, so the
  // caller can tell it from a first start and does not overwrite it by mistake.
  if (!*text) return std::nullopt;
  Result<AppData> data = read_app_data(**text);
  if (!data) return load_failure("parse", data_path_, data.error());
  unprotect_secrets(data->settings, *secrets_);
  return std::move(*data);
}

TextWriter DataFile::stored_text(const AppData& data) const {
  AppData stored = data;
  protect_secrets(stored.settings, *secrets_);
  return write_app_data_json(stored);
}

tl::expected<void, SaveError> DataFile::save_app_data(const AppData& data,
                                                      const AppData* previous) const {
  const TextWriter text = stored_text(data);
  // Checked before the file is touched, so this failure leaves the old content in place and
  // `new_content_stands` false.
  if (!text.readable()) {
    return tl::unexpected(SaveError{"Could not serialize Orvi data: " + text.readable().error()});
  }
  if (!previous) {
    return replace_file(*files_, data_path_, text.pieces()).map_error([](ReplaceError error) {
      return to_save_error({std::move(error)});
    });
  }
  // Passed as a function, so the previous data is sealed and serialized only if the replacement
  // asks for it.
  const auto old_content = [&] { return Result<std::string>(stored_text(*previous).text()); };
  return replace_file_or_put_back(*files_, data_path_, text.pieces(), old_content)
      .map_error(to_save_error);
}

std::string describe_failed_save(const ReplaceError& error) {
  return std::string(failure_words(error.step)) + error.cause;
}

void protect_secrets(Settings& settings, Secrets& secrets) {
  for (const auto& secret : secret_settings) {
    const Result<std::string> sealed = secrets.protect_secret(settings.*secret.field);
    if (!sealed) report("Could not protect a secret, so it is not stored: " + sealed.error());
    // The empty value also overwrites the plain text when sealing fails. In stored_text this hits
    // only the copy, so the secret stays usable in memory.
    settings.*secret.field = sealed.value_or("");
  }
}

Result<> check_new_secrets(const Settings& before, const Settings& after, Secrets& secrets) {
  for (const auto& secret : secret_settings) {
    const std::string& value = after.*secret.field;
    // Unchanged secrets are skipped, so one that can no longer be sealed does not block a change
    // to other settings.
    if (value == before.*secret.field) continue;
    // A trial only: the sealed text is thrown away, and saving seals the value again.
    if (const auto sealed = secrets.protect_secret(value); !sealed) {
      return fail("The {} cannot be sealed: {}", secret.name, sealed.error());
    }
  }
  return {};
}

void unprotect_secrets(Settings& settings, Secrets& secrets) {
  for (const auto& secret : secret_settings) {
    settings.*secret.field = secrets.unprotect_secret(settings.*secret.field);
  }
}

}  // namespace orvi
