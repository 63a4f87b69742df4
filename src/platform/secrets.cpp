/*
 * Turns secrets into storable text and back: the text is base64 of a mark followed by the sealed
 * bytes. Sealing may create the key file, while opening uses only a key that exists. One mutex
 * guards the cached key and the texts that did not open; it is not recursive, so `key` must be
 * called without it.
 */
#include "platform/secrets.h"

#include <array>

#include "base/crypto.h"
#include "base/text.h"

namespace orvi {
namespace {

/// Opens every sealed secret, which tells it from a plain one that happens to be base64.
constexpr std::string_view format_mark = "orvi\x01\x01";

std::optional<std::string> sealed_bytes(std::string_view stored) {
  const std::optional bytes = decode_base64(stored);
  // Text that is not base64, or lacks the mark, counts as not sealed.
  if (!bytes || !bytes->starts_with(format_mark)) return std::nullopt;
  return bytes->substr(format_mark.size());
}

}  // namespace

bool is_sealed(std::string_view value) {
  return sealed_bytes(trim(value)).has_value();
}

Secrets::Secrets(Files& files, const Path& state_folder)
    : files_(files), key_file_(state_folder / "secret.key") {}

Result<std::string> Secrets::protect_secret(std::string_view secret) {
  if (secret.empty()) return std::string();
  {
    const std::scoped_lock lock(mutex_);
    // This block ends before `key` is called, which takes the same lock.
    if (unopened_.contains(secret)) return std::string(secret);
  }
  return key(IfMissing::create).and_then([&](const std::string& key) -> Result<std::string> {
    const std::optional sealed = seal(key, secret);
    if (!sealed) return fail("the cipher failed");
    return encode_base64(std::string(format_mark) + *sealed);
  });
}

std::string Secrets::unprotect_secret(std::string_view stored) {
  const std::optional sealed = sealed_bytes(stored);
  if (!sealed) return to_valid_utf8(stored);
  if (const std::optional secret = open(*sealed)) return to_valid_utf8(*secret);
  const std::scoped_lock lock(mutex_);
  // The exact text is remembered, so that `protect_secret` returns it unchanged instead of sealing
  // it a second time.
  unopened_.emplace(stored);
  return std::string(stored);
}

std::optional<std::string> Secrets::open(std::string_view sealed) {
  const Result<std::string> own_key = key(IfMissing::fail);
  return own_key ? unseal(*own_key, sealed) : std::nullopt;
}

Result<std::string> Secrets::key(IfMissing if_missing) {
  const std::scoped_lock lock(mutex_);
  if (!key_) return key_from_file(if_missing);
  if (if_missing == IfMissing::create) {
    // What is sealed now has to open at the next start too. A read that fails says nothing of
    // the file, so only a file that is surely gone is written again.
    const auto content = files_.read(key_file_);
    if (content && !*content) {
      if (const Result<> written = write_key_file(*key_); !written) {
        return fail("{}: {}", path_text(key_file_), written.error());
      }
    }
  }
  return *key_;
}

/// Needs the lock.
Result<std::string> Secrets::key_from_file(IfMissing if_missing) {
  auto content = files_.read(key_file_);
  if (content && !*content && if_missing == IfMissing::create) {
    // The new key is read back, so the cached key is what the file really holds.
    content = write_key_file(random_bytes(sealing_key_size)).and_then([&] {
      return files_.read(key_file_);
    });
  }
  if (!content) return fail("{}: {}", path_text(key_file_), content.error());
  // A file of the wrong size is reported and left in place. Nothing is cached, so the next call
  // reads it again.
  if (!*content || (*content)->size() != sealing_key_size) {
    return fail("{} holds no key", path_text(key_file_));
  }
  key_ = std::move(*content);
  return *key_;
}

// The key gets its name only once it is written and synced, so no reader finds half a key. If
// another process has made the file meanwhile, the link fails and that key stays.
Result<> Secrets::write_key_file(std::string_view key) {
  const Path folder = key_file_.parent_path();
  return files_.create_folder(folder)
      .and_then([&] { return files_.create_temporary(folder); })
      .and_then([&](const std::unique_ptr<TemporaryFile>& file) {
        return file->write(std::array{key}).and_then([&] { return file->sync(); }).and_then([&] {
          return file->move_to_new(key_file_);
        });
      })
      .and_then([&] { return files_.sync_folder(folder); });
}

}  // namespace orvi
