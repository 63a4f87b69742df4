#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace orvi {

/// A new folder that is deleted, with all it holds, when this object goes.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  [[nodiscard]] const Path& path() const { return path_; }

 private:
  Path path_;
};

[[nodiscard]] std::string read_file(const Path& file);

/// Creates the file's folder as well.
void write_file(const Path& file, std::string_view content);

/// The names in a folder, sorted.
[[nodiscard]] std::vector<std::string> list_folder(const Path& folder);

}  // namespace orvi
