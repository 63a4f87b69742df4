#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Byte strings are held in std::string throughout.

namespace orvi {

/// From the system's cryptographic source. Ends the process should that fail.
[[nodiscard]] std::string random_bytes(std::size_t count);

/// Two lower-case digits a byte.
[[nodiscard]] std::string to_hex(std::string_view bytes);

/// The SHA-256 digest in lower-case hexadecimal.
[[nodiscard]] std::string sha256_hex(std::string_view bytes);

/// Takes the same time wherever the two differ, and whatever the length of `secret`.
[[nodiscard]] bool equals_in_constant_time(std::string_view secret, std::string_view guess);

/// Standard padded base64. Only that canonical form decodes.
[[nodiscard]] std::string encode_base64(std::string_view bytes);
[[nodiscard]] std::optional<std::string> decode_base64(std::string_view text);

inline constexpr std::size_t sealing_key_size = 32;

/// AES-256-GCM under a fresh nonce: the result is nonce, ciphertext, tag.
[[nodiscard]] std::optional<std::string> seal(std::string_view key, std::string_view plain);

/// Nothing when `sealed` was altered or made under another key.
[[nodiscard]] std::optional<std::string> unseal(std::string_view key, std::string_view sealed);

}  // namespace orvi
