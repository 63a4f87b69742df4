#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/window.h"

namespace orvi {

/// A file that is carried inside the executable.
struct Asset {
  std::string_view path;
  std::string_view compressed;  ///< With brotli.
  std::size_t size;             ///< Before it was compressed.
};

/// What a desktop needs to know about the program. It never changes.
struct ApplicationContext {
  std::string product_name;
  Size window_size;              ///< Until the window is first placed.
  std::string page_address;      ///< The only one that the view ever shows.
  std::span<const Asset> page;   ///< By URL path, below "orvi://app".
  std::span<const Asset> icons;  ///< Square PNG images, named by their side: "/32.png".
};

}  // namespace orvi
