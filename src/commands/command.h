#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/result.h"
#include "commands/page_state.h"
#include "commands/services.h"
#include "json/read.h"
#include "json/write.h"

// Turns a plain function into a command. The function's parameters are, in this order:
//   - non-const references, filled from `Services` by their type;
//   - the named arguments, read from the page's JSON by their type;
//   - optionally a `Reply<T>`, when the answer comes later.
// It returns nothing, a value, or a `Result` of either; a value is answered as compact JSON.

namespace orvi {

/// Ends a call, with JSON text or an error text. Called exactly once, on any thread.
using Answer = std::function<void(Result<TextWriter>)>;

/// The last parameter of a handler that answers after it has returned.
template <class T>
using Reply = std::function<void(Result<T>)>;

struct Command {
  std::string_view name;
  std::function<void(const Services&, const Json& arguments, const Answer&)> run;
  bool may_wait = false;

  /// Marks a command that can wait for the network, a child or the module lock, and so must not
  /// run on the UI thread.
  [[nodiscard]] Command off_ui_thread() && { return {name, std::move(run), true}; }
};

namespace envelope {

/// Compact JSON text, which points into the kept text of each shared record (json/shared.h).
template <class T>
Result<TextWriter> encode(const T& value) {
  TextWriter out(JsonForm::compact);
  json::write(out, value);
  return out;
}

inline Result<TextWriter> encode_null() {
  TextWriter out(JsonForm::compact);
  out.scalar(nullptr);
  return out;
}

/// Whatever answers with the data answers with it as the page is given it.
inline Result<TextWriter> encode(const Snapshot& data) {
  return encode(page_state(*data));
}

template <class T>
Result<TextWriter> encode(const Result<T>& result) {
  if (!result) return fail(result.error());
  if constexpr (std::is_void_v<T>) {
    return encode_null();
  } else {
    return encode(*result);
  }
}

/// One call, from which the handler's parameters are taken in order.
struct Call {
  std::string_view command;
  std::span<const std::string_view> keys;
  const Services& services;
  const Json& arguments;
  const Answer& answer;
  Result<> decoded;

  /// Keeps the first failure in `decoded` and reads nothing after it.
  template <class T>
  T next_argument() {
    const std::string_view key = keys.front();
    keys = keys.subspan(1);
    if (!decoded) return T{};
    const Json* given = find_member(arguments, key);
    Result<T> value = fail("command {} missing required key {}", command, key);
    if (given) value = read_value<T>(*given);
    if (value) return std::move(*value);
    decoded = fail("invalid args `{}` for command `{}`: {}", key, command, value.error());
    return T{};
  }
};

template <class T>
struct Parameter {
  static constexpr bool is_named = true;
  static constexpr bool is_reply = false;
  static T take(Call& call) { return call.next_argument<T>(); }
};

template <class T>
struct Parameter<const T&> : Parameter<T> {};

template <class Service>
struct Parameter<Service&> {
  static constexpr bool is_named = false;
  static constexpr bool is_reply = false;
  static Service& take(Call& call) { return std::get<Service&>(call.services); }
};

template <class T>
struct Parameter<Reply<T>> {
  static constexpr bool is_named = false;
  static constexpr bool is_reply = true;
  static Reply<T> take(Call& call) {
    return [answer = call.answer](const Result<T>& result) { answer(encode(result)); };
  }
};

template <class Return, class... Parameters>
void invoke(Return (*handler)(Parameters...), Call call) {
  // Braces, because they take the parameters from left to right.
  std::tuple<decltype(Parameter<Parameters>::take(call))...> values{
      Parameter<Parameters>::take(call)...};
  if (!call.decoded) {
    call.answer(fail(call.decoded.error()));
  } else if constexpr (std::is_void_v<Return>) {
    std::apply(handler, std::move(values));
    if constexpr (!(Parameter<Parameters>::is_reply || ...)) call.answer(encode_null());
  } else {
    call.answer(encode(std::apply(handler, std::move(values))));
  }
}

}  // namespace envelope

template <class Return, class... Parameters, class... Keys>
Command command(std::string_view name, Return (*handler)(Parameters...), Keys... argument_keys) {
  static_assert(sizeof...(Keys) == (0 + ... + envelope::Parameter<Parameters>::is_named),
                "each named argument needs its key");
  const std::array<std::string_view, sizeof...(Keys)> keys{argument_keys...};
  return {name, [=](const Services& services, const Json& arguments, const Answer& answer) {
            envelope::invoke(handler, {name, keys, services, arguments, answer});
          }};
}

}  // namespace orvi
