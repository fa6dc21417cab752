// Log captures: every line while alive, the error lines apart, nested captures each seeing the
// lines written while they live.
#include <gtest/gtest.h>

#include "platform/log.h"

namespace brio {
namespace {

TEST(LogCapture, KeepsEveryLineAndTheErrorLinesApartInEachNestedCapture) {
  log::Capture outer;
  log::info("one");
  {
    log::Capture inner;
    log::error("two");
    log::debug("three");
    EXPECT_EQ(inner.text(), "two\nthree\n");
    EXPECT_EQ(inner.errors(), "two\n");
  }
  log::error("four");
  EXPECT_EQ(outer.text(), "one\ntwo\nthree\nfour\n");
  EXPECT_EQ(outer.errors(), "two\nfour\n");
}

}  // namespace
}  // namespace brio
