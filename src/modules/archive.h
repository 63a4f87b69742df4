#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

struct zip;

namespace orvi {

struct ArchiveEntry {
  std::uint64_t index = 0;
  std::string name;        ///< Always UTF-8, and otherwise not to be trusted.
  std::uint64_t size = 0;  ///< As declared; reading never gives more.
  std::uint32_t checksum = 0;
  std::uint16_t method = 0;
  bool encrypted = false;

  [[nodiscard]] bool is_folder() const { return name.ends_with('/'); }

  /// Fails for an entry that is encrypted, or not stored, deflate, bzip2 or zstd.
  [[nodiscard]] Result<> readable() const;
};

/// A ZIP archive in memory.
class Archive {
 public:
  /// Takes one piece of an entry's content. Its error ends the reading.
  using Sink = std::function<Result<>(std::string_view piece)>;

  /// `bytes` must outlive the result.
  static Result<Archive> open(std::string_view bytes);

  /// In the archive's own order.
  [[nodiscard]] const std::vector<ArchiveEntry>& entries() const { return entries_; }

  /// Unpacks an entry piece by piece, and fails unless it has the declared size and checksum.
  Result<> read(const ArchiveEntry& entry, const Sink& sink);

 private:
  explicit Archive(zip* handle);

  std::unique_ptr<zip, void (*)(zip*)> handle_;
  std::vector<ArchiveEntry> entries_;
};

}  // namespace orvi
