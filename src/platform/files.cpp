#include "platform/files.h"

#include "base/text.h"

namespace orvi {

std::string path_text(const Path& path) {
  return to_valid_utf8(path.string());
}

Result<std::optional<std::string>> read_text_file(Files& files, const Path& file) {
  auto content = files.read(file);
  if (content && *content && !is_valid_utf8(**content)) return fail("the text is not valid UTF-8");
  return content;
}

namespace {

Failure filesystem_failure(const std::error_code& error) {
  return fail(to_valid_utf8(error.message()));
}

Result<> copy_folder(const Path& from, const Path& to) {
  std::error_code error;
  std::filesystem::create_directory(to, error);
  if (error) return filesystem_failure(error);
  for (std::filesystem::directory_iterator entry(from, error), end; !error && entry != end;
       entry.increment(error)) {
    if (Result<> copied = copy_path(entry->path(), to / entry->path().filename()); !copied) {
      return copied;
    }
  }
  if (error) return filesystem_failure(error);
  std::filesystem::permissions(to, std::filesystem::status(from, error).permissions(), error);
  if (error) return filesystem_failure(error);
  return {};
}

}  // namespace

Result<> copy_path(const Path& from, const Path& to) {
  std::error_code error;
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
  const auto temporary = files.create_temporary(folder);
  if (!temporary) return failed(create_temporary, temporary);
  if (auto done = (*temporary)->write(pieces); !done) return failed(write, done);
  if (auto done = (*temporary)->sync(); !done) return failed(sync, done);
  if (auto done = (*temporary)->move_over(file); !done) return failed(move, done);
  if (auto done = files.sync_folder(folder); !done) return failed(sync_folder, done);
  return {};
}

}  // namespace orvi
