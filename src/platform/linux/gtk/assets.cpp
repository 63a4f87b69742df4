/*
 * Unpacks files embedded with brotli into memory that GLib owns, finding them by an exact match of
 * the path.
 */
#include "platform/linux/gtk/assets.h"

#include <brotli/decode.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdint>

#include "base/diagnostics.h"

namespace orvi {

OwnedBytes unpack_asset(const Asset& asset) {
  std::size_t size = asset.size;
  // From g_malloc, because the GBytes made below releases it with g_free.
  auto* content = static_cast<std::uint8_t*>(g_malloc(size));
  const auto* compressed = reinterpret_cast<const std::uint8_t*>(asset.compressed.data());
  // `size` goes in as the room in the buffer and comes back as the number of bytes written.
  if (BrotliDecoderDecompress(asset.compressed.size(), compressed, &size, content) !=
      BROTLI_DECODER_RESULT_SUCCESS) {
    abort_with(fmt::format("the embedded file {} is damaged", asset.path));
  }
  return OwnedBytes(g_bytes_new_take(content, size));
}

OwnedBytes unpack_asset(std::span<const Asset> assets, std::string_view path) {
  const auto found = std::ranges::find(assets, path, &Asset::path);
  return found == assets.end() ? nullptr : unpack_asset(*found);
}

}  // namespace orvi
