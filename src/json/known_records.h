#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "json/text_writer.h"

namespace orvi {

/// Writes answers for a reader that keeps the records it was sent, so that an answer carries only
/// the records that are new to it: the page reads a large state in the time its changes take.
///
/// A message is "#", the id of its first new record, a line break, a JSON array of the texts of
/// its new records with ids from that one up, a line break, and the answer's text in which each
/// spliced record stands as a string of U+0001 and the record's id. Records with consecutive ids
/// that are items of one array, next to each other, stand as one string of U+0001, the first id,
/// "-" and the last. An id names one record for good. The reader then keeps just the records that
/// the message named, as the writer assumes; a message that names none leaves both as they were.
///
/// Where the answer's own text has a string that begins with U+0001, the message is the plain
/// text instead, and both forget every record.
///
/// Each load of the page is a reader of its own, and the records kept are those of the page that
/// called last: a page that is gone, such as one that was loaded again while its call was under
/// way, is answered in plain text, which moves nothing.
class KnownRecords {
 public:
  /// How a call asks to be answered.
  struct Reading {
    std::string page;    ///< Tells one load of the page from another.
    bool fresh = false;  ///< When the page keeps no record, as on its first call.
  };

  /// Notes a call of `page` as it comes: from now on that page is the one in view.
  void called(std::string_view page);

  [[nodiscard]] std::string message(const TextWriter& answer, const Reading& reading);

 private:
  struct Known {
    std::uint64_t id;
    std::shared_ptr<const void> keeper;  ///< So that no other record takes its address.
  };
  using Table = std::unordered_map<const void*, Known>;

  /// The record's id: the one that this answer or the last gave it, or a new one, and then its
  /// text joins the `records` of this answer.
  std::uint64_t id_for(const TextWriter::Splice& record, Table& named, std::string& records);

  std::string page_;  ///< The page in view, whose records `known_` holds once it was answered.
  Table known_;
  std::uint64_t next_id_ = 1;
};

}  // namespace orvi
