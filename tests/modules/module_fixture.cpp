#include "modules/module_fixture.h"

#include "base/crypto.h"
#include "json/write.h"

namespace orvi {

ModuleFixture::ModuleFixture() {
  must(change_data(orvi.app(), [](AppData& data) {
    data.tasks.clear();
    data.rules.clear();
  }));
}

Result<Json> ModuleFixture::call(std::string_view command, std::string_view arguments) {
  return orvi.call(command, parsed(arguments));
}

Result<Json> ModuleFixture::install(std::string_view package) {
  return orvi.call("module_install", install_arguments(package));
}

void ModuleFixture::enable(const std::string& id, bool enabled) {
  must(orvi.call("module_set_enabled", {{"id", id}, {"enabled", enabled}}));
}

void ModuleFixture::configure(const Json& config, const std::string& id) {
  must(orvi.call("module_save_config", {{"id", id}, {"config", config}}));
}

Result<Json> ModuleFixture::run(const std::string& id) {
  return orvi.call("module_run_now", {{"id", id}});
}

std::string ModuleFixture::store_unopened(const std::string& key, const std::string& id) {
  const std::string sealed = encode_base64("orvi\x01\x01" + random_bytes(40));
  Json state = parsed(read_file(state_file));
  state["modules"][id]["config"][key] = sealed;
  write_file(state_file, to_pretty(state));
  orvi.restart();
  return sealed;
}

void ModuleFixture::set_up(std::string_view package) {
  must(install(package));
  enable();
}

Json ModuleFixture::listed(std::string_view id) {
  for (const Json& summary : must(call("modules_list"))) {
    if (text_member(summary, "id") == id) return summary;
  }
  return nullptr;
}

std::vector<std::string> ModuleFixture::listed_ids() {
  std::vector<std::string> ids;
  for (const Json& summary : must(call("modules_list"))) ids.push_back(*text_member(summary, "id"));
  return ids;
}

std::vector<std::string> ModuleFixture::titles() {
  std::vector<std::string> titles;
  for (const Snapshot now = orvi.data(); const auto& task : now->tasks) {
    titles.insert(titles.begin(), task->title);
  }
  return titles;
}

void ModuleFixture::break_state_saves(ReplaceStep step) {
  orvi.files.fail_when([step, modules = folder](ReplaceStep attempted, const Path& where) {
    return attempted == step && where == modules;
  });
}

}  // namespace orvi
