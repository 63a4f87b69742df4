// The messages that the page's reader is tested on (ui/src/bridge/knownRecords.test.ts), made here
// by the real writer as the page is handed them: a change to either side fails a test. After a
// change to the writer that is meant, ORVI_WRITE_EXAMPLES=1 writes them anew, and the page's tests
// say whether it still reads them.

#include <cstdlib>
#include <string>
#include <vector>

#include "json/known_records.h"
#include "json/read.h"
#include "json/write.h"
#include "model/app_data.h"
#include "support/checks.h"
#include "support/temp_folder.h"

namespace orvi {
namespace {

const Path examples_file =
    Path(ORVI_SOURCE_DIR) / "tests" / "support" / "known_records_examples.json";

Shared<Task> task_of(std::string id, std::string title, std::string_view meta = "null",
                     std::string_view actions = "[]") {
  Task task;
  task.id = std::move(id);
  task.title = std::move(title);
  task.meta = parsed(meta);
  task.actions = must(read_text<std::vector<Action>>(actions));
  return task;
}

/// Answers in the order of a page's life: the first, one unchanged, a Done and a post, one that
/// names a record twice, one without records, and one whose own text looks like a record's.
std::vector<Json> examples() {
  AppData data;
  data.tasks = {
      task_of("t1", "Call Maya back", R"({"ticket": 9007199254740993})"),
      task_of("t2", "Café ☕ \1 at noon", "null", R"([{"id": "pay", "label": "Pay",
               "type": "request", "request": {"url": "http://127.0.0.1:9/pay",
               "body": {"amount": 9999999999999999, "at": 9223372036854775807}}}])"),
      task_of("t3", "Book the room"),
  };
  KnownRecords records;
  records.called("page");
  std::vector<Json> messages;
  const auto answer = [&](const auto& value, bool fresh = false) {
    TextWriter out(JsonForm::compact);
    json::write(out, value);
    messages.push_back(Json{{"answer", out.text()},
                            {"message", to_ascii_json(records.message(out, {"page", fresh}))}});
  };

  answer(data, true);
  answer(data);
  data.tasks[1].edit([](Task& done) { done.status = "done"; });
  insert_task_first(data.tasks, task_of("t4", "Arrived later"));
  answer(data);
  answer(std::vector{data.tasks[2], data.tasks[0], data.tasks[2]});
  answer(data.settings);
  data.settings.relay_channel = "\1 4";
  answer(data);
  data.settings.relay_channel = "alpha";
  answer(data);
  return messages;
}

TEST(KnownRecordsExamplesTest, TheWriterStillWritesThePagesExamples) {
  const std::string written = to_pretty(examples()) + "\n";
  if (std::getenv("ORVI_WRITE_EXAMPLES") != nullptr) write_file(examples_file, written);
  EXPECT_EQ(read_file(examples_file), written)
      << "The page reads these messages in its tests: if the change is meant, write them anew "
         "with ORVI_WRITE_EXAMPLES=1 and run the page's tests.";
}

}  // namespace
}  // namespace orvi
