#pragma once

#include <span>

#include "commands/command.h"

namespace orvi {

/// Every command that the page can call.
[[nodiscard]] std::span<const Command> command_table();

}  // namespace orvi
