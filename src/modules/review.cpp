#include "modules/review.h"

#include <set>

#include "base/crypto.h"
#include "base/text.h"
#include "modules/validation.h"

namespace orvi {
namespace {

constexpr std::uint64_t manifest_size_limit = std::uint64_t{8} * 1024 * 1024;

Result<> review_entries(const Archive& archive) {
  std::set<std::string> seen;
  for (const ArchiveEntry& entry : archive.entries()) {
    if (auto readable = entry.readable(); !readable) return readable;
    const std::string_view path = trim_trailing(entry.name, '/');
    if (!is_safe_package_path(path)) return fail("Unsafe package path: {}", entry.name);
    if (!seen.insert(to_lower(path)).second) return fail("Duplicate package path: {}", entry.name);
  }
  return {};
}

}  // namespace

Result<ModuleReview> review_package(std::string_view bytes) {
  Result<Archive> archive = Archive::open(bytes);
  if (!archive) return fail(archive.error());
  Result<ModuleManifest> manifest =
      review_entries(*archive).and_then([&] { return read_package_manifest(*archive); });
  if (const Result<> valid = manifest.and_then(validate_manifest); !valid) {
    return fail(valid.error());
  }
  return ModuleReview{std::move(*manifest), sha256_hex(bytes)};
}

Result<ModuleManifest> read_package_manifest(Archive& archive) {
  const auto entry = std::ranges::find(archive.entries(), manifest_file_name, &ArchiveEntry::name);
  if (entry == archive.entries().end()) return fail("Package is missing module.json at its root");
  if (entry->size > manifest_size_limit) return fail("Invalid module.json: larger than 8 MiB");

  std::string text;
  const Result<> read = archive.read(*entry, [&](std::string_view piece) {
    text += piece;
    return Result<>();
  });
  if (!read) return fail(read.error());
  if (!is_valid_utf8(text)) return fail("stream did not contain valid UTF-8");
  return read_module_manifest(text).map_error(prefix_with("Invalid module.json: "));
}

}  // namespace orvi
