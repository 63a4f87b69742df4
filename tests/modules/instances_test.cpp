#include "json/write.h"
#include "modules/module_fixture.h"
#include "modules/state_file.h"

namespace orvi {
namespace {

class Instances : public ModuleFixture {
 protected:
  Instances() {
    write_file(folder / "m/1.0/module.json", manifest_with(R"({"config": [
        {"key": "user", "label": "User", "type": "string", "default": "me"},
        {"key": "token", "label": "Token", "type": "secret"},
        {"key": "count", "label": "How many", "type": "number", "required": true}]})"));
  }

  std::string stored_config(const std::string& id = "m") {
    return to_compact(must(load_app_modules_state(orvi.app())).state_of(id).config);
  }

  Result<Json> create_channel(std::string_view changes = "{}") {
    Json arguments{{"moduleId", "m"}, {"label", "Team"}, {"channel", "chat"}, {"priority", "low"}};
    arguments.merge_patch(parsed(changes));
    return orvi.call("module_create_channel", arguments);
  }
};

TEST_F(Instances, StateFileHasAFixedFormAndHoldsEveryTextSealed) {
  write_file(state_file, R"({"modules": {"m": {"config": {"user": "by hand", "tags": ["x"],
      "empty": ""}}}})");
  enable();
  const std::string text = read_file(state_file);
  const auto sealed = parsed(text)["modules"]["m"]["config"]["user"].get<std::string>();
  EXPECT_NE(sealed, "by hand");
  EXPECT_EQ(text, R"({
  "modules": {
    "m": {
      "enabled": true,
      "config": {
        "empty": "",
        "tags": [
          "x"
        ],
        "user": ")" + sealed +
                      R"("
      },
      "lastRunAt": null,
      "lastStatus": null,
      "lastError": null
    }
  }
})");
  orvi.restart();
  EXPECT_EQ(to_compact(listed()["configValues"]), R"({"count":null,"token":"","user":"by hand"})");
}

TEST_F(Instances, StateThatCannotBeReadIsReportedAndNeverOverwritten) {
  for (const auto& [content, verb] :
       {std::pair{R"({"modules": {"m": {"enabled": "yes"}}})", "parse"}, {"\xFF", "read"}}) {
    write_file(state_file, content);
    const auto error =
        StartsWith(fmt::format("Cannot {} module state {}: ", verb, state_file.c_str()));
    EXPECT_THAT(error_of(call("modules_list")), error);
    EXPECT_THAT(error_of(call("module_set_enabled", R"({"id": "m", "enabled": true})")), error);
    EXPECT_THAT(error_of(call("module_uninstall", R"({"id": "m"})")), error);
    EXPECT_THAT(error_of(run()), error);
    EXPECT_EQ(read_file(state_file), content);
    EXPECT_TRUE(exists(folder / "m"));
  }
}

TEST_F(Instances, StateThatCannotBeStoredSafelyIsNotSaved) {
  const auto save = [&](const Json& value) {
    return error_of(orvi.call("module_save_config", {{"id", "m"}, {"config", {{"user", value}}}}));
  };
  EXPECT_THAT(save(parsed(nested_arrays(125))), StartsWith("Could not serialize Orvi data: "));
  write_file(orvi.folders.state / "secret.key", "no key");
  EXPECT_THAT(save("text"), StartsWith("Could not protect the module settings: "));
  break_state_saves(ReplaceStep::sync_folder);
  EXPECT_EQ(save(1), "Could not sync Orvi data: injected fault");
  EXPECT_EQ(stored_config(), "{}");
  EXPECT_THAT(orvi.events("modules:changed"), IsEmpty());

  // When the old state cannot be put back either, the change stands, as in the data file.
  orvi.files.fail_when(
      [broken = false, modules = folder](ReplaceStep step, const Path& where) mutable {
        return where == modules && (broken = broken || step == ReplaceStep::sync_folder);
      });
  EXPECT_EQ(save(2), "(no error)");
  EXPECT_EQ(stored_config(), R"({"user":2})");
}

TEST_F(Instances, SecretsAreShownMaskedAndSurviveTheMaskComingBack) {
  configure({{"token", "hunter2"}, {"count", 0}, {"undeclared", 1}});
  EXPECT_EQ(to_compact(listed()["configValues"]), R"({"count":0,"token":"********","user":"me"})");
  configure({{"token", "********"}, {"user", "********"}});
  EXPECT_EQ(stored_config(), R"({"count":0,"token":"hunter2","user":"********"})");

  EXPECT_EQ(error_of(call("module_save_config",
                          R"({"id": "m", "config": {"user": "lost", "count": null}})")),
            "\"How many\" is required");
  configure({{"token", 1234}});
  EXPECT_EQ(to_compact(listed()["configValues"]), R"({"count":0,"token":"","user":"********"})");
}

