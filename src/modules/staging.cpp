#include "modules/staging.h"

#include <array>
#include <filesystem>
#include <set>
#include <tuple>

#include "base/diagnostics.h"
#include "base/ids.h"
#include "base/text.h"
#include "modules/layout.h"

namespace orvi {
namespace {

Result<> extract_file(Files& files, Archive& archive, const ArchiveEntry& entry,
                      const Path& target) {
  const auto temporary = files.create_temporary(target.parent_path());
  if (!temporary) return fail(temporary.error());
  TemporaryFile& file = **temporary;
  return archive.read(entry, [&](std::string_view piece) { return file.write(std::array{piece}); })
      .and_then([&] { return file.sync(); })
      .and_then([&] { return file.move_over(target); });
}

/// Everything is on the disk when this returns, so a power cut cannot publish empty files.
Result<> extract_archive(Files& files, Archive& archive, const Path& root) {
  std::set<Path> folders{root};
  for (const ArchiveEntry& entry : archive.entries()) {
    const Path target = root / trim_trailing(entry.name, '/');
    const Path folder = entry.is_folder() ? target : target.parent_path();
    if (auto made = files.create_folder(folder); !made) return made;
    for (Path above = folder; folders.insert(above).second;) above = above.parent_path();
    if (entry.is_folder()) continue;
    if (auto written = extract_file(files, archive, entry, target); !written) return written;
  }
  for (const Path& folder : folders) {
    if (auto synced = files.sync_folder(folder); !synced) return synced;
  }
  return {};
}

Result<> swap_in(Files& files, const Path& staged, const Path& folder) {
  if (const Result<> swapped = swap_paths(staged, folder); !swapped) {
    return fail("Could not replace existing version: {}", swapped.error());
  }
  Result<> synced = files.sync_folder(folder.parent_path());
  if (!synced) {
    if (const Result<> undone = swap_paths(folder, staged); !undone) {
      report(
          fmt::format("Could not undo the install at {}: {}", path_text(folder), undone.error()));
    }
  }
  return synced;
}

}  // namespace

Result<> deploy_archive(App& app, Archive& archive, const Path& folder,
                        const PrepareStaged& prepare) {
  // What an interrupted install left there must not become part of this one, and what of it
  // cannot be removed must not stand in its way.
  std::ignore = remove_folder(staging_dir(app));
  const Path staged = staging_dir(app) / new_id();
  Result<> deployed = extract_archive(app.files, archive, staged)
                          .and_then([&] { return prepare(staged); })
                          .and_then([&] { return app.files.create_folder(folder.parent_path()); })
                          .and_then([&] { return swap_in(app.files, staged, folder); });
  std::ignore = remove_folder(staging_dir(app));
  if (std::error_code ignored; !deployed && is_directory(folder.parent_path(), ignored)) {
    std::filesystem::remove(folder.parent_path(), ignored);  // Only if it holds no version.
  }
  return deployed;
}

void clear_install_leftovers(App& app) {
  std::ignore = remove_folder(staging_dir(app));
  app.files.remove_temporaries(modules_dir(app));
  // A kill between making a module's folder and moving its first version in leaves it empty; an
  // installed module always holds a version.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(modules_dir(app), ignored)) {
    if (entry.is_directory(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace orvi
