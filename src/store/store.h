#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

#include "base/guarded.h"
#include "base/result.h"
#include "model/app_data.h"
#include "store/data_file.h"

namespace orvi {

/// The one live copy of the data, always equal to the data file. Safe on any thread.
///
/// A change is made on a draft, which becomes the live data only once it is on the disk. So a
/// failed save has nothing to undo, and a reader never waits for the disk.
class Store {
 public:
  /// Loads the file, or makes the first-run content; migrates it; and saves it once.
  static Result<std::unique_ptr<Store>> open(DataFile file);

  Store(DataFile file, AppData saved);

  [[nodiscard]] Snapshot snapshot() const { return app_data_.get(); }

  /// Calls `edit(AppData&)` on a draft and saves it. Gives the new data, or an error with nothing
  /// changed: the save's, or that of `edit`, which may refuse by returning a failed `Result<>`.
  ///
  /// Changes run one at a time under the store lock, so `edit` must not start another change, run
  /// rules or wait for another thread.
  template <class Edit>
  Result<Snapshot> change(Edit edit) {
    return transact([&](AppData& draft) -> Result<> {
      if constexpr (std::is_void_v<std::invoke_result_t<Edit, AppData&>>) {
        edit(draft);
        return {};
      } else {
        return edit(draft);
      }
    });
  }

 private:
  Result<Snapshot> transact(const std::function<Result<>(AppData&)>& edit);
  Result<> save(const AppData& draft, const AppData& previous);

  DataFile file_;
  std::mutex change_mutex_;
  Guarded<Snapshot> app_data_;
};

}  // namespace orvi
