/*
 * Fixes the exact text the JSON writers produce and what the parser accepts. Most tests parse a
 * text, write it again and compare the bytes, or compare the place named in an error. Both sides
 * share a limit of 127 nested levels: the parser refuses the next one, and the writer counts its
 * depth to tell whether its text can be read back.
 */
#include <cmath>

#include "base/text.h"
#include "json/read.h"
#include "json/write.h"
#include "model/task.h"
#include "support/checks.h"

namespace orvi {
namespace {

using namespace std::string_literals;

TEST(JsonText, WritesNumbersExactly) {
  // Integers and floating point numbers stay apart, so 1e2 is written 100.0. One above the largest
  // unsigned 64-bit integer becomes a floating point number.
  const std::pair<const char*, const char*> cases[] = {
      {"100", "100"},
      {"1e2", "100.0"},
      {"-0.0", "-0.0"},
      {"0.1", "0.1"},
      {"1e-5", "0.00001"},
      {"1e-6", "1e-6"},
      {"0.00000015", "1.5e-7"},
      {"1e15", "1000000000000000.0"},
      {"1e16", "1e+16"},
      {"-1.25e300", "-1.25e+300"},
      {"5e-324", "5e-324"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"18446744073709551615", "18446744073709551615"},
      {"18446744073709551616", "1.8446744073709552e+19"},
  };
  for (const auto& [read, written] : cases) EXPECT_EQ(to_compact(parsed(read)), written);
  EXPECT_EQ(to_compact(std::nan("")), "null");
}

TEST(JsonText, EscapesOnlyWhatItMust) {
  // The slash, the delete character and non-ASCII text pass unescaped. The s suffix keeps the
  // final null character in the string.
  EXPECT_EQ(to_compact("\"\\/\b\t\n\f\r\x01\x1F\x7Fé→\0"s),
            "\"\\\"\\\\/\\b\\t\\n\\f\\r\\u0001\\u001f\x7Fé→\\u0000\"");
}

TEST(JsonText, WritesAnAsciiFormThatReadsAsTheSame) {
  const std::string text = to_compact(Json{{"é", "→😀"}, {"n", 1}});
  const std::string ascii = to_ascii_json(text);
  // A character beyond 16 bits takes two escapes, a surrogate pair.
  EXPECT_EQ(ascii, R"({"n":1,"\u00e9":"\u2192\ud83d\ude00"})");
  EXPECT_TRUE(strictly_equal(parsed(ascii), parsed(text)));
  EXPECT_EQ(to_ascii_json(ascii), ascii);
}

TEST(JsonText, ACompactRecordFitsAtAnyDepthAndCountsItsNesting) {
  const Shared<Task> task(Task{.id = "t", .meta = parsed(nested_arrays(100))});
  const std::string alone = to_compact(task);
  EXPECT_EQ(to_compact(std::vector{task, task}), fmt::format("[{},{}]", alone, alone));
  EXPECT_EQ(to_compact(std::vector{task}), to_compact(std::vector{*task}));

  // The task is 1 + 100 = 101 levels deep. Started at depth 30 it reaches 131, past the limit.
  for (const std::size_t depth : {0, 30}) {
    TextWriter out(JsonForm::compact, depth);
    json::write(out, task);
    EXPECT_EQ(out.readable().has_value(), depth == 0) << depth;
  }
}

TEST(JsonText, LaysOutBothFormsInKeyOrder) {
  // The member b is given twice, and the last value wins.
  const Json value = parsed(R"({"b": 0, "é": {}, "a": [1, {"x": []}], "b": null})");
  EXPECT_EQ(to_compact(value), R"({"a":[1,{"x":[]}],"b":null,"é":{}})");
  EXPECT_EQ(to_pretty(value), R"({
  "a": [
    1,
    {
      "x": []
    }
  ],
  "b": null,
  "é": {}
})");
}

TEST(JsonText, RefusesMalformedDocumentsAndSaysWhere) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "line 1 column 0"},
      {"\xEF\xBB\xBF{}", "line 1 column 1"},
      {"<html>", "line 1 column 1"},
      {"{}\0"s, "line 1 column 3"},
      {"{} {}", "line 1 column 4"},
      {"[1,\n  ]", "line 2 column 3"},
      {"\"\xFF\"", "line 1 column 2"},
      {R"("\ud800")", "line 1 column 8"},
      {"1e999", "line 1 column 5"},
      {nested_arrays(128), "line 1 column 128"},
      {nested_arrays(1'000'000), "line 1 column 128"},
  };
  for (const auto& [text, place] : cases) {
    const std::string error = error_of(parse_json(text));
    EXPECT_THAT(error, EndsWith(" at "s + place)) << text.substr(0, 20);
    EXPECT_TRUE(is_valid_utf8(error));
  }
  EXPECT_TRUE(parse_json(" \t\r\n" + nested_arrays(127) + "\n"));
}

TEST(JsonValue, StrictEqualityTellsNumberKindsApart) {
  EXPECT_TRUE(strictly_equal(parsed(R"({"a":[1,"x"]})"), Json{{"a", {1, "x"}}}));
  EXPECT_FALSE(strictly_equal(parsed("[1]"), parsed("[1.0]")));
  // Both numbers have the same 64 bits, so a comparison that converts one to the other's type
  // would call them equal.
  EXPECT_FALSE(strictly_equal(parsed("-1"), parsed("18446744073709551615")));
  EXPECT_FALSE(strictly_equal(parsed(R"({"a":1})"), parsed(R"({"b":1})")));
}

}  // namespace
}  // namespace orvi
