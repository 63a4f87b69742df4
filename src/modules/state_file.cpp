/*
 * Reads the states of module instances from one JSON file and writes them back, opening text
 * settings on the way in and sealing them on the way out. Loading and saving pick the texts with
 * the same walk, so what a save seals is what the next load opens. A change runs load, edit and
 * save in that order, and an error at one step keeps the later ones from running. The caller's
 * lock must span all three, or a write in between would be lost.
 */
#include "modules/state_file.h"

#include "base/diagnostics.h"
#include "json/read.h"
#include "json/write.h"
#include "modules/layout.h"
#include "store/data_file.h"

namespace orvi {
namespace {

/// Every setting that is a text, whatever its field's type: all of them are stored sealed.
std::vector<std::string*> config_texts(ModulesFile& file) {
  std::vector<std::string*> texts;
  for (auto& [id, state] : file.modules) {
    for (auto& [key, value] : state.config) {
      // The pointers lead into `file`, so it must stay in place while they are used.
      if (value.is_string()) texts.push_back(value.get_ptr<std::string*>());
    }
  }
  return texts;
}

/// As the store does, a change whose old state cannot be put back stands.
Result<> replace_or_keep(Files& files, const Path& path, const TextWriter& text) {
  // Read before the replacement, since afterwards the old text is gone. A read error does not stop
  // the save; it is handed on through `old_content`.
  const auto previous = files.read(path);
  const auto old_content = [&]() -> Result<std::string> {
    if (!previous) return fail(previous.error());
    return previous->value_or("{}");
  };
  const auto replaced = replace_file_or_put_back(files, path, text.pieces(), old_content);
  if (replaced) return {};
  const std::string message = describe_failed_save(replaced.error().error);
  // When the new content stands, the save counts as done and is only reported: an error would tell
  // the caller that the old state still holds.
  if (!replaced.error().new_content_stands) return fail(message);
  report(message);
  return {};
}

}  // namespace

void ModuleState::add_defaults(const ModuleManifest& manifest) {
  for (const ConfigField& field : manifest.config) config.emplace(field.key, field.default_value);
}

ModuleState ModulesFile::state_of(const std::string& instance_id) const {
  const auto found = modules.find(instance_id);
  return found == modules.end() ? ModuleState{} : found->second;
}

Result<ModulesFile> load_app_modules_state(App& app) {
  const Path path = modules_state_file(app);
  const auto text = read_text_file(app.files, path);
  if (!text) return fail("Cannot read module state {}: {}", path_text(path), text.error());
  if (!*text) return ModulesFile{};
  Result<ModulesFile> file = read_text<ModulesFile>(**text);
  if (!file) return fail("Cannot parse module state {}: {}", path_text(path), file.error());
  for (std::string* value : config_texts(*file)) *value = app.secrets.unprotect_secret(*value);
  return file;
}

Result<> save_modules_state(App& app, ModulesFile file) {
  // `file` is the function's own copy, so sealing in place leaves the caller's texts plain.
  for (std::string* value : config_texts(file)) {
    Result<std::string> sealed = app.secrets.protect_secret(*value);
    if (!sealed) return fail("Could not protect the module settings: {}", sealed.error());
    *value = std::move(*sealed);
  }
  TextWriter text(JsonForm::pretty);
  json::write(text, file);
  if (!text.readable()) return fail("Could not serialize Orvi data: {}", text.readable().error());
  return replace_or_keep(app.files, modules_state_file(app), text);
}

Result<> change_modules_state(App& app, const std::function<Result<>(ModulesFile&)>& edit) {
  return load_app_modules_state(app).and_then([&](ModulesFile file) {
    return edit(file).and_then([&] { return save_modules_state(app, std::move(file)); });
  });
}

}  // namespace orvi
