// The data file, or a backup.

#include "base/text.h"
#include "fuzz/fuzz_app.h"
#include "store/migration.h"

void orvi::fuzz(std::string_view input) {
  Result<AppData> data = read_app_data(input);
  if (!data) return require(is_valid_utf8(data.error()), "an error text is UTF-8");
  migrate_data(*data);

  TextWriter writer = write_app_data_json(*data);
  // Asked before the text is moved out of the writer.
  const bool would_be_saved = writer.readable().has_value();
  const std::string text = std::move(writer).text();
  const Result<AppData> again = read_app_data(text);
  require(again.has_value() == would_be_saved, "a save refuses exactly what would not load");
  // The first write may tidy up the input, so the comparison is between two written texts, not
  // with the input itself.
  if (again) require(write_app_data_json(*again).text() == text, "it loads to the same text");
}
