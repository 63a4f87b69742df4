#include "modules/connector.h"

#include <array>

#include "base/text.h"
#include "json/read.h"
#include "json/write.h"
#include "modules/installed.h"
#include "modules/python.h"
#include "modules/sealed_config.h"
#include "modules/secret_mask.h"
#include "modules/state_file.h"

namespace orvi {
namespace {

constexpr ChildFailures action_failures{"Could not start the connector: ", "Action stopped"};

struct Connector {
  ModuleInstance instance;
  JsonMap config;
};

/// An instance that was bound to the source goes before one that feeds it by default.
Result<Connector> choose_connector(App& app, std::string_view source_id) {
  const std::vector<InstalledModule> installed = list_installed_modules(app);
  const Result<ModulesFile> file = load_app_modules_state(app);
  if (!file) return fail(file.error());
  Result<Connector> chosen = fail("No enabled connector is attached to this channel");
  for (const auto& [id, state] : file->modules) {
    const std::optional instance = find_installed_module(id, installed);
    if (!state.enabled || !instance || instance->source_id != source_id) continue;
    if (bound_source_id(id)) return Connector{*instance, state.config};
    if (!chosen) chosen = Connector{*instance, state.config};
  }
  return chosen;
}

/// A connector's output, of which only the last line counts.
class ConnectorReply {
 public:
  void take(const OutputLine& line) {
    last_line_ = line.text;
    too_long_ = line.too_long;
    all_text_ = all_text_ && (line.too_long || is_valid_utf8(line.text));
  }

  [[nodiscard]] Result<> readable() const {
    if (!all_text_) return fail("stream did not contain valid UTF-8");
    if (too_long_) return fail("the last line is longer than 8 MiB");
    return {};
  }

  [[nodiscard]] ConnectorOutcome outcome(const ChannelActionDecl& action) const {
    constexpr auto cards = std::to_array<std::string_view>({"done", "keep"});
    const Json reply = parse_json(last_line_).value_or(Json());
    const std::optional card = choice_member(reply, "card", cards);
    return {text_member(reply, "message").value_or("Action completed"),
            card ? *card == "done" : action.closes_card};
  }

 private:
  std::string last_line_;
  bool too_long_ = false;
  bool all_text_ = true;
};

Failure action_failed(const ChannelActionDecl& action, std::string_view errors) {
  const std::vector<std::string_view> lines = split(errors, '\n');
  const auto last = std::find_if_not(lines.rbegin(), lines.rend(), is_blank);
  if (last == lines.rend()) return fail("{} failed", action.label);
  return fail("{} failed: {}", action.label,
              take_chars(trim_trailing(*last, '\r'), quoted_error_limit));
}

Result<ConnectorOutcome> run_connector(Modules& modules, const Connector& connector,
                                       const ChannelActionDecl& action, const Task& task,
                                       const SecretMask& mask) {
  auto command = python_command(modules.app.files, connector.instance, connector.config);
  if (!command) return fail(command.error());
  command->environment["ORVI_ACTION"] = action.id;
  command->environment["ORVI_ACTION_TASK"] = to_compact(task_to_value(task));

  ConnectorReply reply;
  const Result<ChildEnd> end =
      run_child(modules, *command, action_failures, std::bind_front(&ConnectorReply::take, &reply));
  if (!end) return fail(end.error());
  if (const Result<> readable = reply.readable(); !readable) {
    return fail("Could not read the connector output: {}", readable.error());
  }
  if (!end->status.success()) return action_failed(action, mask(end->errors.text()));
  return reply.outcome(action);
}

}  // namespace

Result<ConnectorOutcome> run_connector_action(Modules& modules, const Task& task,
                                              const std::string& action_id) {
  const Modules::Lock lock = modules.lock_for_run();
  Result<Connector> connector = choose_connector(modules.app, task.source_id);
  if (!connector) return fail(connector.error());
  const ModuleManifest& manifest = connector->instance.module.manifest;
  const auto action = std::ranges::find(manifest.actions, action_id, &ChannelActionDecl::id);
  if (action == manifest.actions.end()) return fail("This connector does not declare that action");
  if (!manifest.is_python()) return fail("Only Python connectors can run channel actions");
  Result<JsonMap> config = handed_config(manifest, connector->config);
  if (!config) return fail(config.error());
  connector->config = std::move(*config);

  const SecretMask mask = secret_fields_mask(manifest, connector->config);
  return run_connector(modules, *connector, *action, task, mask).map_error(mask);
}

}  // namespace orvi
