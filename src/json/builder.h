#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/interface.h"
#include "base/result.h"
#include "json/value.h"

// The engine under json/read.h. JSON text and JSON values are both turned into one stream of
// tokens, so every rule of reading is written once. A token is a scalar, or an empty array or
// object that stands for its opening bracket.

namespace orvi::json {

class Builder;

/// What taking a token leads to: the builder of the container it opened, or null after a scalar.
using Begun = Result<std::unique_ptr<Builder>>;

/// Takes the first token of a value.
using Begin = std::function<Begun(Json&& token)>;

/// Fills one array or object as its content streams by.
class Builder : public Interface {
 public:
  /// Takes the first token of the next element or member; `key` is empty inside an array.
  virtual Begun next(const std::string& key, Json&& token) = 0;

  /// Takes the closing bracket.
  virtual Result<> close() { return {}; }
};

/// Streams a document. An error text ends with the line and column of the fault.
Result<> stream_text(std::string_view text, const Begin& begin);

/// Streams a value.
Result<> stream_value(const Json& value, const Begin& begin);

/// Takes any value into `target`; of two members with one key the later wins.
Begun begin_json(Json& target, Json&& token);

/// Takes any value and keeps nothing of it.
Begun begin_skipping(const Json& token);

Failure invalid_type(const Json& token, std::string_view expected);

}  // namespace orvi::json
