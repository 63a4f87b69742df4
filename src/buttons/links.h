#pragma once

#include <string>

#include "base/result.h"
#include "platform/desktop.h"

namespace orvi {

/// Opens a web, mail or telephone link, taken exactly as given, and refuses every other kind.
Result<> open_url_checked(Desktop& desktop, const std::string& url);

/// Opens a file or folder. A NUL is refused: the system would end the path there.
Result<> open_path_checked(Desktop& desktop, const std::string& path);

}  // namespace orvi
