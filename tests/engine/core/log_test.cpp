// Log captures: every line while alive, the error lines apart, nested captures each seeing the
// lines written while they live.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// Two worlds made one after the other and the first dropped first: the second keeps capturing,
// and when both are gone the lines go where they went before either.
TEST(LogCapture, CapturesEndingInTheOrderTheyWereMadeLeaveNoSinkBehind) {
  std::string before;
  log::setSink([&](log::Level, std::string_view line) { before.append(line); });
  auto first = std::make_unique<log::Capture>();
  auto second = std::make_unique<log::Capture>();
  log::info("a");
  first.reset();
  log::info("b");
  EXPECT_EQ(second->text(), "a\nb\n");
  second.reset();
  log::info("c");
  EXPECT_EQ(before, "c");
  log::setSink({});
}

}  // namespace
}  // namespace brio
