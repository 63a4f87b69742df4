/*
 * Checks a manifest's ids, version, paths and declared types. Each check gives success or a
 * message, and they are chained so that the first failure ends the run. The name checks share one
 * ASCII-only helper and differ in the marks they allow. Nothing here alters the manifest: blanks
 * trimmed for a test remain in its text.
 */
#include "modules/validation.h"

#include <array>
#include <set>

#include "base/text.h"

namespace orvi {
namespace {

constexpr std::size_t module_id_limit = 64;
constexpr std::size_t version_limit = 128;

constexpr auto config_types = std::to_array<std::string_view>(
    {"string", "string-list", "number", "boolean", "enum", "secret", "directory"});

/// Not empty, and nothing but ASCII letters, digits and the given marks.
bool is_word(std::string_view text, std::string_view marks) {
  return !text.empty() && std::ranges::all_of(text, [&](char c) {
    return is_ascii_alphanumeric(c) || marks.find(c) != std::string_view::npos;
  });
}

bool is_valid_version(std::string_view version) {
  // "1.0-rc.1+5" passes. No slash is among the marks, and the rule on the last dot also refuses
  // "." and "..".
  return is_word(version, "+-._") && version.size() <= version_limit && !version.ends_with('.');
}

Result<> validate_variables(const std::vector<ModuleVariable>& variables) {
  const auto is_field_name = [](std::string_view name) { return is_word(name, "-_"); };
  for (const ModuleVariable& variable : variables) {
    if (!std::ranges::all_of(split(trim(variable.path), '.'), is_field_name)) {
      return fail("Module variable path \"{}\" must be dot-separated field names", variable.path);
    }
  }
  return {};
}

Result<> validate_actions(const std::vector<ChannelActionDecl>& actions) {
  std::set<std::string_view> ids;
  for (const ChannelActionDecl& action : actions) {
    const std::string_view id = trim(action.id);
    // `insert` runs only for a well-formed id and reports false for one already seen. Ids are
    // compared trimmed, so "run" and " run" clash.
    if (!is_word(id, "-_") || !ids.insert(id).second) {
      return fail("Channel action id \"{}\" must be unique and use letters, digits, '-' or '_'",
                  action.id);
    }
    if (is_blank(action.label)) return fail("Channel action \"{}\" needs a label", action.id);
  }
  return {};
}

Result<> validate_runtime(const ModuleManifest& manifest) {
  if (manifest.is_python()) {
    // A missing entry is treated like a blank one.
    const std::string entry = manifest.entry.value_or("");
    if (is_blank(entry)) return fail("Python modules need an entry file");
    if (!is_safe_package_path(entry)) {
      return fail("Python entry must be a relative path inside the package");
    }
  } else if (manifest.runtime != "declarative") {
    // Past this branch the runtime can only be "declarative", which is why the next one tests
    // nothing but `fetch`.
    return fail("Unknown runtime \"{}\" (declarative or python)", manifest.runtime);
  } else if (!manifest.fetch) {
    return fail("Declarative modules need a fetch spec");
  }
  return {};
}

Result<> validate_config(const std::vector<ConfigField>& fields) {
  for (const ConfigField& field : fields) {
    if (!is_one_of(field.type, config_types)) {
      return fail(R"(Config field "{}" has unknown type "{}")", field.key, field.type);
    }
  }
  return {};
}

}  // namespace

bool is_valid_module_id(std::string_view id) {
  // Capitals are refused, not converted: two ids that differ only in case would share a folder on
  // a file system that ignores case.
  return is_word(id, "-_.") && id.size() <= module_id_limit && !id.ends_with('.') &&
         id == to_lower(id);
}

bool is_safe_package_path(std::string_view path) {
  const auto is_safe_segment = [](std::string_view segment) {
    // "lib/../x" fails at its segment "..", which ends with a dot; "." falls to the same rule.
    // Windows drops dots and blanks at the end of a name, so such names would not mean the same
    // everywhere.
    return !segment.empty() && !segment.ends_with('.') && !segment.ends_with(' ');
  };
  // On Windows a backslash separates folders and a colon can follow a drive letter, so neither may
  // occur anywhere.
  return path.find_first_of("\\:") == std::string_view::npos &&
         std::ranges::all_of(split(path, '/'), is_safe_segment);
}

Result<> validate_manifest(const ModuleManifest& manifest) {
  // Tested first, because the rules below are those of schema 1.
  if (manifest.schema != 1) {
    return fail("Unsupported manifest schema {} (expected 1)", manifest.schema);
  }
  if (!is_valid_module_id(manifest.id)) {
    return fail("Module id must be lowercase letters, digits, '-', '_' or '.'");
  }
  if (!is_valid_version(manifest.version)) {
    return fail("Module version must be a safe version identifier");
  }
  return validate_variables(manifest.variables)
      .and_then([&] { return validate_actions(manifest.actions); })
      .and_then([&] { return validate_runtime(manifest); })
      .and_then([&] { return validate_config(manifest.config); });
}

}  // namespace orvi
