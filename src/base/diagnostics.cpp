#include "base/diagnostics.h"

#include <cstdlib>
#include <string>

namespace orvi {

void print_line(std::FILE* stream, std::string_view line) {
  // One call, so that lines of different threads never mix.
  const std::string whole = std::string(line) + '\n';
  std::fwrite(whole.data(), 1, whole.size(), stream);
  std::fflush(stream);
}

void report(std::string_view message) {
  print_line(stderr, std::string("[orvi] ").append(message));
}

void abort_with(std::string_view message) {
  report(message);
  std::abort();
}

}  // namespace orvi
