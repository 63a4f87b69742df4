/*
 * Replaces files durably through the `Files` interface, and copies trees with std::filesystem
 * directly. A replacement is written to a temporary file in the target's own folder, synced and
 * then moved into place. Each failure carries the step it came from, since a failed folder sync is
 * the one case where the new content is already visible. `copy_path` and `copy_folder` call each
 * other on the way down a tree, and the first failure ends the copy with what was made so far left
 * in place.
 */
#include "platform/files.h"

#include <array>
#include <vector>

#include "base/text.h"

namespace orvi {

std::string path_text(const Path& path) {
  return to_valid_utf8(path.string());
}

Result<std::optional<std::string>> read_text_file(Files& files, const Path& file) {
  auto content = files.read(file);
  // The three tests stand for a read that worked, a file that exists, and text that is invalid. A
  // missing file passes through as an empty optional, not as an error.
  if (content && *content && !is_valid_utf8(**content)) return fail("the text is not valid UTF-8");
  return content;
}

namespace {

Failure filesystem_failure(const std::error_code& error) {
  return fail(to_valid_utf8(error.message()));
}

/// The names in a folder, read before anything below it is opened, so that a deep tree needs no
/// more descriptors than a flat one.
Result<std::vector<Path>> list_names(const Path& folder) {
  std::vector<Path> names;
  std::error_code error;
  // A failed `increment` also turns the iterator into the end, so only `error` tells a listing
  // that broke off from a complete one.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  if (error) return filesystem_failure(error);
  return names;
}

Result<> copy_folder(const Path& from, const Path& to) {
  const Result<std::vector<Path>> names = list_names(from);
  if (!names) return fail(names.error());
  std::error_code error;
  std::filesystem::create_directory(to, error);
  if (error) return filesystem_failure(error);
  for (const Path& name : *names) {
    if (Result<> copied = copy_path(from / name, to / name); !copied) return copied;
  }
  std::filesystem::permissions(to, std::filesystem::status(from, error).permissions(), error);
  if (error) return filesystem_failure(error);
  return {};
}

}  // namespace

Result<> copy_path(const Path& from, const Path& to) {
  std::error_code error;
  // Looks at the link itself. With `status`, a link to a folder would count as a directory and be
  // copied with all its content.
  const std::filesystem::file_status status = std::filesystem::symlink_status(from, error);
  if (error) return filesystem_failure(error);
  switch (status.type()) {
    case std::filesystem::file_type::directory:
      return copy_folder(from, to);
    case std::filesystem::file_type::symlink:
      std::filesystem::copy_symlink(from, to, error);
      break;
    case std::filesystem::file_type::regular:
      std::filesystem::copy_file(from, to, error);
      break;
    // Sockets, pipes and devices come here with `error` clear, so a folder that holds one is still
    // copied with success.
    default:
      break;
  }
  if (error) return filesystem_failure(error);
  return {};
}

tl::expected<void, ReplaceError> replace_file(Files& files, const Path& file,
                                              std::span<const std::string_view> pieces) {
  using enum ReplaceStep;
  const auto failed = [](ReplaceStep step, const auto& result) {
    return tl::unexpected(ReplaceError{step, result.error()});
  };
  const Path folder = file.parent_path();
  if (auto done = files.create_folder(folder); !done) return failed(create_folder, done);
  // A move in a single step needs both names on one file system, which the target's own folder
  // provides.
  const auto temporary = files.create_temporary(folder);
  if (!temporary) return failed(create_temporary, temporary);
  if (auto done = (*temporary)->write(pieces); !done) return failed(write, done);
  // Must come before the move, or a crash could leave the file's name on content that never
  // reached the disk.
  if (auto done = (*temporary)->sync(); !done) return failed(sync, done);
  if (auto done = (*temporary)->move_over(file); !done) return failed(move, done);
  // The move changed the folder's list of names, which needs a sync of its own before the new file
  // is sure to survive a crash.
  if (auto done = files.sync_folder(folder); !done) return failed(sync_folder, done);
  return {};
}

Result<> replace_with_file(Files& files, const Path& file, const Path& written) {
  const auto content = files.read(written);
  if (!content) return fail(content.error());
  if (!*content) return fail("it is gone");
  // Only the cause is passed on. A failed folder sync is an error here as well, though the new
  // content is in place by then.
  return replace_file(files, file, std::array{std::string_view(**content)})
      .map_error([](ReplaceError error) { return std::move(error.cause); });
}

tl::expected<void, PutBackError> replace_file_or_put_back(
    Files& files, const Path& file, std::span<const std::string_view> pieces,
    const std::function<Result<std::string>()>& old_content) {
  auto replaced = replace_file(files, file, pieces);
  if (replaced) return {};
  PutBackError failure{std::move(replaced.error())};
  // Every earlier step fails with the old content still in place, so there is nothing to put back
  // and `new_content_stands` stays false.
  if (failure.error.step != ReplaceStep::sync_folder) return tl::unexpected(std::move(failure));
  const auto restored = old_content()
                            .map_error([](std::string cause) {
                              // Filed under a step before `sync_folder`, so that old content which
                              // could not be obtained counts below as not restored.
                              return ReplaceError{ReplaceStep::write, std::move(cause)};
                            })
                            .and_then([&](const std::string& old) {
                              return replace_file(files, file, std::array{std::string_view(old)});
                            });
  // A folder that cannot be synced now holds the old content again, which is all that a caller
  // who undoes its change needs.
  failure.new_content_stands = !restored && restored.error().step != ReplaceStep::sync_folder;
  // The first error is returned even when the old content is back, because the save itself did
  // fail.
  return tl::unexpected(std::move(failure));
}

}  // namespace orvi
