/*
 * Checks the messages that spare a page the records it already has. A small reader rebuilds each
 * answer from the message and the records it kept, and the result must equal the plain text of the
 * same value. Writer and reader each remember the records of the last answer that had some, so
 * messages must be read in the order they are made. The count of new records shows what was sent
 * again.
 */
#include "json/known_records.h"

#include <map>

#include "base/text.h"
#include "json/read.h"
#include "json/write.h"
#include "model/app_data.h"
#include "support/checks.h"

namespace orvi {
namespace {

/// Reads messages as the page does, and keeps the records they name.
struct Reader {
  // Records by id, as left by the last answer that named any.
  std::map<std::uint64_t, Json> kept;
  std::size_t new_records = 0;

  Json read(std::string_view message) {
    if (!message.starts_with('#')) {
      // A plain message makes the reader forget its records, as the writer does on its side.
      kept.clear();
      return parsed(message);
    }
    // A message is #, the first new id, a line with the new records and a line with the answer.
    // With first id 4 and two records, they become 4 and 5.
    const auto [ids, rest] = split_once(message.substr(1), "\n");
    const auto [records, answer] = split_once(*rest, "\n");
    std::map<std::uint64_t, Json> named;
    std::uint64_t id = std::stoull(std::string(ids));
    for (Json& record : parsed(records)) named[id++] = std::move(record);
    new_records = named.size();

    std::size_t names = 0;
    Json value = parsed(*answer);
    put_records(value, named, names);
    // An answer that names no record must leave the kept ones alone, or the next message would
    // refer to records already dropped.
    if (names > 0) kept = std::move(named);
    return value;
  }

  static bool is_mark(const Json& value) {
    return value.is_string() && value.get_ref<const std::string&>().starts_with('\1');
  }

  /// The records that a mark stands for: one, or a run of consecutive ids.
  std::vector<Json> records_of(const Json& mark, std::map<std::uint64_t, Json>& named) {
    const std::string_view ids = std::string_view(mark.get_ref<const std::string&>()).substr(1);
    // After the mark character, 1-3 stands for records 1, 2 and 3, while 4 alone is a run of one.
    const auto [first, last] = split_once(ids, "-");
    std::vector<Json> records;
    for (auto id = std::stoull(std::string(first));
         id <= std::stoull(std::string(last.value_or(first))); ++id) {
      // A record used again moves on to the next set. An id the reader lacks makes at throw, which
      // fails the test.
      if (!named.contains(id)) named[id] = kept.at(id);
      records.push_back(named[id]);
    }
    return records;
  }

  void put_records(Json& value, std::map<std::uint64_t, Json>& named, std::size_t& names) {
    if (is_mark(value)) {
      value = records_of(value, named).at(0);
      ++names;
    } else if (value.is_array()) {
      // Built anew because one mark may become several items: a lone mark for 1-3 turns into three
      // records.
      Json items = Json::array();
      for (Json& item : value) {
        if (!is_mark(item)) put_records(item, named, names);
        for (Json& record : is_mark(item) ? records_of(item, named) : std::vector{item}) {
          items.push_back(std::move(record));
        }
        names += is_mark(item);
      }
      value = std::move(items);
    } else if (value.is_object()) {
      for (Json& inside : value) put_records(inside, named, names);
    }
  }
};

Shared<Task> task(std::string title) {
  Task task;
  task.id = title;
  task.title = std::move(title);
  return task;
}

AppData board(std::initializer_list<const char*> titles) {
  AppData data;
  for (const char* title : titles) data.tasks.push_back(task(title));
  return data;
}

TextWriter compact(const auto& value) {
  TextWriter out(JsonForm::compact);
  json::write(out, value);
  return out;
}

TEST(TextWriterPieces, EndTheProcessForARecordWhoseTextIsMadeOnlyAsItIsGathered) {
  const TextWriter text = compact(board({"Call Maya back"}));
  // The compact form notes a record without making its text, so asking for the pieces has to stop
  // the process.
  EXPECT_DEATH(static_cast<void>(text.pieces()), "without its text");
}

class KnownRecordsTest : public testing::Test {
 protected:
  void SetUp() override { records.called("page"); }

