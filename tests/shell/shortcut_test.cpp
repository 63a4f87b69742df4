/*
 * Follows a shortcut from its text to the key held at the desktop. A change releases the old key,
 * grabs the new one and then saves; a failure at a later step has to undo the earlier ones. The
 * tests therefore compare two views, the status the application reports and the key the desktop
 * really holds, and set failures for grabbing, releasing and saving.
 */
#include "shell/shell_fixture.h"
#include "shell/shortcut_text.h"

namespace orvi {
namespace {

class ShortcutTest : public ShellTest {
 protected:
  Result<Json> set(const std::string& shortcut) {
    return run("set_shortcut", R"({"shortcut":)" + to_compact(shortcut) + "}");
  }

  std::string status() { return to_compact(must(run("shortcut_status"))); }
  // Asks the desktop rather than the application, so a status that is out of step with the real
  // key shows up.
  std::string held_key() { return hot_key.held ? hot_key.held->key : "none"; }

  /// Another program takes these keys.
  void take(std::vector<std::string> keys) {
    // The list is copied because the desktop calls this after take has returned. A later take
    // replaces the whole list, so keys named earlier are free again. Only the key counts, not its
    // modifiers.
    hot_key.grab_outcome = [keys](const KeyChord& chord) {
      return std::ranges::count(keys, chord.key) ? Result<>(fail("taken")) : Result<>();
    };
  }
};

TEST(ShortcutText, ReadsWhatTheRecorderMakesAndNothingElse) {
  // The flags of a chord are Ctrl, Alt and Shift, in that order. In "Shift++" the last plus is the
  // key itself.
  const std::pair<std::string_view, KeyChord> accepted[] = {
      {"CommandOrControl+Alt+Shift+PageDown", {true, true, true, "PageDown"}},
      {"CommandOrControl+Shift++", {true, false, true, "+"}},
      {" Control+7 ", {true, false, false, "7"}},
      {"Alt+Ж", {false, true, false, "Ж"}},
      {"Alt+SS", {false, true, false, "SS"}},
      {"Shift+F24", {false, false, true, "F24"}},
  };
  for (const auto& [text, chord] : accepted) EXPECT_EQ(must(parse_shortcut(text)), chord) << text;

  for (const char* text : {"Alt+", "Alt+Shift", "F25", "Alt+A+B", "Hyper+K", "Alt+Escape"}) {
    EXPECT_THAT(error_of(parse_shortcut(text)), HasSubstr("is not a key combination")) << text;
  }
  // Function keys may stand without Ctrl or Alt, as "Shift+F24" does above, but a bare "F" is a
  // letter.
  for (const char* text : {"Shift+K", "Space", "F"}) {
    EXPECT_THAT(error_of(parse_shortcut(text)), HasSubstr("needs Ctrl or Alt")) << text;
  }
}

TEST_F(ShortcutTest, OneThatWasNeverRegisteredCanStillBeChanged) {
  take({"Space"});
  restart();
  EXPECT_THAT(status(), StartsWith(R"({"error":"taken","registered":false)"));
  // No key was held before, so there is none to restore and the error names only the refusal.
  EXPECT_EQ(error_of(set("Alt+Space")), "Could not register shortcut: taken");

  must(set("  Alt+K "));
  EXPECT_EQ(status(), R"({"error":null,"registered":true,"shortcut":"Alt+K"})");
  press_shortcut();
  EXPECT_EQ(told("win:collapsed"), "[true]");

  // A blank stored shortcut means that none is wanted: nothing is registered and no error is
  // shown.
  restart_with([](Settings& stored) { stored.toggle_shortcut = " "; });
  EXPECT_EQ(status(), R"({"error":null,"registered":false,"shortcut":" "})");
  must(set("F8"));
  EXPECT_EQ(held_key(), "F8");
}

TEST_F(ShortcutTest, ARestoredShortcutIsNotInForceUntilItIsSaved) {
  must(set("Alt+J"));
  const std::string backup = must(run("export_data")).get<std::string>();
  must(set("Alt+K"));
  must(call("import_data", {{"json", backup}}));
  // The import replaces the stored text but not the key in force, so the status shows J as not
  // registered while K still works. Setting J once more brings the two together.
  EXPECT_EQ(held_key(), "K");
  EXPECT_THAT(status(), HasSubstr(R"("registered":false,"shortcut":"Alt+J")"));

  must(set("Alt+J"));
  EXPECT_EQ(held_key(), "J");
  EXPECT_EQ(status(), R"({"error":null,"registered":true,"shortcut":"Alt+J"})");
}

TEST_F(ShortcutTest, AFailedChangeLeavesThePreviousOneInForce) {
  const std::string before = status();
  take({"K"});
  break_saving();
  // This is the shortcut already in force apart from the spaces, so it succeeds although saving is
  // broken.
  must(set(" CommandOrControl+Shift+Space "));

  // Each case fails one step later: empty text, parsing, grabbing, saving. By the last one, Space
  // has been released and must be grabbed again.
  const std::pair<std::string, std::string> refusals[] = {
      {" ", "Shortcut cannot be empty"},
      {"Shift+J", "Could not register shortcut: “Shift+J” needs"},
      {"Alt+K", "Could not register shortcut: taken"},
      {"Alt+J", "Could not save shortcut: "},
  };
  for (const auto& [shortcut, error] : refusals) {
    EXPECT_THAT(error_of(set(shortcut)), StartsWith(error));
    EXPECT_EQ(held_key(), "Space");
    EXPECT_EQ(status(), before);
  }
}

TEST_F(ShortcutTest, AFailedRecoveryShowsInTheStatus) {
  // Space is held at this moment, but once released for the change it cannot be had back, so both
  // errors are reported.
  take({"Space", "K"});
  EXPECT_EQ(error_of(set("Alt+K")),
            "Could not register shortcut: taken; Could not restore previous shortcut: taken");
  EXPECT_THAT(status(), HasSubstr(R"("Could not restore previous shortcut: taken")"));

  must(set("Alt+J"));
  // J is in force and cannot be grabbed again. When saving L fails, L is released without trouble
  // but J stays lost, as the two outcomes in the message say.
  take({"J"});
  break_saving();
  const std::string recovery = "Shortcut recovery failed (remove new: ok; restore old: taken)";
  EXPECT_THAT(error_of(set("Alt+L")), EndsWith("injected fault; " + recovery));
  EXPECT_THAT(status(), HasSubstr(recovery));

  files.heal();
  must(set("Alt+L"));
  // Releasing the old key is the first step, so its failure ends the change before anything is
  // stored.
  hot_key.release_outcome = [] { return fail("stuck"); };
  EXPECT_EQ(error_of(set("Alt+M")), "Could not unregister the previous shortcut: stuck");
  EXPECT_EQ(settings().toggle_shortcut, "Alt+L");
}

}  // namespace
}  // namespace orvi
