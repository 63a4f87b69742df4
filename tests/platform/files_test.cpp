#include "platform/files.h"

#include "support/checks.h"
#include "support/faulty_files.h"
#include "support/temp_folder.h"

namespace orvi {
namespace {

using std::filesystem::perms;

class ReplaceWithFile : public testing::Test {
 protected:
  ReplaceWithFile() {
    write_file(written, "new");
    std::filesystem::permissions(written,
                                 perms::owner_all | perms::group_read | perms::others_read);
    write_file(chosen, "old");
  }

  /// The chosen file and all beside it are as they were.
  void expect_untouched() {
    EXPECT_EQ(read_file(chosen), "old");
    EXPECT_THAT(list_folder(chosen.parent_path()), ElementsAre("backup.json"));
  }

  TempFolder folder;
  const Path written = folder.path() / "staging" / "backup.json";
  const Path chosen = folder.path() / "mine" / "backup.json";
  FaultyFiles files;
};

TEST_F(ReplaceWithFile, PutsTheWholeFileInPlaceReadableByItsOwnerOnly) {
  EXPECT_TRUE(replace_with_file(files, chosen, written));
  EXPECT_EQ(read_file(chosen), "new");
  EXPECT_EQ(std::filesystem::status(chosen).permissions(), perms::owner_read | perms::owner_write);
  EXPECT_THAT(list_folder(chosen.parent_path()), ElementsAre("backup.json"));
}

TEST_F(ReplaceWithFile, AFailureLeavesTheOldFileAndNothingBesideIt) {
  using enum ReplaceStep;
  for (const ReplaceStep step : {create_folder, create_temporary, write, sync, move}) {
    files.fail_at(step);
    EXPECT_EQ(error_of(replace_with_file(files, chosen, written)), "injected fault");
    expect_untouched();
  }
  files.heal();

  const Path under_a_file = chosen / "backup.json";
  EXPECT_EQ(error_of(replace_with_file(files, under_a_file, written)), "Not a directory");
  expect_untouched();

  std::filesystem::remove(written);
  EXPECT_EQ(error_of(replace_with_file(files, chosen, written)), "it is gone");
  expect_untouched();
}

}  // namespace
}  // namespace orvi
