#pragma once

#include <span>
#include <string_view>

#include "platform/application_context.h"
#include "platform/linux/gtk/glib.h"

namespace orvi {

[[nodiscard]] OwnedBytes unpack_asset(const Asset& asset);

/// Null for a path that is not in the table.
[[nodiscard]] OwnedBytes unpack_asset(std::span<const Asset> assets, std::string_view path);

}  // namespace orvi
