#include "modules/packages.h"

#include "base/crypto.h"
#include "json/write.h"
#include "modules/python.h"
#include "support/checks.h"
#include "support/processes.h"
#include "support/temp_folder.h"

namespace orvi {
namespace {

std::string python_output(std::vector<std::string> arguments, const Path& working_folder) {
  const Finished end = run_to_end({python_interpreter(), std::move(arguments), working_folder});
  if (!end.status.success()) throw std::runtime_error(end.errors);
  return end.output;
}

}  // namespace

std::string pack(const std::vector<PackedEntry>& entries) {
  std::vector<JsonMap> listing;
  for (const auto& [name, content, options] : entries) {
    listing.push_back({{"name", name}, {"content", to_hex(content)}, {"options", parsed(options)}});
  }
  const TempFolder scratch;
  write_file(scratch.path() / "entries", to_compact(listing));
  return python_output({ORVI_SOURCE_DIR "/tests/modules/pack.py", "entries"}, scratch.path());
}

std::string pack_folder(const Path& folder) {
  const TempFolder scratch;
  const Path package = scratch.path() / "package.omod";
  std::vector<std::string> arguments{"-m", "zipfile", "-c", package};
  std::ranges::copy(list_folder(folder), std::back_inserter(arguments));
  python_output(std::move(arguments), folder);
  return read_file(package);
}

std::string manifest_with(std::string_view patch) {
  Json manifest = parsed(R"({"schema": 1, "id": "m", "name": "Mod", "version": "1.0",
      "runtime": "python", "entry": "main.py", "targetSourceId": "s-agent"})");
  manifest.merge_patch(parsed(patch));
  return to_compact(manifest);
}

std::string python_package(std::string_view script, std::string_view patch) {
  const std::string preamble =
      "import json, os, subprocess, sys, time\n"
      "def say(value): print(json.dumps(value), flush=True)\n";
  return pack({{"module.json", manifest_with(patch)}, {"main.py", preamble + std::string(script)}});
}

Json byte_list(std::string_view bytes) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

Json install_arguments(std::string_view package) {
  return {{"fileName", "m.omod"},
          {"bytes", byte_list(package)},
          {"reviewedDigest", sha256_hex(package)}};
}

}  // namespace orvi
