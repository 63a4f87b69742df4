#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/files.h"

namespace orvi {

/// Whether a value, white space aside, carries our seal. A secret in memory that does is one that
/// did not open here: it was sealed on another machine or under another key, and is never the
/// secret itself, so it is neither sent nor shown as one.
[[nodiscard]] bool is_sealed(std::string_view value);

/// Seals secrets under a random key of the current user, so that they can stand in files that are
/// copied or backed up. The key is made when first needed, and a key file that exists is never
/// replaced, even when it cannot be read. Safe on any thread.
class Secrets {
 public:
  Secrets(Files& files, const Path& state_folder);

  /// The text to store for a secret: base64, or empty for an empty secret. The error names the key
  /// file.
  ///
  /// A sealed text that `unprotect_secret` had to leave as it was is stored unchanged, so that it
  /// opens again once its key is back. Any other text is sealed, whatever it looks like, so that
  /// no text that someone else put in a setting is ever opened.
  Result<std::string> protect_secret(std::string_view secret);

  /// The secret behind a stored text, or that text itself when it is not sealed under our key.
  [[nodiscard]] std::string unprotect_secret(std::string_view stored);

 private:
  enum class IfMissing { fail, create };

  Result<std::string> key(IfMissing if_missing);
  Result<std::string> key_from_file(IfMissing if_missing);
  Result<> write_key_file(std::string_view key);
  std::optional<std::string> open(std::string_view sealed);

  Files& files_;
  const Path key_file_;
  std::mutex mutex_;
  std::optional<std::string> key_;
  std::set<std::string, std::less<>> unopened_;  ///< Sealed texts that did not open.
};

}  // namespace orvi
