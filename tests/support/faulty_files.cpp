/*
 * Puts a switchable fault in front of the real file operations. The steps of a save ask attempt()
 * whether to fail, and a temporary file is wrapped so that its later steps ask the same fault,
 * naming the folder it was created in. Reading, locking and removing temporaries go straight to
 * the real files.
 */
#include "support/faulty_files.h"

namespace orvi {
namespace {

class FaultyTemporaryFile final : public TemporaryFile {
 public:
  // Keeps a reference to `files`, which must outlive this object. The fault is looked up at each
  // step, so changing it also affects temporary files already open.
  FaultyTemporaryFile(FaultyFiles& files, Path folder, std::unique_ptr<TemporaryFile> real)
      : files_(files), folder_(std::move(folder)), real_(std::move(real)) {}

  Result<> write(std::span<const std::string_view> pieces) override {
    // The real write comes first, so a fault here leaves the bytes in the temporary file. The
    // other steps fail before they touch anything.
    return real_->write(pieces).and_then([&] { return attempt(ReplaceStep::write); });
  }

  Result<> sync() override {
    return attempt(ReplaceStep::sync).and_then([&] { return real_->sync(); });
  }

  Result<> move_over(const Path& target) override {
    return attempt(ReplaceStep::move).and_then([&] { return real_->move_over(target); });
  }

  Result<> move_to_new(const Path& target) override {
    return attempt(ReplaceStep::move).and_then([&] { return real_->move_to_new(target); });
  }

 private:
  Result<> attempt(ReplaceStep step) { return files_.attempt(step, folder_); }

  FaultyFiles& files_;
  Path folder_;
  std::unique_ptr<TemporaryFile> real_;
};

}  // namespace

void FaultyFiles::fail_at(ReplaceStep step) {
  fail_when([step](ReplaceStep current, const Path&) { return current == step; });
}

Result<> FaultyFiles::attempt(ReplaceStep step, const Path& folder) {
  // An empty function counts as false, which is how heal() turns faults off.
  if (fault_.with([&](Fault& fault) { return fault && fault(step, folder); })) {
    return fail("injected fault");
  }
  return {};
}

Result<std::optional<std::string>> FaultyFiles::read(const Path& file) {
  return real_.read(file);
}

Result<> FaultyFiles::create_folder(const Path& folder) {
  return attempt(ReplaceStep::create_folder, folder).and_then([&] {
    return real_.create_folder(folder);
  });
}

Result<std::unique_ptr<TemporaryFile>> FaultyFiles::create_temporary(const Path& folder) {
  return attempt(ReplaceStep::create_temporary, folder)
      .and_then([&] { return real_.create_temporary(folder); })
      .map([&](std::unique_ptr<TemporaryFile> file) -> std::unique_ptr<TemporaryFile> {
        return std::make_unique<FaultyTemporaryFile>(*this, folder, std::move(file));
      });
}

void FaultyFiles::remove_temporaries(const Path& folder) {
  real_.remove_temporaries(folder);
}

Result<> FaultyFiles::sync_folder(const Path& folder) {
  return attempt(ReplaceStep::sync_folder, folder).and_then([&] {
    return real_.sync_folder(folder);
  });
}

Result<std::unique_ptr<FolderLock>> FaultyFiles::lock_folder(const Path& folder) {
  return real_.lock_folder(folder);
}

}  // namespace orvi
