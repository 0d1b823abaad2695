/*
 * Tests that the install box and the single-file box act as a pair: the returned CreateWays always
 * has exactly one way set, and InstallMode follows it.
 */
#include "editor/logic/create_ways.h"

#include <gtest/gtest.h>

namespace {

TEST(CreateWaysTest, ExactlyOneWayOfCreatingIsChecked) {
  struct Case {
    bool setupBox;  // the install box was clicked (else the single-file box)
    bool on;
    bool install;
  };
  // Checking a box selects its own way, and unchecking it selects the other way.
  const Case cases[] = {
      {true, true, true},
      {true, false, false},
      {false, true, false},
      {false, false, true},
  };
  for (const Case& c : cases) {
    EditorProject project;
    // The project starts in the opposite mode so that each case shows a change.
    project.InstallMode = !c.install;
    const CreateWays ways =
        c.setupBox ? chooseInstallMode(project, c.on) : chooseSingleFile(project, c.on);
    EXPECT_EQ(ways.install, c.install) << c.setupBox << c.on;
    EXPECT_EQ(ways.singleFile, !c.install) << c.setupBox << c.on;
    EXPECT_EQ(project.InstallMode, c.install) << c.setupBox << c.on;
  }
}

}  // namespace