  /// What the reader made of the message for `value`, which must equal the plain answer.
  void answer(const auto& value, bool fresh = false) { answer(reader, "page", value, fresh); }

  void answer(Reader& page, const std::string& name, const auto& value, bool fresh = false) {
    const TextWriter text = compact(value);
    EXPECT_EQ(page.read(records.message(text, {name, fresh})), parsed(text.text()));
  }

  KnownRecords records;
  Reader reader;
};

TEST_F(KnownRecordsTest, SendsEachRecordOnceAndWhatChangedAfterwards) {
  AppData data = board({"Call Maya back", "Send the refund", "Book the room"});
  answer(data, true);
  EXPECT_EQ(reader.new_records, 3);

  answer(data);
  EXPECT_EQ(reader.new_records, 0);
  // Three known records with consecutive ids travel as a single mark.
  EXPECT_THAT(records.message(compact(data), {"page"}), HasSubstr(R"("tasks":["\u00011-3"])"));

  data.tasks[1].edit([](Task& changed) { changed.status = "done"; });
  insert_task_first(data.tasks, task("A new call"));
  answer(data);
  // The edited task counts as a new record, as does the added one; the other two are named by id.
  EXPECT_EQ(reader.new_records, 2);

  // A record that stands twice in one answer travels once.
  const std::vector<Shared<Task>> twice = {data.tasks[0], data.tasks[0], task("Only here")};
  // The first task is known from the answer before, so just the last one is sent.
  answer(twice);
  EXPECT_EQ(reader.new_records, 1);
  // Of these four tasks the previous answer held one, so 4 - 1 = 3 are sent again.
  answer(data);
  EXPECT_EQ(reader.new_records, 3) << "only the records of the last answer are kept";
}

TEST_F(KnownRecordsTest, AnAnswerWithoutRecordsLeavesWhatIsKept) {
  const AppData data = board({"Call Maya back", "Send the refund"});
  answer(data, true);
  answer(Settings{});
  answer(Json(nullptr));
  answer(data);
  EXPECT_EQ(reader.new_records, 0);

  answer(data, true);
  EXPECT_EQ(reader.new_records, 2) << "a fresh reader is sent every record";
}

TEST_F(KnownRecordsTest, AnswersPlainlyWhereAStringOfItsOwnLooksLikeARecord) {
  AppData data = board({"Call Maya back"});
  answer(data, true);
  // Split in two because \11 would be read as one octal escape, a tab, and not as the mark
  // followed by 1.
  data.settings.relay_channel =
      "\1"
      "1";
  const std::string message = records.message(compact(data), {"page"});
  EXPECT_FALSE(message.starts_with('#'));
  EXPECT_EQ(reader.read(message), parsed(compact(data).text()));

  data.settings.relay_channel = "alpha";
  answer(data);
  EXPECT_EQ(reader.new_records, 1) << "both forgot every record";
}

TEST_F(KnownRecordsTest, EachLoadOfThePageKeepsRecordsOfItsOwn) {
  AppData data = board({"Call Maya back", "Send the refund"});
  answer(data, true);

  // A call of the first load is under way when the page is loaded again, and its answer comes
  // after the new load's first. It moves nothing, since nobody reads it.
  Reader reloaded;
  records.called("reloaded");
  answer(reloaded, "reloaded", data, true);
  data.tasks[0].edit([](Task& changed) { changed.status = "done"; });
  // The name is that of the earlier load, so the answer is plain and leaves the records of the new
  // load as they were.
  const std::string late = records.message(compact(data), {"page"});
  EXPECT_FALSE(late.starts_with('#'));

  answer(reloaded, "reloaded", data);
  // Had the late answer counted, the edited task would be taken as known and named by an id this
  // reader never got.
  EXPECT_EQ(reloaded.new_records, 1);
  insert_task_first(data.tasks, task("A new call"));
  answer(reloaded, "reloaded", data);
  EXPECT_EQ(reloaded.new_records, 1);
}

}  // namespace
}  // namespace orvi
