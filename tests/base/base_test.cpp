/*
 * Checks the small helpers that the rest builds on, mostly at their edges: text that is not valid
 * UTF-8, numbers out of range, sums that would overflow and sealed data that was changed.
 */
#include <limits>

#include "base/clock.h"
#include "base/crypto.h"
#include "base/ids.h"
#include "base/text.h"
#include "support/checks.h"

namespace orvi {
namespace {

TEST(Text, TrimsAndMapsCaseByUnicodeRules) {
  EXPECT_EQ(trim("\u00A0\u2003\t a b\u3000\u0085\n"), "a b");
  EXPECT_EQ(trim("\u200B"), "\u200B") << "a zero-width space is not white space";
  EXPECT_EQ(trim(" \xFF "), "\xFF");
  // The last sigma of a word has its own lower-case form, and "İ" becomes two code points, an i
  // and a combining dot, so the length may change.
  EXPECT_EQ(to_lower("ΟΔΟΣ İ É"), "οδος i̇ é");
  EXPECT_EQ(to_upper("straße"), "STRASSE");
}

TEST(Text, CutsBetweenCharacters) {
  EXPECT_EQ(take_chars("a😀é→", 2), "a😀");
  EXPECT_EQ(take_last_chars("a😀é→", 3), "😀é→");
  // 159 letters and one emoji make 160 characters, which still fit, although they take 163 bytes.
  // One more character cuts the text back to 160 and adds the ellipsis.
  const std::string longest = std::string(159, 'x') + "😀";
  EXPECT_EQ(truncate_text(longest), longest);
  EXPECT_EQ(truncate_text(longest + "y"), longest + "…");
}

TEST(Text, RepairsWhatIsNotUtf8) {
  // In order: a byte that UTF-8 does not use, an overlong NUL, a surrogate, a value above U+10FFFF
  // and a sequence cut short.
  for (const char* bad : {"\xFF", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xE2\x82"}) {
    EXPECT_FALSE(is_valid_utf8(bad));
    EXPECT_TRUE(is_valid_utf8(to_valid_utf8(bad)));
  }
  // The two bytes of the broken sequence give one replacement character, and the "z" after them is
  // kept.
  EXPECT_EQ(to_valid_utf8("é\xE2\x82z"), "é\uFFFDz");
}

TEST(Text, ReadsOnlyPlainDecimalFloats) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // Numbers too large or too small for a double are not refused: they become infinity or 0.
  const std::pair<const char*, double> numbers[] = {
      {"+1.5", 1.5},       {"-.5", -0.5},        {"5.", 5},     {"1E3", 1000},  {"INF", infinity},
      {"1e999", infinity}, {"1e9999", infinity}, {"1e-999", 0}, {"1e-9999", 0},
  };
  for (const auto& [text, number] : numbers) EXPECT_EQ(parse_float(text), number) << text;
  for (const char* text : {"", ".", "1,5", "0x10", "1e", "+-1", "1 ", "nan(1)"}) {
    EXPECT_EQ(parse_float(text), std::nullopt) << text;
  }
}

TEST(Clock, SumsSaturate) {
  constexpr Time latest = std::numeric_limits<Time>::max();
  constexpr Time earliest = std::numeric_limits<Time>::min();
  // Half a minute is 30,000 ms, added to 1,000. Sums beyond the range stop at its end, and NaN
  // adds nothing.
  EXPECT_EQ(add_minutes(1'000, 0.5), 31'000);
  EXPECT_EQ(add_minutes(1'000, 1e300), latest);
  EXPECT_EQ(add_seconds(latest - 1, 1), latest);
  EXPECT_EQ(add_seconds(-1, -1e300), earliest);
  EXPECT_EQ(add_minutes(7, std::numeric_limits<double>::quiet_NaN()), 7);
}

TEST(Ids, HaveTheirShapes) {
  EXPECT_THAT(new_uuid_text(), testing::MatchesRegex(
                                   "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-.{12}"));
  // The digits have the shape of the first 16 of a version 4 UUID, which puts the 4 in thirteenth
  // place.
  EXPECT_THAT(new_id(), testing::MatchesRegex("orvi_[0-9a-f]{12}4[0-9a-f]{3}"));
}

TEST(Crypto, MatchesKnownVectors) {
  EXPECT_THAT(sha256_hex("abc"), StartsWith("ba7816bf8f01cfea414140de5dae2223"));
  EXPECT_EQ(encode_base64("foob"), "Zm9vYg==");
  EXPECT_EQ(decode_base64("Zm9vYg=="), "foob");
  // Decoding is strict: missing padding, stray bits in the last digit ("h" where "g" is right),
  // spaces, padding in the middle and padding alone all fail.
  for (const char* text : {"Zm9vYg", "Zm9vYh==", "Zm9v    ", "Zg==Zg==", "===="}) {
    EXPECT_EQ(decode_base64(text), std::nullopt) << text;
  }
}

TEST(Crypto, OpensOnlyWhatItsKeySealed) {
  const std::string key = random_bytes(sealing_key_size);
  std::string sealed = seal(key, "secret").value();
  EXPECT_EQ(unseal(key, sealed), "secret");
  // Sealing the same text twice with one key must give different results, so equal secrets cannot
  // be told by comparing them.
  EXPECT_NE(seal(key, "secret"), sealed);
  EXPECT_EQ(unseal(random_bytes(sealing_key_size), sealed), std::nullopt);
  // One flipped bit is enough to make unsealing fail instead of giving altered text.
  sealed[13] ^= 1;
  EXPECT_EQ(unseal(key, sealed), std::nullopt);
}

}  // namespace
}  // namespace orvi
