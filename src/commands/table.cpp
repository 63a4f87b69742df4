#include "commands/table.h"

#include <vector>

#include "commands/tasks.h"

namespace orvi {

std::span<const Command> command_table() {
  static const std::vector<Command> table = {
      // Tasks
      command("get_state", get_state),

      // Sources

      // Rules and activity

      // Settings and the shortcut

      // The window

      // Desktop services

      // Backups and AI models

      // The relay

      // Modules
  };
  return table;
}

}  // namespace orvi
