#include "engine/conditions.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/text.h"
#include "engine/templates.h"

namespace orvi {
namespace {

using Test = bool (*)(const Json& target, const Json& expected);

std::string folded(const Json& value) {
  return to_lower(value_to_text(value));
}

bool has_element(const Json& array, const Json& wanted) {
  return std::any_of(array.begin(), array.end(),
                     [&](const Json& element) { return values_equal(element, wanted); });
}

bool is_present(const Json& target, const Json& /*expected*/) {
  return !target.is_null() && !(target.is_string() && target.get_ref<const std::string&>().empty());
}

bool is_in(const Json& target, const Json& expected) {
  if (expected.is_array()) return has_element(expected, target);
  return expected.is_string() && in_comma_list(expected.get_ref<const std::string&>(), target);
}

bool has_element_or_text(const Json& target, const Json& expected) {
  if (target.is_array()) return has_element(target, expected);
  return contains(folded(target), folded(expected));
}

bool has_key_element_or_text(const Json& target, const Json& expected) {
  if (target.is_object()) return target.contains(value_to_text(expected));
  return has_element_or_text(target, expected);
}

bool has_prefix(const Json& target, const Json& expected) {
  return folded(target).starts_with(folded(expected));
}

bool has_suffix(const Json& target, const Json& expected) {
  return folded(target).ends_with(folded(expected));
}

template <class Order>
bool is_ordered(const Json& target, const Json& expected) {
  const std::optional a = value_as_number(target);
  const std::optional b = value_as_number(expected);
  return a && b && Order{}(*a, *b);
}

template <Test test>
bool negated(const Json& target, const Json& expected) {
  return !test(target, expected);
}

enum class IfMissing { fails, holds };

struct Operator {
  std::array<std::string_view, 3> names;
  Test test;
  IfMissing if_missing = IfMissing::fails;
};

constexpr auto operators = std::to_array<Operator>({
    {{"exists"}, is_present},
    {{"missing", "not_exists"}, negated<is_present>, IfMissing::holds},
    {{"equals", "eq", "is"}, values_equal},
    {{"not_equals", "is_not", "neq"}, negated<values_equal>, IfMissing::holds},
    {{"in"}, is_in},
    {{"not_in"}, negated<is_in>},
    {{"contains"}, has_key_element_or_text},
    {{"not_contains"}, negated<has_element_or_text>, IfMissing::holds},
    {{"starts_with"}, has_prefix},
    {{"ends_with"}, has_suffix},
    {{"gt", ">"}, is_ordered<std::greater<>>},
    {{"gte", ">="}, is_ordered<std::greater_equal<>>},
    {{"lt", "<"}, is_ordered<std::less<>>},
    {{"lte", "<="}, is_ordered<std::less_equal<>>},
});

const Operator* find_operator(std::string_view written) {
  const std::string name = to_lower(trim(written));
  if (name.empty()) return nullptr;
  const auto* found = std::ranges::find_if(
      operators, [&](const Operator& candidate) { return is_one_of(name, candidate.names); });
  return found == operators.end() ? nullptr : found;
}

}  // namespace

bool condition_holds(const TemplateScope& context, const Condition& condition) {
  const Operator* op = find_operator(condition.op);
  if (!op) return false;
  const Json* target = lookup_path(context, condition.path);
  return target ? op->test(*target, condition.value) : op->if_missing == IfMissing::holds;
}

bool values_equal(const Json& a, const Json& b) {
  if (a.is_number() || b.is_number()) return is_ordered<std::equal_to<>>(a, b);
  if ((a.is_boolean() && b.is_string()) || (a.is_string() && b.is_boolean())) {
    return equals_ignoring_ascii_case(value_to_text(a), value_to_text(b));
  }
  return strictly_equal(a, b);
}

std::optional<double> value_as_number(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return parse_float(trim(value.get_ref<const std::string&>()));
  return std::nullopt;
}

bool in_comma_list(std::string_view list, const Json& value) {
  return std::ranges::any_of(
      split(list, ','), [&](std::string_view piece) { return values_equal(value, trim(piece)); });
}

}  // namespace orvi
