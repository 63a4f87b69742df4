/*
 * Wraps OpenSSL for byte strings: random bytes, SHA-256, base64 and sealing. `seal` and `unseal`
 * share `run_gcm`, which runs the cipher in either direction, and themselves only put together or
 * take apart the sealed layout. A failed seal, unseal or decoding gives nothing, while a failed
 * random source ends the process.
 */
#include "base/crypto.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <span>

#include "base/diagnostics.h"
#include "base/text.h"

namespace orvi {
namespace {

constexpr std::size_t nonce_size = 12;
constexpr std::size_t tag_size = 16;

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* input(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* output(std::string& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

// OpenSSL takes these lengths as int, so the byte strings passed through here have to stay under 2
// GiB.
int length(std::string_view bytes) {
  return static_cast<int>(bytes.size());
}

Digest sha256(std::string_view bytes) {
  Digest digest{};
  SHA256(input(bytes), bytes.size(), digest.data());
  return digest;
}

enum class Direction { decrypt = 0, encrypt = 1 };

/// Encrypting fills `tag`; decrypting checks it.
std::optional<std::string> run_gcm(Direction direction, std::string_view key,
                                   std::string_view nonce, std::string_view text,
                                   std::string& tag) {
  const Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!cipher || key.size() != sealing_key_size) return std::nullopt;
  const auto pass_tag = [&](Direction when, int operation) {
    return direction != when ||
           EVP_CIPHER_CTX_ctrl(cipher.get(), operation, length(tag), tag.data()) == 1;
  };
  // GCM adds no padding, so the output is as long as the input.
  std::string result(text.size(), '\0');
  int written = 0;
  // The chain stops at the first step that fails. When decrypting, the tag must be set before the
  // final call, which checks it; when encrypting, the tag exists only after that call. In the
  // other direction `pass_tag` does nothing and counts as done.
  const bool done =
      EVP_CipherInit_ex(cipher.get(), EVP_aes_256_gcm(), nullptr, input(key), input(nonce),
                        static_cast<int>(direction)) == 1 &&
      EVP_CipherUpdate(cipher.get(), output(result), &written, input(text), length(text)) == 1 &&
      pass_tag(Direction::decrypt, EVP_CTRL_GCM_SET_TAG) &&
      EVP_CipherFinal_ex(cipher.get(), output(result) + written, &written) == 1 &&
      pass_tag(Direction::encrypt, EVP_CTRL_GCM_GET_TAG);
  // A tag that does not match ends here, so the bytes already decrypted are not given out.
  if (!done) return std::nullopt;
  return result;
}

}  // namespace

std::string random_bytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(output(bytes), length(bytes)) != 1) abort_with("the random source failed");
  return bytes;
}

std::string to_hex(std::string_view bytes) {
  // `input` makes the bytes unsigned, so 0xFF prints as "ff" and not as a negative number.
  return fmt::format("{:02x}", fmt::join(std::span(input(bytes), bytes.size()), ""));
}

std::string sha256_hex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(sha256(bytes), ""));
}

bool equals_in_constant_time(std::string_view secret, std::string_view guess) {
  // Hashing first makes both sides 32 bytes long, so the comparison covers the same number of
  // bytes whatever came in.
  return CRYPTO_memcmp(sha256(secret).data(), sha256(guess).data(), SHA256_DIGEST_LENGTH) == 0;
}

std::string encode_base64(std::string_view bytes) {
  // Four characters for every three bytes begun, and one more for the NUL that OpenSSL writes: 1
  // byte needs room for 5, and `resize` then keeps 4.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(output(text), input(bytes), length(bytes)));
  return text;
}

std::optional<std::string> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  const int decoded = EVP_DecodeBlock(output(bytes), input(text), length(text));
  // OpenSSL counts padding as zero bytes: "QQ==" decodes to 3 bytes, and taking off 2 leaves "A".
  // Its error value of -1 is below any padding count.
  const int padding = length(text) - length(trim_trailing(text, '='));
  if (decoded < padding) return std::nullopt;
  bytes.resize(decoded - padding);
  // OpenSSL forgives white space and stray padding; the way back does not.
  if (encode_base64(bytes) != text) return std::nullopt;
  return bytes;
}

std::optional<std::string> seal(std::string_view key, std::string_view plain) {
  const std::string nonce = random_bytes(nonce_size);
  std::string tag(tag_size, '\0');
  const std::optional ciphertext = run_gcm(Direction::encrypt, key, nonce, plain, tag);
  if (!ciphertext) return std::nullopt;
  return nonce + *ciphertext + tag;
}

std::optional<std::string> unseal(std::string_view key, std::string_view sealed) {
  // Keeps the subtraction below from wrapping. 28 bytes hold an empty text; 33 bytes split into 12
  // of nonce, 5 of ciphertext and 16 of tag.
  if (sealed.size() < nonce_size + tag_size) return std::nullopt;
  const std::string_view nonce = sealed.substr(0, nonce_size);
  const std::string_view ciphertext =
      sealed.substr(nonce_size, sealed.size() - nonce_size - tag_size);
  std::string tag(sealed.substr(sealed.size() - tag_size));
  return run_gcm(Direction::decrypt, key, nonce, ciphertext, tag);
}

}  // namespace orvi
