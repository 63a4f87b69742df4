/*
 * Keeps the data in memory in step with its file. `open` settles loading, migration and ids before
 * a `Store` exists; after that, changes go through `transact`, which copies the data, edits the
 * copy, saves it and then publishes it.
 */
#include "store/store.h"

#include "base/diagnostics.h"
#include "store/migration.h"
#include "store/sample_content.h"

namespace orvi {

Result<std::unique_ptr<Store>> Store::open(DataFile file) {
  auto loaded = file.load();
  // A file that fails to load ends here, before the save below could replace it.
  if (!loaded) return fail(loaded.error());
  AppData data = *loaded ? std::move(**loaded) : first_run_content();
  migrate_data(data);
  give_rules_distinct_ids(data);
  if (const auto saved = file.save_app_data(data); !saved) return fail(saved.error().message);
  return std::make_unique<Store>(std::move(file), std::move(data));
}

Store::Store(DataFile file, AppData saved)
    : file_(std::move(file)), app_data_(std::make_shared<const AppData>(std::move(saved))) {}

Result<Snapshot> Store::transact(const std::function<Result<>(AppData&)>& edit) {
  // Held from the copy to the publishing: two drafts made from the same snapshot would lose one of
  // the changes.
  const std::scoped_lock lock(change_mutex_);
  const Snapshot previous = snapshot();
  const auto draft = std::make_shared<AppData>(*previous);
  return edit(*draft).and_then([&] { return save(*draft, *previous); }).map([&] {
    app_data_.set(draft);
    return Snapshot(draft);
  });
}

Result<> Store::save(const AppData& draft, const AppData& previous) {
  const auto saved = file_.save_app_data(draft, &previous);
  if (saved) return {};
  if (!saved.error().new_content_stands) return fail(saved.error().message);
  // The draft is in the file for good: the change stands, and memory has to follow the file.
  report(saved.error().message);
  return {};
}

}  // namespace orvi
