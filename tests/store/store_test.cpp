/*
 * Tests saving on real files, with faults injected at the single steps of replacing the data file.
 * A change has to reach both the file and the memory or neither, and the tests check this by
 * comparing the two before and after. The tests on secrets add a second file, the key in the state
 * folder: secrets are sealed with it on saving and opened on loading, so most of them damage or
 * remove the key, restart and look at what the application then holds.
 */
#include "base/crypto.h"
#include "state/activity.h"
#include "store/tasks.h"
#include "support/test_app.h"

namespace orvi {
namespace {

namespace fs = std::filesystem;

/// Expects that the file and the memory of an application are, at the end of the scope, as they
/// were at its start.
class ExpectUnchanged {
 public:
  // Has to be created before the fault or the change under test, since it takes its copies here.
  // The application must outlive it.
  explicit ExpectUnchanged(TestApp& orvi)
      : orvi_(orvi), file_(read_file(orvi.data_file())), memory_(orvi.data()) {}

  // Memory is compared as written JSON, so a change of content counts and not a new snapshot with
  // the same content. A leftover temporary file counts as a change too.
  ~ExpectUnchanged() {
    EXPECT_EQ(read_file(orvi_.data_file()), file_);
    EXPECT_EQ(write_app_data_compact(*orvi_.data()), write_app_data_compact(*memory_));
    EXPECT_THAT(list_folder(orvi_.folders.data), Not(testing::Contains(StartsWith(".tmp"))));
  }

