// Random scripts of format holders (number format components, number edits,
// complex panels) linked, unlinked, moved to other owners, placed into Qt
// widgets and destroyed in any order. The script checks after every step
// that each holder naming a controller names a living one and holds its
// format object; a use after free shows under the sanitizers.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "FormatLinkScript.h"

TEST(FormatLinks, RandomScriptsKeepTheSharingRule) {
  std::mt19937 random(20261224);
  size_t steps = 0;
  for (int script = 0; script < 150; ++script) {
    std::vector<uint8_t> bytes(240 + random() % 240);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    // Scripts start with a few components, so that most steps find some.
    for (size_t i = 0; i < 18; i += 3) {
      bytes[i] = korvane::fuzz::loCreate;
    }
    steps += korvane::fuzz::RunFormatLinkScript(bytes);
  }
  EXPECT_GT(steps, 10000u);
}
