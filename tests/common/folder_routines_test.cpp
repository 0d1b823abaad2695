/*
 * Checks the folder routines against real files in a temporary root. Tree removal must clear
 * read-only files and unwritable folders without ever following a symbolic link. Single removals
 * report Removed, Missing or Failed. Folder creation reports exactly the folders it made, and the
 * special-folder lookup must agree with the platform paths. Several tests place an Outside folder
 * holding one file next to the paths they remove, so that each can show nothing behind a link was
 * touched.
 */
#include "common/folder_routines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/system/system_paths.h"
#include "tests/support/temp_root.h"

namespace {

namespace fs = std::filesystem;

// Something a removal must never reach: a folder with a file, outside the tree.
struct Outside {
  // Writes root/outside/precious.txt, which also creates the outside folder that the links point
  // at.
  explicit Outside(const TempRoot& root)
      : folder(root.file("outside")), file(root.file("outside/precious.txt")) {
    writeFile(file, "keep me");
  }
  void expectIntact() const {
    EXPECT_EQ(readFile(file), "keep me");
    EXPECT_TRUE(fs::is_directory(folder));
  }
  std::string folder;
  std::string file;
};

TEST(DeleteFolderTreeTest, RemovesEverythingBelowButNeverFollowsALink) {
  TempRoot root;
  const Outside outside(root);
  const std::string tree = root.file("tree");
  writeFile(tree + "/a.txt", "a");
  writeFile(tree + "/.hidden", "h");
  writeFile(tree + "/deep/er/b.txt", "b");
  writeFile(tree + "/locked/c.txt", "c");
  // A read-only file and a folder with no write permission. The removal must still get rid of
  // both, and report no failures.
  chmod((tree + "/a.txt").c_str(), 0400);
  chmod((tree + "/locked").c_str(), 0500);
  // Links to a folder, to a file and to nowhere. Each must be removed as a link, and no target may
  // be entered or deleted.
  fs::create_symlink(outside.folder, tree + "/to-folder");
  fs::create_symlink(outside.file, tree + "/deep/to-file");
  fs::create_symlink(root.file("nowhere"), tree + "/dangling");

  // The trailing slash must not change what is removed.
  const TreeRemoval removal = DeleteFolderTree(tree + "/");
  EXPECT_EQ(removal.outcome, Removal::Removed);
  EXPECT_TRUE(removal.failures.empty());
  // symlink_status is used so that a leftover dangling link would still count as existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  outside.expectIntact();
}

TEST(DeleteFolderTreeTest, AFolderThatIsALinkLosesOnlyTheLink) {
  TempRoot root;
  const Outside outside(root);
  const std::string link = root.file("Skin");
  fs::create_symlink(outside.folder, link);
  EXPECT_EQ(DeleteFolderTree(link).outcome, Removal::Removed);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  outside.expectIntact();
}

TEST(DeleteFolderTreeTest, AMissingFolderIsNoFailure) {
  TempRoot root;
  const TreeRemoval removal = DeleteFolderTree(root.file("absent"));
  EXPECT_EQ(removal.outcome, Removal::Missing);
  EXPECT_TRUE(removal.failures.empty());
}

TEST(RemoveFileTest, RemovesFilesAndLinksButNotFolders) {
  TempRoot root;
  const Outside outside(root);
  writeFile(root.file("f"), "x");
  fs::create_symlink(outside.file, root.file("link"));
  fs::create_directory(root.file("dir"));
  EXPECT_EQ(removeFile(root.file("f")), Removal::Removed);
  EXPECT_EQ(removeFile(root.file("link")), Removal::Removed);
  // Removing the same file a second time reports Missing, not Failed.
  EXPECT_EQ(removeFile(root.file("f")), Removal::Missing);
  std::string reason;
  // The reason is filled in only through the optional pointer, and the folder stays in place.
  EXPECT_EQ(removeFile(root.file("dir"), &reason), Removal::Failed);
  EXPECT_EQ(reason, "it is a folder");
  EXPECT_TRUE(fs::is_directory(root.file("dir")));
  outside.expectIntact();
}

TEST(RemoveEmptyFolderTest, OnlyAnEmptyRealFolderGoes) {
  TempRoot root;
  const Outside outside(root);
  fs::create_directory(root.file("empty"));
  writeFile(root.file("full/x"), "x");
  fs::create_directory(root.file("empty-target"));
  fs::create_symlink(root.file("empty-target"), root.file("link"));
  EXPECT_TRUE(removeEmptyFolder(root.file("empty/")));
  EXPECT_FALSE(removeEmptyFolder(root.file("full")));
  // A link to an empty folder is refused, and its target survives.
  EXPECT_FALSE(removeEmptyFolder(root.file("link")));
  EXPECT_TRUE(fs::exists(root.file("full/x")));
  EXPECT_TRUE(fs::is_directory(root.file("empty-target")));
}

TEST(CreateFolderPathTest, MakesWhatIsMissingAndSaysWhat) {
  TempRoot root;
  fs::create_directory(root.file("a"));
  const Result<std::vector<std::string>> made = CreateFolderPath(root.file("a/b/c"));
  ASSERT_TRUE(made.ok()) << made.message();
  const std::vector<std::string> expected = {root.file("a/b"), root.file("a/b/c")};
  // Only the folders actually made are listed, parents first. The folder a already existed, so it
  // is left out.
  EXPECT_EQ(*made, expected);
  EXPECT_TRUE(fs::is_directory(root.file("a/b/c")));
  // Again: everything is there, nothing is made.
  EXPECT_TRUE(CreateFolderPath(root.file("a/b/c/"))->empty());
}

TEST(CreateFolderPathTest, AFileInTheWayFails) {
  TempRoot root;
  writeFile(root.file("file"), "x");
  const Result<std::vector<std::string>> made = CreateFolderPath(root.file("file/sub"));
  ASSERT_FALSE(made.ok());
  EXPECT_NE(made.message().find("a file of that name is in the way"), std::string::npos)
      << made.message();
}

TEST(SpecialFolderTest, DesktopAndProgramsComeFromThePlatformPaths) {
  TempRoot root;
  const SystemPaths paths = SystemPaths::fromEnvironment();
  // The lookup returns the folder without a trailing slash, while the platform paths end with one.
  EXPECT_EQ(GetSpecialFolderDirectory(paths, kDesktopFolderId) + "/", paths.desktopFolder());
  EXPECT_EQ(GetSpecialFolderDirectory(paths, kProgramsFolderId) + "/", paths.programsMenuFolder());
  // An id with no special folder gives an empty string.
  EXPECT_EQ(GetSpecialFolderDirectory(paths, 5), "");
}

}  // namespace
