#include "json/known_records.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>
#include <utility>

#include "base/text.h"

namespace orvi {
namespace {

/// How a string that stands for a record begins, as the compact writer writes U+0001.
constexpr std::string_view record_mark = R"("\u0001)";

struct Sizes {
  std::size_t own = 0;
  std::size_t records = 0;
  bool has_mark = false;
};

Sizes measure(const TextWriter& answer) {
  Sizes sizes;
  answer.for_each_piece(
      [&](std::string_view own) {
        sizes.own += own.size();
        // A string lies whole in one run, since a splice stands only where a value may.
        sizes.has_mark = sizes.has_mark || contains(own, record_mark);
      },
      [&](const TextWriter::Splice&) { ++sizes.records; });
  return sizes;
}

/// The answer's own text, with a string in the place of each record, or of each run of records
/// with consecutive ids that stand next to each other in an array: "\u0001first-last".
class Skeleton {
 public:
  explicit Skeleton(std::size_t size) { text_.reserve(size); }

  void own(std::string_view text) {
    // Between two records, a comma alone says that both are items of one array.
    if (text == "," && run_) {
      comma_after_run_ = true;
      return;
    }
    end_run();
    text_ += text;
  }

  void record(std::uint64_t id) {
    if (run_ && comma_after_run_ && id == run_->last + 1) {
      run_->last = id;
      comma_after_run_ = false;
      return;
    }
    end_run();
    run_ = Run{id, id};
  }

  [[nodiscard]] std::string finish() && {
    end_run();
    return std::move(text_);
  }

 private:
  struct Run {
    std::uint64_t first;
    std::uint64_t last;
  };

  void end_run() {
    if (!run_) return;
    text_ += record_mark;
    text_ += fmt::format_int(run_->first).c_str();
    if (run_->last != run_->first) {
      text_ += '-';
      text_ += fmt::format_int(run_->last).c_str();
    }
    text_ += '"';
    if (comma_after_run_) text_ += ',';
    run_.reset();
    comma_after_run_ = false;
  }

  std::string text_;
  std::optional<Run> run_;
  bool comma_after_run_ = false;
};

}  // namespace

void KnownRecords::called(std::string_view page) {
  page_ = page;
}

std::string KnownRecords::message(const TextWriter& answer, const Reading& reading) {
  if (reading.page != page_) return answer.text();
  if (reading.fresh) known_.clear();
  const Sizes sizes = measure(answer);
  if (sizes.has_mark) {
    known_.clear();
    return answer.text();
  }

  const std::uint64_t first_new = next_id_;
  std::string records = "[";
  Skeleton skeleton(sizes.own);
  Table named;
  named.reserve(sizes.records);

  answer.for_each_piece(
      [&](std::string_view own) { skeleton.own(own); },
      [&](const TextWriter::Splice& record) { skeleton.record(id_for(record, named, records)); });
  records += ']';

  if (sizes.records > 0) known_ = std::move(named);
  return fmt::format("#{}\n{}\n{}", first_new, records, std::move(skeleton).finish());
}

std::uint64_t KnownRecords::id_for(const TextWriter::Splice& record, Table& named,
                                   std::string& records) {
  const void* key = record.keeper.get();
  for (const Table* table : {&named, &known_}) {
    if (const auto found = table->find(key); found != table->end()) {
      const Known known = found->second;
      named.try_emplace(key, known);
      return known.id;
    }
  }
  const std::uint64_t id = next_id_++;
  named.try_emplace(key, Known{id, record.keeper});
  if (records.size() > 1) records += ',';
  record.append_to(records);
  return id;
}

}  // namespace orvi
