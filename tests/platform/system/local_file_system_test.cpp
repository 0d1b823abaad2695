/*
 * Checks LocalFileSystem: copying between open files in consecutive chunks, error messages for
 * missing and short files, and removing, renaming, sizing and marking files runnable. The copy
 * test uses one Input per source across several calls, so each call continues at the position the
 * previous one left.
 */
#include "platform/system/local_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_root.h"

namespace {

// Builds length bytes computed from each byte's index, rather than one repeated character, so the
// copied content is not uniform.
std::string pattern(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  return bytes;
}

TEST(LocalFileSystemTest, CopyAppendsTheNextBytesOfEachFile) {
  TempRoot root;
  LocalFileSystem files;
  // 300,000 bytes, copied below as 200,000 and then 100,000.
  const std::string first = pattern(300'000);
  writeFile(root.file("first"), first);
  writeFile(root.file("second"), "tail");
  Result<std::unique_ptr<FileSystem::Output>> out = files.create(root.file("joined"));
  ASSERT_TRUE(out.ok());
  Result<std::unique_ptr<FileSystem::Input>> a = files.openForReading(root.file("first"));
  Result<std::unique_ptr<FileSystem::Input>> b = files.openForReading(root.file("second"));
  ASSERT_TRUE(a.ok() && b.ok());
  std::vector<char> buffer;
  // Two chunks of one file, then another file: each copy continues where the last ended.
  ASSERT_TRUE(files.copy(*a.value(), *out.value(), 200'000, buffer).ok());
  ASSERT_TRUE(files.copy(*a.value(), *out.value(), 100'000, buffer).ok());
  ASSERT_TRUE(files.copy(*b.value(), *out.value(), 4, buffer).ok());
  ASSERT_TRUE(out.value()->close().ok());
  EXPECT_EQ(readFile(root.file("joined")), first + "tail");
  // The kernel did the copying: no buffer was needed.
  EXPECT_TRUE(buffer.empty());

  // second has 4 bytes and all of them were already read, so asking for 1 more fails with a
  // message naming the file.
  Status beyond = files.copy(*b.value(), *files.create(root.file("more")).value(), 1, buffer);
  ASSERT_FALSE(beyond.ok());
  EXPECT_EQ(beyond.message(), "Cannot read \"" + root.file("second") + "\": the file ends early");
}

TEST(LocalFileSystemTest, ReportsMissingFilesAndMakesFilesRunnable) {
  TempRoot root;
  LocalFileSystem files;
  Result<std::unique_ptr<FileSystem::Input>> missing = files.openForReading(root.file("none"));
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.message(),
            "Cannot read \"" + root.file("none") + "\": No such file or directory");
  EXPECT_FALSE(files.exists(root.file("none")));
  // Removing a file that does not exist succeeds.
  EXPECT_TRUE(files.remove(root.file("none")).ok());

  writeFile(root.file("saver"), "program");
  ASSERT_EQ(chmod(root.file("saver").c_str(), 0640), 0);
  ASSERT_TRUE(files.makeExecutable(root.file("saver")).ok());
  struct stat info {};
  ASSERT_EQ(stat(root.file("saver").c_str(), &info), 0);
  // Starting from 0640, execute is added for owner and group, giving 0750, while others still have
  // no access.
  EXPECT_EQ(info.st_mode & 07777, 0750u);

  ASSERT_TRUE(files.rename(root.file("saver"), root.file("renamed")).ok());
  // 7 is the length of "program".
  EXPECT_EQ(*files.fileSize(root.file("renamed")), 7u);
}

}  // namespace
