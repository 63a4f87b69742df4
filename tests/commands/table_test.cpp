#include "commands/table.h"

#include <regex>
#include <set>

#include "support/checks.h"
#include "support/temp_folder.h"

namespace orvi {
namespace {

TEST(CommandTable, HoldsExactlyTheCommandsThatThePageCalls) {
  const std::string bridge = read_file(ORVI_SOURCE_DIR "/ui/src/bridge/shellApi.ts");
  // The command that each method of the api sends.
  const std::regex call(R"re(=>\s*(?:call|state)(?:<\w+>)?\("([a-z_]+)")re");
  const std::multiset<std::string> called(
      std::sregex_token_iterator(bridge.begin(), bridge.end(), call, 1), {});

  std::multiset<std::string> offered;
  for (const Command& command : command_table()) offered.emplace(command.name);
  EXPECT_EQ(offered, called);
  EXPECT_EQ(offered.size(), 48);
}

}  // namespace
}  // namespace orvi
