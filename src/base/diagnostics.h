#pragma once

#include <cstdio>
#include <string_view>

namespace orvi {

/// Writes one whole line and flushes it. A stream that cannot be written is ignored.
void print_line(std::FILE* stream, std::string_view line);

/// Tells the developer: "[orvi] " and the message, on the standard error stream.
void report(std::string_view message);

/// For a broken invariant: reports and ends the process at once.
[[noreturn]] void abort_with(std::string_view message);

}  // namespace orvi
