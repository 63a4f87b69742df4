/*
 * Puts together the fixed description of the application, with its name, window size and embedded
 * page and icons, that main.cpp opens the desktop with.
 */
#pragma once

#include <span>

#include "platform/application_context.h"

namespace orvi {

// The build writes these two; see cmake/Embed.cmake.
extern const std::span<const Asset> embedded_page;
extern const std::span<const Asset> embedded_icons;

[[nodiscard]] inline ApplicationContext generate_context() {
  return {
      .product_name = "Orvi",
      .window_size = {430, 860},
      .page_address = ORVI_PAGE_ADDRESS,
      .page = embedded_page,
      .icons = embedded_icons,
  };
}

}  // namespace orvi
