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

Result<> remove_folder(const Path& folder) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  if (error) return fail(to_valid_utf8(error.message()));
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
