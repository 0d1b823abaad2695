/*
 * Checks that SingleInstance grants a named lock in a folder to one holder at a time, and frees it
 * when that holder is destroyed.
 */
#include "platform/system/single_instance.h"

#include <gtest/gtest.h>

#include "tests/support/temp_root.h"

namespace {

TEST(SingleInstanceTest, OnlyTheFirstHolderRunsUntilItEnds) {
  TempRoot root;
  const std::string folder = root.file("run/");
  {
    SingleInstance first(folder, "NimboSS.lock");
    EXPECT_TRUE(first.isFirst());
    SingleInstance second(folder, "NimboSS.lock");
    EXPECT_FALSE(second.isFirst());
    SingleInstance other(folder, "other.lock");
    EXPECT_TRUE(other.isFirst()) << "a different name is a different lock";
  }
  // The block above has ended and its three holders are destroyed, so the name is free again.
  SingleInstance again(folder, "NimboSS.lock");
  EXPECT_TRUE(again.isFirst()) << "the lock ends with its holder";
}

}  // namespace