 private:
  TestApp& orvi_;
  std::string file_;
  Snapshot memory_;
};

TEST(Store, AFailureAtAnyStepOfASaveChangesNothing) {
  // In the last case the new file is already in its place when the folder cannot be synced, so the
  // old content has to be put back.
  const std::pair<ReplaceStep, std::string> steps[] = {
      {ReplaceStep::create_folder, "Could not create data directory: "},
      {ReplaceStep::create_temporary, "Could not create temporary data file: "},
      {ReplaceStep::write, "Could not write Orvi data: "},
      {ReplaceStep::sync, "Could not sync Orvi data: "},
      {ReplaceStep::move, "Could not replace Orvi data: "},
      {ReplaceStep::sync_folder, "Could not sync Orvi data: "},
  };
  TestApp orvi;
  for (const auto& [step, words] : steps) {
    // Made anew in each round and checked at its end, with the fault still set. As nothing
    // changes, one application serves all the steps.
    const ExpectUnchanged unchanged(orvi);
    orvi.files.fail_at(step);
    EXPECT_EQ(error_of(orvi.call("delete_all_tasks")), words + "injected fault");
  }
  orvi.files.heal();
  EXPECT_THAT(must(orvi.call("delete_all_tasks"))["tasks"], IsEmpty());
}

TEST(Store, MemoryFollowsAFileThatCannotBePutBack) {
  TestApp orvi;
  // From the first folder sync on, every step fails, so putting the old file back fails as well.
  // The new content is then what a restart would read, so the call succeeds and memory has to take
  // the change.
  orvi.files.fail_when([broken = false](ReplaceStep step, const Path&) mutable {
    return broken = broken || step == ReplaceStep::sync_folder;
  });
  EXPECT_TRUE(orvi.call("delete_all_tasks"));
  EXPECT_THAT(orvi.data()->tasks, IsEmpty());
  EXPECT_THAT(must(read_app_data(read_file(orvi.data_file()))).tasks, IsEmpty());
}

TEST(Store, NeverSavesWhatItCouldNotLoad) {
  TestApp orvi;
  Store& store = orvi.app().state.store;
  {
    const ExpectUnchanged unchanged(orvi);
    // Nesting of 125 is one level too deep, as the 124 accepted below shows, and the byte FF is
    // not valid UTF-8. Both are refused before the file is touched.
    for (const Json& input : {Json{{"meta", parsed(nested_arrays(125))}}, Json{{"body", "\xFF"}}}) {
      EXPECT_THAT(error_of(create_task_from_value(store, input)),
                  StartsWith("Could not serialize Orvi data: "));
    }
    Json steps = Json::array();
    // Each round adds an array and an object, so 1 + 2 * 62 = 125 levels. This reaches the same
    // limit through a command.
    for (int level = 0; level < 62; ++level) steps = Json::array({{{"onError", steps}}});
    EXPECT_THAT(error_of(orvi.call("save_rule", {{"input", {{"actions", steps}}}})),
                StartsWith("Could not serialize Orvi data: "));
  }
  must(create_task_from_value(store, {{"meta", parsed(nested_arrays(124))}}));
  // Unlike a task, a log entry with bad bytes is kept, with a replacement character in their
  // place.
  log_activity(orvi.app(), "module", false, "bad \xFF bytes", "");
  orvi.restart();
  EXPECT_EQ(orvi.data()->tasks.size(), 7);
  EXPECT_THAT(orvi.activity(), ElementsAre("module|failed|bad \uFFFD bytes|"));
}

TEST(Store, MakesItsFolderAgainAndKeepsTheFilePrivate) {
  TestApp orvi;
  fs::remove_all(orvi.folders.data);
  // Any command that saves would do here; this one has to create the folder first.
  must(orvi.call("clear_activity"));
  EXPECT_EQ(fs::status(orvi.data_file()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Activity, KeepsTheNewestEntriesAndTellsOfALostOne) {
  TestApp orvi;
  // Puts the log over its limit, so that adding a single entry has to cut it to 150 with the new
  // one in front.
  must(change_data(orvi.app(), [](AppData& data) { data.activity.resize(200); }));
  log_activity(orvi.app(), "rule", true, "newest", "");
  EXPECT_EQ(orvi.data()->activity.size(), 150);
  EXPECT_EQ(orvi.data()->activity.front()->title, "newest");

  const ExpectUnchanged unchanged(orvi);
  // The entry is lost from memory as well as from the file, and log_activity returns no error, so
  // the notice is the only sign of it.
  orvi.files.fail_at(ReplaceStep::sync);
  log_activity(orvi.app(), "rule", true, "lost", "");
  EXPECT_THAT(orvi.events("orvi:notify"),
              ElementsAre("Could not save an activity entry; the action may still have completed: "
                          "Could not sync Orvi data: injected fault"));
}

void set_secrets(TestApp& orvi, const std::string& secret) {
  // Changes the data directly, without the check in the set_settings command that refuses a secret
  // that cannot be sealed.
  must(change_data(orvi.app(), [&](AppData& data) {
    data.settings.ai_api_key = data.settings.relay_token = secret;
  }));
}

TEST(Secrets, AreSealedInTheFileUnderAPrivateKeyKeptElsewhere) {
  TestApp orvi;
  EXPECT_FALSE(fs::exists(orvi.folders.state)) << "the key is made on first use";
  set_secrets(orvi, "sk-sécret");
  EXPECT_THAT(read_file(orvi.data_file()), Not(HasSubstr("sk-sécret")));
  EXPECT_THAT(list_folder(orvi.folders.state), ElementsAre("secret.key"));
  EXPECT_EQ(fs::status(orvi.folders.state / "secret.key").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  orvi.restart();
  EXPECT_EQ(orvi.data()->settings.ai_api_key, "sk-sécret");
  EXPECT_EQ(orvi.data()->settings.relay_token, "sk-sécret");
}

TEST(Secrets, APlainOneLoadsAndIsSealedAtOnce) {
  TestApp orvi;
  // The port of 0 beside it does not keep the token from loading. No setting is changed after the
  // restart, so loading itself must have written the sealed text.
  write_file(orvi.data_file(), R"({"settings":{"webhookPort":0,"relayToken":"abcd1234"}})");
  orvi.restart();
  EXPECT_EQ(orvi.data()->settings.relay_token, "abcd1234");
  EXPECT_THAT(read_file(orvi.data_file()), Not(HasSubstr("abcd1234")));
}

TEST(Secrets, SurviveAKeyFileThatIsUnusableForAWhile) {
  TestApp orvi;
  set_secrets(orvi, "sk-secret");
  const Path key_file = orvi.folders.state / "secret.key";
  const std::string key = read_file(key_file);

  write_file(key_file, "damaged");
  orvi.restart();
  // Sealed text is base64, so a text that decodes shows that the secret was neither opened nor
  // dropped.
  EXPECT_TRUE(decode_base64(orvi.data()->settings.ai_api_key)) << "left as it was stored";
  must(change_data(orvi.app(), [](AppData& data) { data.settings.relay_token = "typed-anew"; }));
  // With no usable key the new token must not reach the file in plain form, and the damaged key
  // file must not be overwritten, as it could still be repaired.
  EXPECT_THAT(read_file(orvi.data_file()), Not(HasSubstr("typed-anew")));
  EXPECT_EQ(read_file(key_file), "damaged");

  fs::remove(key_file);
  // The link points to itself, so the key file exists but cannot be opened. Saving must go on and
  // must not put a new key in its place.
  fs::create_symlink(key_file, key_file);  // Not even root can read this.
  must(orvi.call("clear_activity"));
  EXPECT_TRUE(fs::is_symlink(key_file));

  fs::remove(key_file);
  write_file(key_file, key);
  orvi.restart();
  // The sealed text has come through the saves made without a key, and opens with the old one.
  EXPECT_EQ(orvi.data()->settings.ai_api_key, "sk-secret");
}

Result<Json> set_settings(TestApp& orvi, const Json& patch) {
  return orvi.call("set_settings", {{"patch", patch}});
}

TEST(Secrets, ANewOneThatCannotBeSealedIsRefusedAndOtherChangesGoOn) {
  TestApp orvi;
  const Path key_file = orvi.folders.state / "secret.key";
  // An empty key file is treated like a damaged one: it is not filled with a new key.
  for (const std::string_view content : {"", "damaged"}) {
    write_file(key_file, content);
    orvi.restart();
    const std::string cause = key_file.string() + " holds no key";
    EXPECT_EQ(error_of(set_settings(orvi, {{"aiApiKey", "sk-new"}})),
              "The AI key cannot be sealed: " + cause);
    EXPECT_EQ(error_of(set_settings(orvi, {{"relayToken", "t-new"}, {"alwaysOnTop", true}})),
              "The relay token cannot be sealed: " + cause);
    EXPECT_THAT(
        error_of(orvi.call("import_data", {{"json", R"({"settings": {"aiApiKey": "old"}})"}})),
        EndsWith(cause));

    // Without a secret in the patch, the missing key does not matter. The restart shows that the
    // change was saved and the refused secrets were not.
    must(set_settings(orvi, {{"alwaysOnTop", true}, {"aiModel", "m1"}}));
    orvi.restart();
    EXPECT_EQ(orvi.data()->settings.ai_model, "m1");
    EXPECT_EQ(orvi.data()->settings.ai_api_key, "");
    EXPECT_EQ(orvi.data()->settings.relay_token, "");
  }
}

TEST(Secrets, AKeyFileDeletedWhileRunningIsWrittenAgainBeforeItIsUsed) {
  TestApp orvi;
  must(set_settings(orvi, {{"aiApiKey", "sk-first"}}));
  const Path key_file = orvi.folders.state / "secret.key";
  const std::string key = read_file(key_file);

  fs::remove(key_file);
  must(orvi.call("clear_activity"));
  // The running application still has the key and must write back the same one. With a new key,
  // the secret already in the file could not be opened after a restart.
  EXPECT_EQ(read_file(key_file), key);
  fs::remove(key_file);
  // Here the save brings a new secret, sealed under the same key, so both open after the restart.
  must(set_settings(orvi, {{"relayToken", "t-second"}}));
  EXPECT_EQ(read_file(key_file), key);
  orvi.restart();
  EXPECT_EQ(orvi.data()->settings.ai_api_key, "sk-first");
  EXPECT_EQ(orvi.data()->settings.relay_token, "t-second");
}

TEST(Secrets, OnlyATextThatDidNotOpenIsStoredAsItIs) {
  TestApp orvi;
  must(set_settings(orvi, {{"aiApiKey", "sk-live"}}));
  // The export holds secrets in sealed form, which gives the test a genuine sealed text to hand in
  // below.
  const std::string sealed =
      parsed(must(orvi.call("export_data")).get<std::string>())["settings"]["aiApiKey"]
          .get<std::string>();
  const Path key_file = orvi.folders.state / "secret.key";
  const std::string key = read_file(key_file);

  // A sealed text that someone hands in is a text like any other, and never opened.
  must(set_settings(orvi, {{"relayToken", sealed}}));
  orvi.restart();
  EXPECT_EQ(orvi.data()->settings.relay_token, sealed);
  EXPECT_EQ(orvi.data()->settings.ai_api_key, "sk-live");

  // One that did not open is kept, and opens once its key is back.
  fs::remove(key_file);
  orvi.restart();
  const std::string kept = orvi.data()->settings.ai_api_key;
  EXPECT_TRUE(decode_base64(kept));
  // Saving another setting must write the unopened text unchanged. Sealing it again would leave a
  // sealed text, not the secret, once the key is back.
  must(set_settings(orvi, {{"aiModel", "m2"}}));
  EXPECT_THAT(read_file(orvi.data_file()), HasSubstr(kept));
  write_file(key_file, key);
  orvi.restart();
  EXPECT_EQ(orvi.data()->settings.ai_api_key, "sk-live");
  EXPECT_EQ(orvi.data()->settings.relay_token, sealed);
}

}  // namespace
}  // namespace orvi