TEST_F(Instances, KeepATextThatDidNotOpenThroughEverySaveThatLeavesItBe) {
  configure({{"count", 1}});
  const std::string sealed = store_unopened("token");
  const std::pair<const char*, Json> saves[] = {
      {"module_set_enabled", {{"id", "m"}, {"enabled", false}}},
      {"module_save_config", {{"id", "m"}, {"config", {{"user", "you"}, {"token", "********"}}}}},
      {"module_create_instance", {{"moduleId", "m"}, {"sourceId", "s-email"}}},
      {"module_set_package_enabled", {{"moduleId", "m"}, {"enabled", true}}},
      {"module_uninstall", {{"id", "m::s-email"}}},
  };
  const auto stored = [&] { return parsed(read_file(state_file))["modules"]["m"]["config"]; };
  for (const auto& [command, arguments] : saves) {
    must(orvi.call(command, arguments));
    EXPECT_EQ(stored()["token"], sealed) << command;
  }
  must(create_channel());
  orvi.restart();
  EXPECT_EQ(stored()["token"], sealed);
  EXPECT_EQ(to_compact(listed()["unopenedFields"]), R"(["token"])");
}

TEST_F(Instances, AreSwitchedOneByOneOrAsAPackage) {
  const auto switch_all = [&](const char* id) {
    return orvi.call("module_set_package_enabled", {{"moduleId", id}, {"enabled", true}});
  };
  EXPECT_EQ(error_of(switch_all("m")), "This connector has no channel instances to change");
  EXPECT_EQ(error_of(switch_all("m::a")), "Unknown module");
  EXPECT_EQ(error_of(call("module_set_enabled", R"({"id": "::m", "enabled": true})")),
            "Unknown module");

  write_file(folder / "m2/1/module.json", manifest_with(R"({"id": "m2"})"));
  for (const char* id : {"m::b", "m2", "m::a::x", "m"}) enable(id, false);
  std::vector<std::string> lines;
  for (Json& summary : must(switch_all("m"))) {
    lines.push_back(
        to_compact(std::vector{summary["id"], summary["channelId"], summary["enabled"]}));
  }
  EXPECT_THAT(lines, ElementsAre(R"(["m","s-agent",true])", R"(["m::a::x","a::x",true])",
                                 R"(["m::b","b",true])", R"(["m2","s-agent",false])"));
  EXPECT_EQ(listed("m::b")["channelLabel"], "b");
}

TEST_F(Instances, BindOnceToASourceThatExists) {
  const auto bind = [&](const char* module, const char* source) {
    return orvi.call("module_create_instance", {{"moduleId", module}, {"sourceId", source}});
  };
  EXPECT_EQ(error_of(bind("other", "s-email")), "Unknown module");
  EXPECT_EQ(error_of(bind("m", "nowhere")), "Unknown channel");
  EXPECT_EQ(error_of(bind("m", "s-agent")),
            "Mod already feeds that channel through its default instance; pick another channel");
  must(bind("m", "s-email"));
  EXPECT_EQ(error_of(bind("m", "s-email")), "This connector is already on that channel");
  EXPECT_EQ(stored_config("m::s-email"), R"({"count":null,"token":null,"user":"me"})");
}

TEST_F(Instances, ComeWithANewChannel) {
  EXPECT_EQ(error_of(create_channel(R"({"moduleId": "x", "label": ""})")), "Unknown module");
  EXPECT_EQ(error_of(create_channel(R"({"label": " ", "channel": ""})")),
            "Channel name is required");
  EXPECT_EQ(error_of(create_channel(R"({"channel": "Chat"})")), "Unknown channel type");
  EXPECT_EQ(error_of(create_channel(R"({"priority": "urgent"})")), "Unknown priority");

  const Json source =
      must(create_channel(R"({"label": " )" + std::string(100, 'x') + "\"}"))["sources"].back();
  EXPECT_THAT(source["token"].get<std::string>(), StartsWith("orvi_"));
  EXPECT_EQ(source["defaultPriority"], "low");
  EXPECT_EQ(source["actions"].size(), 2U);
  const Json instance = listed("m::" + source["id"].get<std::string>());
  EXPECT_EQ(instance["channelLabel"], std::string(80, 'x'));
  EXPECT_EQ(instance["enabled"], false);
}

TEST_F(Instances, LeaveNoChannelBehindWhenTheyCannotBeMade) {
  const std::string before = read_file(orvi.data_file());
  orvi.files.fail_at(ReplaceStep::write);
  EXPECT_EQ(error_of(create_channel()),
            "Could not create the channel: Could not write Orvi data: injected fault");
  break_state_saves();
  EXPECT_EQ(error_of(create_channel()), "Could not replace Orvi data: injected fault");
  orvi.files.heal();
  write_file(state_file, "{");
  EXPECT_THAT(error_of(create_channel()), StartsWith("Cannot parse module state "));
  EXPECT_EQ(read_file(orvi.data_file()), before);
}

}  // namespace
}  // namespace orvi
