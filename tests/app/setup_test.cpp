#include "support/test_app.h"

namespace orvi {
namespace {

TEST(Setup, AnswersCommands) {
  TestApp orvi;
  EXPECT_EQ(must(orvi.call("get_state"))["tasks"].size(), 6);
}

}  // namespace
}  // namespace orvi
