/*
 * Checks how stored records are read from JSON and written back. Records can be read straight from
 * text or from a parsed value, and the tests hold both readers to the same results and the same
 * faults. Written records list their members in declared order, while a record converted to a
 * value has them in key order. The last tests fix the form of the data file and show that the text
 * of an unchanged task is reused between saves.
 */
#include "json/read.h"
#include "json/write.h"
#include "model/app_data.h"
#include "store/sample_content.h"
#include "support/checks.h"

namespace orvi {
namespace {

/// Reads with both readers, which must agree, and gives the compact form.
template <class T>
std::string rewritten(std::string_view text) {
  const std::string written = to_compact(must(read_text<T>(text)));
  EXPECT_EQ(to_compact(must(read_value<T>(parsed(text)))), written);
  return written;
}

TEST(Records, TakeDefaultsAndAreWrittenInDeclaredOrder) {
  // Members may come in any order, and the unknown x is skipped. A missing priority becomes
  // normal, while a missing status stays empty.
  EXPECT_EQ(rewritten<Task>(R"({"createdAt":-1,"sourceId":"s","title":"t","id":"1","x":[{}]})"),
            R"({"id":"1","title":"t","body":"","sourceId":"s","sourceLabel":"","channel":"",)"
            R"("priority":"normal","status":"","createdAt":-1,"dueAt":null,"actions":[],)"
            R"("meta":null,"doneAt":null,"updatedAt":null,"via":null})");
  EXPECT_EQ(rewritten<Source>(R"({"id":"s","label":"S","triggers":[{}]})"),
            R"({"id":"s","label":"S","channel":"","enabled":true,"token":"",)"
            R"("defaultPriority":"normal",)"
            R"("triggers":[{"field":null,"contains":"","priority":null}],"actions":[]})");
  EXPECT_EQ(rewritten<Rule>(R"({"conditions":[{}],"sourceId":null})"),
            R"({"id":"","name":"","enabled":true,"event":"*","sourceId":null,"match":"all",)"
            R"("conditions":[{"path":"","op":"equals","value":null}],"actions":[],)"
            R"("stopOnMatch":false})");
  // Names are matched by case, so Type is unknown and type stays empty. The minutes keep the form
  // they were given in, here a string.
  EXPECT_EQ(rewritten<EngineAction>(R"({"Type":"x","dueInMinutes":"30","action":null})"),
            R"({"type":"","field":null,"value":null,"title":null,"body":null,"priority":null,)"
            R"("channel":null,"sourceId":null,"dueInMinutes":"30","dueAt":null,"action":null,)"
            R"("request":null,"event":null,"data":null,"message":null,"prompt":null,)"
            R"("system":null,"onSuccess":[],"onError":[]})");
  // A header given twice keeps its last value, so b is 3. A null captured is left out of the text
  // altogether; the 0 in the next check is written.
  EXPECT_EQ(rewritten<Action>(R"({"captured":null,"request":{"headers":{"b":1,"a":2,"b":3}}})"),
            R"({"id":"","label":"","type":"","value":null,"style":null,)"
            R"("request":{"method":"POST","url":"","headers":{"a":2,"b":3},"body":null},)"
            R"("event":null,"data":null,"onSuccess":[],"onError":[],"successMessage":null,)"
            R"("errorMessage":null})");
  EXPECT_THAT(rewritten<Action>(R"({"captured":0})"), EndsWith(R"(null,"captured":0})"));
}

TEST(Records, ReadFromTheArrayForm) {
  // Elements fill the members in declared order, and members past the end of this array take their
  // defaults.
  EXPECT_EQ(rewritten<HttpSpec>(R"(["GET"])"),
            R"({"method":"GET","url":"","headers":{},"body":null})");
  // An element that is given counts even when empty, so priority stays empty here and does not
  // become normal. The ninth element is createdAt.
  EXPECT_THAT(rewritten<Task>(R"(["1","t","","s","","","","open",5])"),
              HasSubstr(R"("priority":"","status":"open","createdAt":5,)"));
}

TEST(Records, NameTheFirstFaultInBothReaders) {
  // Faults are met in reading order: a createdAt of 1.0 is refused for its type before the missing
  // id is noticed. Eight elements stop just short of createdAt, which has no default. Port 65536
  // is one more than 16 bits can hold.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"tasks":[{"id":"1"}]})", "missing field `title`"},
      {R"({"tasks":[["1","t","","s","","","","open"]]})",
       "invalid length 8, expected struct Task with 15 elements"},
      {R"({"tasks":[{"createdAt":1.0}]})", "invalid type: floating point, expected"},
      {R"({"tasks":[{"createdAt":9223372036854775808}]})", "invalid value: "},
      {R"({"tasks":[7]})", "invalid type: integer, expected struct Task"},
      {R"({"sources":[{"triggers":[[null,"a",null,1]]}]})", "fewer elements in array"},
      {R"({"sources":[{"enabled":null}]})", "invalid type: null"},
      {R"({"rules":[{"actions":[{"action":{"onError":["x"]}}]}]})", "struct EngineAction"},
      {R"({"settings":null})", "expected struct Settings"},
      {R"({"settings":{"webhookPort":65536}})", "invalid value: "},
      {R"({"settings":{"webhookPort":-1}})", "invalid value: "},
  };
  for (const auto& [text, fault] : cases) {
    EXPECT_THAT(error_of(read_app_data(text)), HasSubstr(fault)) << text;
    EXPECT_THAT(error_of(read_value<AppData>(parsed(text))), HasSubstr(fault)) << text;
  }
}

TEST(Records, RefuseAMemberGivenTwiceInText) {
  // Checked on text alone, since a parsed value has already merged the two members. Column 36 is
  // the closing quote of the repeated member's value.
  EXPECT_EQ(error_of(read_app_data("{\"rules\": [\n  {\"sourceId\": null, \"sourceId\": \"a\"}]}")),
            "duplicate field `sourceId` at line 2 column 36");
  // Unknown members may repeat, as they are skipped.
  EXPECT_TRUE(read_app_data(R"({"other":1,"other":2})"));
}

TEST(Records, ConvertToValuesInKeyOrder) {
  const Task task = demo_refund_task();
  EXPECT_EQ(to_compact(task_to_value(task)), to_compact(parsed(to_compact(task))));
  // The name captured would sort before data, so this start also shows that a null one is left out
  // here.
  EXPECT_THAT(to_compact(task_to_value(task)), StartsWith(R"({"actions":[{"data":null,)"));
}

TEST(AppDataText, HasTheExactFileForm) {
  // The empty activity entry is filled with defaults, and the length given as the integer 20 is
  // written as 20.0.
  const AppData data =
      must(read_app_data(R"({"activity":[{}],"settings":{"collapsedLength":20}})"));
  EXPECT_EQ(write_app_data_json(data).text(), R"({
  "tasks": [],
  "sources": [],
  "rules": [],
  "activity": [
    {
      "id": "",
      "at": 0,
      "kind": "",
      "ok": false,
      "title": "",
      "detail": ""
    }
  ],
  "settings": {
    "webhookPort": 4321,
    "alwaysOnTop": true,
    "dockEdge": "right",
    "toggleShortcut": "CommandOrControl+Shift+Space",
    "collapsedThickness": 18.0,
    "collapsedLength": 20.0,
    "windowMode": "edge",
    "freeX": null,
    "freeY": null,
    "freeWidth": null,
    "freeHeight": null,
    "aiBaseUrl": "https://api.openai.com/v1",
    "aiModel": "gpt-4o-mini",
    "aiApiKey": "",
    "relayEnabled": false,
    "relayUrl": "",
    "relayChannel": "alpha",
    "relayToken": ""
  },
  "version": 0
})");
}

TEST(AppDataText, WritesOnlyTheChangedTaskAfresh) {
  const AppData before = first_run_content();
  // The copy shares its task records with the original, and editing one gives the copy a record of
  // its own.
  AppData after = before;
  after.tasks[1].edit([](Task& task) { task.title = "changed"; });
  const TextWriter first = write_app_data_json(before);
  // Equal addresses below mean that both writers point at one text, which is stronger than two
  // texts that merely match.
  const TextWriter second = write_app_data_json(after);

  // Punctuation and records alternate, so task n is piece 2n + 1.
  EXPECT_EQ(first.pieces()[1].data(), second.pieces()[1].data());
  EXPECT_THAT(second.pieces()[3], HasSubstr("changed"));
  // The edit must not reach the data it was copied from.
  EXPECT_THAT(first.pieces()[3], HasSubstr("Nerita"));
  EXPECT_EQ(write_app_data_compact(must(read_app_data(write_app_data_json(after).text()))),
            write_app_data_compact(after));
}

}  // namespace
}  // namespace orvi
