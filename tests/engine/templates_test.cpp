/*
 * Checks how placeholders are filled from a JSON context and how a rule's conditions judge the
 * values found there. Both rest on looking up dotted paths, so the tables go from rendered text to
 * typed values and then to operators. What a missing path gives is checked in each part: empty
 * text, null, or a result that depends on the operator.
 */
#include "engine/templates.h"

#include "engine/conditions.h"
#include "json/write.h"
#include "support/checks.h"

namespace orvi {
namespace {

// The note holds braces itself, to show that inserted text is not rendered again. The key "0" in
// meta tells a member's name from an array index.
const Json sample_context = parsed(R"({
  "payload": {"order": 8841, "items": ["a", "b"], "note": "see {{x}}", "price": 2.0, "none": null},
  "meta": {"0": "zero"}})");

TEST(Templates, RenderTexts) {
  // Outer spaces go only when the text is a lone placeholder: " {{payload.order}} " gives "8841",
  // while " Order ...! " keeps them. An opening without its "}}" stays as written. Indexes may be
  // "+0" or "01", but "-1", "+" and one past the end find nothing, and empty path segments are
  // skipped.
  const std::pair<const char*, const char*> cases[] = {
      {" Order {{ payload.order }}! ", " Order 8841! "},
      {" {{payload.order}} ", "8841"},
      {"a{{nope}}b{{payload.none}}c", "abc"},
      {"{{payload.order}} and {{b", "8841 and {{b"},
      {"{{a{{b}}", ""},
      {"{{ {{payload.order}}", "8841"},
      {"{{payload.note}}!", "see {{x}}!"},
      {"{{payload.items}} {{payload.price}}", R"(["a","b"] 2.0)"},
      {"{{payload.items.+0}}{{payload.items.01}}{{meta.0}}", "abzero"},
      {"{{payload.items.-1}}{{payload.items.2}}{{payload.items.+}}{{payload.order.x}}", ""},
      {"{{payload..order.}}", "8841"},
      {"{{}}", ""},
      {"{{}", "{{}"},
  };
  for (const auto& [text, rendered] : cases) {
    EXPECT_EQ(render_template(sample_context, text), rendered) << text;
  }
  // Compares addresses: a path without segments yields the context itself, not a copy.
  EXPECT_EQ(lookup_path(sample_context, "."), &sample_context);
}

TEST(Templates, ASinglePlaceholderKeepsItsType) {
  // Keys are left unrendered. A lone placeholder gives the value itself, so a missing one becomes
  // null, but the "#" in front turns 8841 into text.
  const Json value = parsed(R"({"{{k}}": ["{{payload.order}}", "#{{payload.order}}", "{{nope}}",
                                          " {{meta}} ", 1.5]})");
  EXPECT_EQ(to_compact(render_value(sample_context, value)),
            R"({"{{k}}":[8841,"#8841",null,{"0":"zero"},1.5]})");
}

TEST(Conditions, FollowTheirOperators) {
  struct Case {
    const char* target;
    const char* op;
    const char* expected;
    bool holds;
  };
  // Operators ignore case and outer spaces, and unknown ones such as "==" fail. A number equals
  // text that reads as the same number, yet the two texts "1" and "1.0" differ. Text search
  // ignores case, but array members must match exactly. For an object, contains looks at keys, and
  // not_contains "b" fails as well, so the two are not opposites here. The last case shows that
  // the expected side is not rendered.
  const Case cases[] = {
      {"0", "exists", "null", true},
      {R"("")", "exists", "null", false},
      {"null", "missing", "null", true},
      {"5", " EQ ", R"(" 5.0 ")", true},
      {"true", "is", R"("True")", true},
      {"true", "equals", R"(" true")", false},
      {"true", "equals", "1", false},
      {R"("abc")", "neq", R"("ABC")", true},
      {R"("1")", "equals", R"("1.0")", false},
      {"null", "equals", R"("")", false},
      {"[1]", "equals", "[1.0]", false},
      {"1", "==", "1", false},
      {"1", "", "1", false},
      {R"("Ärger: URGENT")", "contains", R"("ärger")", true},
      {R"(["vip"])", "contains", R"("VIP")", false},
      {R"({"a":"b"})", "contains", R"("a")", true},
      {R"({"a":"b"})", "contains", R"("b")", false},
      {R"({"a":"b"})", "not_contains", R"("b")", false},
      {R"("Hello")", "starts_with", R"("hE")", true},
      {"8841", "ends_with", "41", true},
      {R"("b")", "in", R"("a, b ,c")", true},
      {"2", "in", R"("1,2,3")", true},
      {R"("1")", "in", "[1]", true},
      {"1", "not_in", "1", true},
      {R"("12")", ">", "9", true},
      {"9", "gt", "9", false},
      {"9", "gte", R"("9")", true},
      {"9", "lt", "9", false},
      {"9", "lte", "9", true},
      {R"("nan")", "lte", "9", false},
      {"true", "lt", "9", false},
      {R"("x")", "equals", R"("{{value}}")", false},
  };
  for (const Case& one : cases) {
    EXPECT_EQ(condition_holds(Json::object({{"value", parsed(one.target)}}),
                              {"{{value}}", one.op, parsed(one.expected)}),
              one.holds)
        << one.target << ' ' << one.op << ' ' << one.expected;
  }
}

TEST(Conditions, OnlyNegationsHoldForAMissingPath) {
  // The target is a bare path without braces, and the expected value stays at its default.
  for (const char* op : {"not_equals", "is_not", "neq", "not_contains", "missing", "not_exists"}) {
    EXPECT_TRUE(condition_holds(sample_context, {"nope", op})) << op;
  }
  // not_in belongs here although it negates: a missing value is not counted as outside the list.
  for (const char* op : {"exists", "equals", "in", "not_in", "contains", "gt", "other"}) {
    EXPECT_FALSE(condition_holds(sample_context, {"nope", op})) << op;
  }
}

}  // namespace
}  // namespace orvi
