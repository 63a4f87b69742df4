/*
 * Reads and writes the whole stored data through its member tables.
 */
#include "model/app_data.h"

#include "json/read.h"
#include "json/write.h"

namespace orvi {

Result<AppData> read_app_data(std::string_view text) {
  return read_text<AppData>(text);
}

TextWriter write_app_data_json(const AppData& data) {
  // Pretty, since pieces() needs every splice to carry its text.
  TextWriter out(JsonForm::pretty);
  json::write(out, data);
  return out;
}

std::string write_app_data_compact(const AppData& data) {
  return to_compact(data);
}

}  // namespace orvi
