/*
 * Makes identifiers from 16 random bytes: the UUID text uses all of them, the token only the first
 * eight.
 */
#include "base/ids.h"

#include "base/crypto.h"

namespace orvi {
namespace {

std::string new_uuid_digits() {
  std::string bytes = random_bytes(16);
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return to_hex(bytes);
}

}  // namespace

std::string new_uuid_text() {
  std::string text = new_uuid_digits();
  // The offsets count the dashes already put in, so they must go in from left to right.
  for (const std::size_t at : {8, 13, 18, 23}) text.insert(at, 1, '-');
  return text;
}

std::string new_id() {
  return "orvi_" + new_uuid_digits().substr(0, 16);
}

}  // namespace orvi
