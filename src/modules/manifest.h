#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "json/members.h"
#include "json/value.h"

namespace orvi {

inline constexpr std::string_view manifest_file_name = "module.json";

struct ModuleSchedule {
  std::string kind = "interval";  ///< The scheduler runs no other kind.
  std::uint64_t seconds = 900;    ///< 0 means never.
};

/// A setting that the user fills in for each instance.
struct ConfigField {
  std::string key;
  std::string label;
  std::string type;
  bool required = false;
  std::vector<std::string> options;  ///< The choices of an "enum".
  Json default_value;
  std::string help;

  [[nodiscard]] bool is_secret() const { return type == "secret"; }
};

/// Shown to the user before an install. Only a declarative fetch is held to them.
struct ModulePermissions {
  std::vector<std::string> network;  ///< "*", a host, or "*." and a domain.
  std::vector<std::string> filesystem;

  bool operator==(const ModulePermissions&) const = default;
};

/// A field of the module's items, for the rule editor to offer.
struct ModuleVariable {
  std::string path;
  std::string label;
  std::string type;
};

/// Something the module does when a task's button asks for it.
struct ChannelActionDecl {
  std::string id;
  std::string label;
  std::string description;
  bool danger = false;
  std::string confirm;
  bool closes_card = false;  ///< Unless the connector's reply says otherwise.
};

/// The request of a declarative module. All but the method are templates.
struct FetchSpec {
  std::string url;
  std::string method = "GET";
  JsonMap headers;
  std::optional<Json> body;
};

/// What a package says about itself.
struct ModuleManifest {
  std::uint32_t schema = 0;
  std::string id;
  std::string name;
  std::string version;
  std::string description;
  std::string author;
  std::string runtime = "declarative";
  std::optional<std::string> entry;  ///< The Python file, relative to the package's root.
  std::string target_source_id;      ///< The source that the default instance feeds.
  ModuleSchedule schedule;
  std::vector<ConfigField> config;
  ModulePermissions permissions;
  std::vector<std::string> state_files;
  std::vector<ModuleVariable> variables;
  std::vector<ChannelActionDecl> actions;
  std::vector<Json> suggested_rules;
  std::optional<FetchSpec> fetch;
  std::optional<Json> payload;  ///< The template of a fetched item; absent means the reply itself.

  [[nodiscard]] bool is_python() const { return runtime == "python"; }
};

/// Tests the shape only; `validate_manifest` judges the values.
Result<ModuleManifest> read_module_manifest(std::string_view text);

// clang-format off
template <> inline constexpr auto members<ModuleSchedule> = record("ModuleSchedule",
    member("kind", &ModuleSchedule::kind),
    member("seconds", &ModuleSchedule::seconds));

template <> inline constexpr auto members<ConfigField> = record("ConfigField",
    member("key", &ConfigField::key).required(),
    member("label", &ConfigField::label).required(),
    member("type", &ConfigField::type).required(),
    member("required", &ConfigField::required),
    member("options", &ConfigField::options),
    member("default", &ConfigField::default_value),
    member("help", &ConfigField::help));

template <> inline constexpr auto members<ModulePermissions> = record("ModulePermissions",
    member("network", &ModulePermissions::network),
    member("filesystem", &ModulePermissions::filesystem));

template <> inline constexpr auto members<ModuleVariable> = record("ModuleVariable",
    member("path", &ModuleVariable::path).required(),
    member("label", &ModuleVariable::label),
    member("type", &ModuleVariable::type));

template <> inline constexpr auto members<ChannelActionDecl> = record("ChannelActionDecl",
    member("id", &ChannelActionDecl::id).required(),
    member("label", &ChannelActionDecl::label).required(),
    member("description", &ChannelActionDecl::description),
    member("danger", &ChannelActionDecl::danger),
    member("confirm", &ChannelActionDecl::confirm),
    member("closesCard", &ChannelActionDecl::closes_card));

template <> inline constexpr auto members<FetchSpec> = record("FetchSpec",
    member("url", &FetchSpec::url).required(),
    member("method", &FetchSpec::method),
    member("headers", &FetchSpec::headers),
    member("body", &FetchSpec::body));

template <> inline constexpr auto members<ModuleManifest> = record("ModuleManifest",
    member("schema", &ModuleManifest::schema).required(),
    member("id", &ModuleManifest::id).required(),
    member("name", &ModuleManifest::name).required(),
    member("version", &ModuleManifest::version).required(),
    member("description", &ModuleManifest::description),
    member("author", &ModuleManifest::author),
    member("runtime", &ModuleManifest::runtime),
    member("entry", &ModuleManifest::entry),
    member("targetSourceId", &ModuleManifest::target_source_id),
    member("schedule", &ModuleManifest::schedule),
    member("config", &ModuleManifest::config),
    member("permissions", &ModuleManifest::permissions),
    member("stateFiles", &ModuleManifest::state_files),
    member("variables", &ModuleManifest::variables),
    member("actions", &ModuleManifest::actions),
    member("suggestedRules", &ModuleManifest::suggested_rules),
    member("fetch", &ModuleManifest::fetch),
    member("payload", &ModuleManifest::payload));
// clang-format on

}  // namespace orvi
