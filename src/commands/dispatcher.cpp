#include "commands/dispatcher.h"

#include <algorithm>

#include "commands/table.h"

namespace orvi {

void Dispatcher::dispatch_command(std::string_view name, Json arguments, Answer answer) {
  const std::span table = command_table();
  const auto found = std::ranges::find(table, name, &Command::name);
  if (found == table.end()) {
    answer(fail("Command {} not found", name));
  } else if (found->may_wait) {
    workers_.start([this, found, arguments = std::move(arguments), answer = std::move(answer)] {
      found->run(services_, arguments, answer);
    });
  } else {
    found->run(services_, arguments, answer);
  }
}

}  // namespace orvi
