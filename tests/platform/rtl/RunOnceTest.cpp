/*
 * Checks that RunOnce runs the code of each call site once, and that a run which throws does not
 * count as done.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "rtl/RunOnce.h"

using namespace korvane;

namespace {

int GFirst = 0;
int GSecond = 0;
int GTries = 0;

void First() {
  RunOnce([] { ++GFirst; });
}
void Second() {
  RunOnce([] { ++GSecond; });
}
void Failing() {
  RunOnce([] {
    // Counts before throwing, so calls one and two fail, the third succeeds and the fourth leaves
    // GTries at 3.
    if (++GTries < 3) throw std::runtime_error("not yet");
  });
}

}  // namespace

TEST(RunOnce, EachSiteRunsOnceAndAFailedSetUpRunsAgain) {
  for (int i = 0; i < 3; ++i) First();
  EXPECT_EQ(GFirst, 1);
  EXPECT_EQ(GSecond, 0);  // a site of its own
  Second();
  Second();
  EXPECT_EQ(GSecond, 1);
  EXPECT_THROW(Failing(), std::runtime_error);
  EXPECT_THROW(Failing(), std::runtime_error);
  Failing();
  Failing();
  EXPECT_EQ(GTries, 3);
}
