/*
 * Scratch folders for tests, each under a new id in the system's temporary directory, and helpers
 * that read, write and list in one call.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/ids.h"

namespace orvi {

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / new_id()) {
  std::filesystem::create_directory(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const Path& file) {
  // A file that cannot be opened reads as an empty string.
  return (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
}

void write_file(const Path& file, std::string_view content) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::string> list_folder(const Path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  // Directory iteration has no specified order.
  std::ranges::sort(names);
  return names;
}

}  // namespace orvi
