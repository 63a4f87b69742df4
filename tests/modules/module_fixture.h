#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modules/packages.h"
#include "support/test_app.h"

namespace orvi {

/// An application with no tasks and no rules, driven through the module commands.
class ModuleFixture : public testing::Test {
 protected:
  ModuleFixture();

  /// `arguments` is JSON text.
  Result<Json> call(std::string_view command, std::string_view arguments = "{}");

  Result<Json> install(std::string_view package);
  void enable(const std::string& id = "m", bool enabled = true);
  void configure(const Json& config, const std::string& id = "m");
  Result<Json> run(const std::string& id = "m");

  /// Stores for `key` a text sealed elsewhere, as when an update dropped the field that held it
  /// and the data moved without its key, and starts again to load it. Gives that text.
  std::string store_unopened(const std::string& key, const std::string& id = "m");

  /// Installs the package of the module "m" and enables its default instance.
  void set_up(std::string_view package);

  /// An instance as "modules_list" shows it; null when it does not.
  Json listed(std::string_view id = "m");
  std::vector<std::string> listed_ids();

  /// The titles on the board, oldest first.
  std::vector<std::string> titles();

  /// Makes saves of the module state fail at one step, and nothing else.
  void break_state_saves(ReplaceStep step = ReplaceStep::move);

  TestApp orvi;
  const Path folder = orvi.folders.data / "modules";
  const Path state_file = folder / "state.json";
};

}  // namespace orvi
