#pragma once

#include <string_view>

#include "base/result.h"
#include "platform/files.h"

namespace orvi {

/// Names the program's folders, so it must never change.
inline constexpr std::string_view application_id = "app.orvi.panel";

/// The program's own folders for the current user. They need not exist yet.
struct Folders {
  Path data;   ///< The data file and the modules.
  Path state;  ///< The key to the secrets: apart, so that a copy of `data` holds no usable one.
};

Result<Folders> locate_folders();

}  // namespace orvi
