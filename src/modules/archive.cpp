#include "modules/archive.h"

#include <zip.h>
#include <zlib.h>
#include <zstd.h>

#include <array>

#include "base/text.h"

namespace orvi {
namespace {

/// libzip need not be built with this method, so such entries are read raw and decoded here.
constexpr std::uint16_t zstd_method = 93;

constexpr std::size_t piece_size = std::size_t{64} * 1024;

Result<zip_t*> open_zip(std::string_view bytes) {
  // libzip would take this for a new, empty archive.
  if (bytes.empty()) return fail("the file is empty");
  zip_error_t error;
  zip_error_init(&error);
  const std::unique_ptr<zip_error_t, decltype(&zip_error_fini)> cleanup(&error, zip_error_fini);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (zip_t* handle = zip_open_from_source(source, ZIP_RDONLY, &error)) return handle;
  zip_source_free(source);
  return fail(zip_error_strerror(&error));
}

Result<ArchiveEntry> describe_entry(zip_t* handle, std::uint64_t index) {
  zip_stat_t status;
  if (zip_stat_index(handle, index, ZIP_FL_ENC_RAW, &status) < 0) return fail(zip_strerror(handle));
  // A name that is not UTF-8 is in the format's old code page, which a strict reading converts.
  const char* name =
      is_valid_utf8(status.name) ? status.name : zip_get_name(handle, index, ZIP_FL_ENC_STRICT);
  if (!name) return fail(zip_strerror(handle));
  return ArchiveEntry{
      .index = index,
      .name = to_valid_utf8(name),
      .size = status.size,
      .checksum = status.crc,
      .method = status.comp_method,
      .encrypted = status.encryption_method != ZIP_EM_NONE,
  };
}

Failure damaged(const ArchiveEntry& entry, std::string_view cause) {
  return fail("Package entry {} is damaged: {}", entry.name, cause);
}

Result<> read_pieces(zip_t* handle, const ArchiveEntry& entry, zip_flags_t flags,
                     const Archive::Sink& sink) {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
      zip_fopen_index(handle, entry.index, flags), zip_fclose);
  if (!file) return damaged(entry, zip_strerror(handle));
  for (std::string buffer(piece_size, '\0');;) {
    const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size());
    if (count < 0) return damaged(entry, zip_file_strerror(file.get()));
    if (count == 0) return {};
    if (auto taken = sink(std::string_view(buffer).substr(0, count)); !taken) return taken;
  }
}

Result<> read_zstd_pieces(zip_t* handle, const ArchiveEntry& entry, const Archive::Sink& sink) {
  const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> decoder(ZSTD_createDCtx(),
                                                                     ZSTD_freeDCtx);
  std::string buffer(piece_size, '\0');
  return read_pieces(handle, entry, ZIP_FL_COMPRESSED, [&](std::string_view packed) -> Result<> {
    ZSTD_inBuffer input{packed.data(), packed.size(), 0};
    for (bool more = true; more;) {
      ZSTD_outBuffer output{buffer.data(), buffer.size(), 0};
      const std::size_t outcome = ZSTD_decompressStream(decoder.get(), &output, &input);
      if (ZSTD_isError(outcome)) return damaged(entry, ZSTD_getErrorName(outcome));
      if (auto taken = sink(std::string_view(buffer).substr(0, output.pos)); !taken) return taken;
      more = input.pos < input.size || output.pos == output.size;
    }
    return {};
  });
}

}  // namespace

Result<> ArchiveEntry::readable() const {
  constexpr auto methods =
      std::to_array<std::uint16_t>({ZIP_CM_STORE, ZIP_CM_DEFLATE, ZIP_CM_BZIP2, zstd_method});
  if (encrypted) return fail("Package entry {} is encrypted", name);
  if (std::ranges::find(methods, method) != methods.end()) return {};
  return fail(
      "Package entry {} uses {}; use stored, deflate, bzip2 or zstd", name,
      method == ZIP_CM_DEFLATE64 ? "Deflate64" : fmt::format("compression method {}", method));
}

Archive::Archive(zip* handle) : handle_(handle, zip_discard) {}

Result<Archive> Archive::open(std::string_view bytes) {
  const Result<zip_t*> handle = open_zip(bytes);
  if (!handle) return fail("Not a valid .omod (ZIP) file: {}", handle.error());
  Archive archive(*handle);
  for (zip_int64_t index = 0; index < zip_get_num_entries(*handle, 0); ++index) {
    Result<ArchiveEntry> entry = describe_entry(*handle, index);
    if (!entry) return fail(entry.error());
    archive.entries_.push_back(std::move(*entry));
  }
  return archive;
}

Result<> Archive::read(const ArchiveEntry& entry, const Sink& sink) {
  if (auto readable = entry.readable(); !readable) return readable;
  std::uint64_t left = entry.size;
  uLong checksum = 0;
  const Sink checked = [&](std::string_view piece) -> Result<> {
    if (piece.size() > left) return damaged(entry, "it is larger than it declares");
    left -= piece.size();
    checksum = crc32_z(checksum, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
    return sink(piece);
  };
  Result<> read = entry.method == zstd_method ? read_zstd_pieces(handle_.get(), entry, checked)
                                              : read_pieces(handle_.get(), entry, 0, checked);
  if (!read) return read;
  if (left != 0) return damaged(entry, "it is smaller than it declares");
  if (checksum != entry.checksum) return damaged(entry, "CRC error");
  return {};
}

}  // namespace orvi
