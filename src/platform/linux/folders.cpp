/*
 * Works out the program's data and state folders from the environment, without creating them: an
 * XDG variable names the base, or else a default below HOME does.
 */
#include "platform/folders.h"

#include <cstdlib>

namespace orvi {
namespace {

/// By the XDG rules a variable that holds no absolute path counts as unset.
std::optional<Path> absolute_path_in(const char* variable) {
  const char* value = std::getenv(variable);
  // An empty value is not an absolute path either, so it counts as unset.
  if (!value || !Path(value).is_absolute()) return std::nullopt;
  return value;
}

Result<Path> own_folder(const char* variable, const Path& default_below_home) {
  if (const auto base = absolute_path_in(variable)) return *base / application_id;
  if (const auto home = absolute_path_in("HOME")) {
    // With HOME as "/home/u" and XDG_DATA_HOME unset, the data folder is
    // "/home/u/.local/share/app.orvi.panel".
    return *home / default_below_home / application_id;
  }
  return fail("neither {} nor HOME names a folder", variable);
}

}  // namespace

Result<Folders> locate_folders() {
  return own_folder("XDG_DATA_HOME", ".local/share").and_then([](const Path& data) {
    return own_folder("XDG_STATE_HOME", ".local/state").map([&](const Path& state) {
      return Folders{data, state};
    });
  });
}

}  // namespace orvi
