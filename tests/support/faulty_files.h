#pragma once

#include <functional>

#include "base/guarded.h"
#include "platform/files.h"

namespace orvi {

/// The real files, except that a chosen step of a save fails with "injected fault".
class FaultyFiles final : public Files {
 public:
  /// Given a step and the folder it works in: should it fail?
  using Fault = std::function<bool(ReplaceStep, const Path& folder)>;

  void fail_when(Fault fault) { fault_.set(std::move(fault)); }

  /// Fails that step from now on, in every folder.
  void fail_at(ReplaceStep step);

  void heal() { fail_when(nullptr); }

  /// The injected outcome of a step.
  Result<> attempt(ReplaceStep step, const Path& folder);

  Result<std::optional<std::string>> read(const Path& file) override;
  Result<> create_folder(const Path& folder) override;
  Result<std::unique_ptr<TemporaryFile>> create_temporary(const Path& folder) override;
  void remove_temporaries(const Path& folder) override;
  Result<> sync_folder(const Path& folder) override;
  Result<std::unique_ptr<FolderLock>> lock_folder(const Path& folder) override;

 private:
  Files& real_ = system_files();
  Guarded<Fault> fault_;
};

}  // namespace orvi
