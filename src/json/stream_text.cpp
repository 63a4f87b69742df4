#include <algorithm>
#include <iterator>
#include <vector>

#include "base/text.h"
#include "json/builder.h"

namespace orvi::json {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

/// Feeds the parser and leaves a trace of how far it has read, which it does not tell itself.
class TracingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  TracingIterator(const char* at, const char** trace) : at_(at), trace_(trace) {}

  /// The parser takes a NUL for the end of the input, so it gets another forbidden byte instead.
  char operator*() const { return *at_ == '\0' ? '\x01' : *at_; }

  TracingIterator& operator++() {
    *trace_ = ++at_;
    return *this;
  }

  bool operator==(const TracingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** trace_;
};

/// The parser's description of a fault, less its own position and its quotation of the input.
std::string describe_syntax_error(std::string_view message) {
  const auto description = split_once(message, " - ").second;
  if (!description) return "number out of range";
  return std::string(split_once(*description, "; last read").first);
}

/// Turns the parser's calls into tokens for a stack of builders.
class TokenSink {
 public:
  explicit TokenSink(const Begin& begin) : begin_(begin) {}

  bool null() { return take(nullptr); }
  bool boolean(bool value) { return take(value); }
  bool number_integer(std::int64_t value) { return take(value); }
  bool number_unsigned(std::uint64_t value) { return take(value); }
  bool number_float(double value, const std::string& /*text*/) { return take(value); }
  bool string(const std::string& text) { return take(text); }
  static bool binary(const Json::binary_t& /*never in text*/) { return false; }
  bool start_object(std::size_t /*size*/) { return take(Json::object()); }
  bool start_array(std::size_t /*size*/) { return take(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(const std::string& key) {
    key_ = key;
    return true;
  }

  bool parse_error(std::size_t /*at*/, const std::string& /*token*/, const Json::exception& error) {
    return stop(describe_syntax_error(error.what()));
  }

  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  bool take(Json token) {
    if (token.is_structured() && open_.size() == max_json_depth) {
      return stop("recursion limit exceeded");
    }
    Begun begun =
        open_.empty() ? begin_(std::move(token)) : open_.back()->next(key_, std::move(token));
    key_.clear();
    if (!begun) return stop(begun.error());
    if (*begun) open_.push_back(std::move(*begun));
    return true;
  }

  bool close() {
    const Result<> closed = open_.back()->close();
    open_.pop_back();
    return closed || stop(closed.error());
  }

  bool stop(std::string error) {
    error_ = std::move(error);
    return false;
  }

  const Begin& begin_;
  std::vector<std::unique_ptr<Builder>> open_;
  std::string key_;
  std::string error_;
};

/// Places a fault at the last byte that was read.
Failure fail_at(std::string_view fault, std::string_view read) {
  const std::string_view before = read.substr(0, read.empty() ? 0 : read.size() - 1);
  const std::size_t line_start = before.rfind('\n') + 1;  // npos wraps to 0
  return fail("{} at line {} column {}", fault, std::ranges::count(before, '\n') + 1,
              read.size() - line_start);
}

}  // namespace

Result<> stream_text(std::string_view text, const Begin& begin) {
  if (text.starts_with(byte_order_mark)) {
    return fail_at("unexpected byte-order mark", text.substr(0, 1));
  }
  const char* trace = text.data();
  TokenSink sink(begin);
  if (Json::sax_parse(TracingIterator(text.data(), &trace),
                      TracingIterator(text.data() + text.size(), &trace), &sink)) {
    return {};
  }
  return fail_at(sink.error(), {text.data(), trace});
}

}  // namespace orvi::json
