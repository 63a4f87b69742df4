/*
 * Sends patches through the set_settings command and checks what is stored and how the window
 * follows. Members that cannot be accepted are skipped without an error, while a failed save is
 * reported and leaves the window as it was.
 */
#include "shell/shell_fixture.h"

namespace orvi {
namespace {

using SettingsTest = ShellTest;

TEST_F(SettingsTest, APatchIsTidiedAndWhatIsUnacceptableIsSkipped) {
  // The steps build on each other: a refused value must leave what an earlier step stored, as port
  // 0 leaves 65535. Text is trimmed and URLs lose their trailing slashes. Blank text differs by
  // key: it resets the channel, keeps the model and clears the API key.
  const struct {
    std::string key;
    std::string given;
    std::string stored;
  } steps[] = {
      {"webhookPort", "65535", "65535"},
      {"webhookPort", "0", "65535"},
      {"webhookPort", "70000", "65535"},
      {"webhookPort", "4321.0", "65535"},
      {"alwaysOnTop", "0", "true"},
      {"alwaysOnTop", "false", "false"},
      {"relayUrl", R"(" wss://relay.example// ")", R"("wss://relay.example")"},
      {"relayChannel", R"(" beta ")", R"("beta")"},
      {"relayChannel", R"("  ")", R"("alpha")"},
      {"relayToken", R"(" t ")", R"("t")"},
      {"collapsedLength", "1", "120.0"},
      {"collapsedLength", "120.0000001", "120.0"},
      {"aiBaseUrl", R"("http://ai.example/v1/")", R"("http://ai.example/v1")"},
      {"aiBaseUrl", R"(" / ")", R"("http://ai.example/v1")"},
      {"aiModel", R"(" small ")", R"("small")"},
      {"aiModel", R"("")", R"("small")"},
      {"aiApiKey", R"(" key ")", R"("key")"},
      {"aiApiKey", R"("")", R"("")"},
      {"windowMode", R"("Free")", R"("edge")"},
      {"dockEdge", R"("left")", R"("right")"},
  };
  for (const auto& [key, given, stored] : steps) {
    patch(to_compact(key) + ":" + given);
    EXPECT_EQ(to_compact(to_value(settings()).at(key)), stored) << key << " " << given;
  }
  EXPECT_FALSE(window.always_on_top);
  EXPECT_EQ(told("win:collapsed"), "[]");
  // A patch that is not an object is accepted.
  must(run("set_settings", R"({"patch":[]})"));
}

TEST_F(SettingsTest, AFailedSaveLeavesTheWindowAlone) {
  break_saving();
  EXPECT_THAT(error_of(run("set_settings", R"({"patch":{"windowMode":"free"}})")),
              EndsWith("injected fault"));
  // The window must change only after the save, or it would be free while the settings still say
  // edge.
  EXPECT_TRUE(window.always_on_top && !window.minimum_size);
}

}  // namespace
}  // namespace orvi
