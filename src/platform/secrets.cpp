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
  if (!bytes || !bytes->starts_with(format_mark)) return std::nullopt;
  return bytes->substr(format_mark.size());
}

}  // namespace

Secrets::Secrets(Files& files, const Path& state_folder)
    : files_(files), key_file_(state_folder / "secret.key") {}

Result<std::string> Secrets::protect_secret(std::string_view secret) {
  if (secret.empty() || sealed_bytes(secret)) return std::string(secret);
  return key(IfMissing::create).and_then([&](const std::string& key) -> Result<std::string> {
    const std::optional sealed = seal(key, secret);
    if (!sealed) return fail("the cipher failed");
    return encode_base64(std::string(format_mark) + *sealed);
  });
}

std::string Secrets::unprotect_secret(std::string_view stored) {
  const std::optional sealed = sealed_bytes(stored);
  const std::optional secret = sealed ? open(*sealed) : std::nullopt;
  return to_valid_utf8(secret ? *secret : stored);
}

std::optional<std::string> Secrets::open(std::string_view sealed) {
  const Result<std::string> own_key = key(IfMissing::fail);
  return own_key ? unseal(*own_key, sealed) : std::nullopt;
}

Result<std::string> Secrets::key(IfMissing if_missing) {
  const std::scoped_lock lock(mutex_);
  if (key_) return *key_;
  auto content = files_.read(key_file_);
  if (content && !*content && if_missing == IfMissing::create) {
    content = create_key_file().and_then([&] { return files_.read(key_file_); });
  }
  if (!content) return fail("{}: {}", path_text(key_file_), content.error());
  if (!*content || (*content)->size() != sealing_key_size) {
    return fail("{} holds no key", path_text(key_file_));
  }
  key_ = std::move(*content);
  return *key_;
}

Result<> Secrets::create_key_file() {
  const Path folder = key_file_.parent_path();
  const std::string fresh = random_bytes(sealing_key_size);
  return files_.create_folder(folder)
      .and_then([&] { return files_.create_temporary(folder); })
      .and_then([&](const std::unique_ptr<TemporaryFile>& file) {
        return file->write(std::array{std::string_view(fresh)})
            .and_then([&] { return file->sync(); })
            .and_then([&] { return file->move_to_new(key_file_); });
      })
      .and_then([&] { return files_.sync_folder(folder); });
}

}  // namespace orvi
