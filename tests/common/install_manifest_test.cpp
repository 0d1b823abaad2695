/*
 * Round-trips install manifests through manifestText and parseManifest, and refuses the whole
 * manifest whenever any line is malformed or points outside the installation. It also checks that
 * fingerprintAt hashes only regular files reached directly, never through a link. A good parse
 * must give back the folder, the created flag, and every entry's kind, path, size and digest in
 * the original order.
 */
#include "common/install_manifest.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/sha256.h"
#include "tests/support/temp_root.h"

namespace {

// Sixty-four lowercase hex characters; the cases below show the parser refuses upper-case.
const std::string kDigest(64, 'a');

TEST(InstallManifestTest, WhatIsWrittenReadsBackEntryForEntry) {
  InstallManifest manifest;
  // A percent sign and a tab in the folder. Since fields are separated by tabs, the text form must
  // carry them through unchanged.
  manifest.folder = "/home/u/100% mine\ttab/";
  manifest.folderCreated = true;
  manifest.entries = {
      {ManifestEntry::Kind::File, "NimboSS", 31, kDigest},
      {ManifestEntry::Kind::Folder, "Skin", 0, {}},
      {ManifestEntry::Kind::File, "Skin/pink.skn", 0, sha256Hex("")},
      {ManifestEntry::Kind::File, "/home/u/Desktop/line\nbreak\\.desktop", 7, kDigest},
  };
  const Result<InstallManifest> read = parseManifest(manifestText(manifest));
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(read->folder, manifest.folder);
  EXPECT_TRUE(read->folderCreated);
  ASSERT_EQ(read->entries.size(), manifest.entries.size());
  for (std::size_t i = 0; i < manifest.entries.size(); ++i) {
    EXPECT_EQ(read->entries[i].kind, manifest.entries[i].kind) << i;
    EXPECT_EQ(read->entries[i].path, manifest.entries[i].path) << i;
    EXPECT_EQ(read->entries[i].size, manifest.entries[i].size) << i;
    EXPECT_EQ(read->entries[i].sha256, manifest.entries[i].sha256) << i;
  }
  // Names are matched exactly, case and all.
  EXPECT_NE(read->find("Skin/pink.skn"), nullptr);
  EXPECT_EQ(read->find("skin/pink.skn"), nullptr);
  EXPECT_EQ(read->find("Skin/pink.skn/"), nullptr);
}

// Anything not understood whole is refused, so no half-read list ever guides a removal.
TEST(InstallManifestTest, DamagedOrHostileManifestsAreRefused) {
  // The first line every manifest must start with. Each case below breaks one rule: heading, line
  // kind, relative path shape, digest form, size range, field count, or installation folder and
  // state.
  const std::string heading = "NimboSS install manifest 1\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another heading", "some list\n"},
      {"cut off", heading + "folder\tSkin"},
      {"unknown line", heading + "remove\tSkin\n"},
      {"parent folder", heading + "folder\tSkin/../..\n"},
      {"dot", heading + "file\t1\t" + kDigest + "\t./NimboSS\n"},
      {"empty component", heading + "file\t1\t" + kDigest + "\tSkin//pink.skn\n"},
      {"trailing slash", heading + "folder\tSkin/\n"},
      {"no path", heading + "file\t1\t" + kDigest + "\t\n"},
      {"short digest", heading + "file\t1\tabc\tNimboSS\n"},
      {"upper-case digest", heading + "file\t1\t" + std::string(64, 'A') + "\tNimboSS\n"},
      {"negative size", heading + "file\t-1\t" + kDigest + "\tNimboSS\n"},
      {"huge size", heading + "file\t99999999999999999999\t" + kDigest + "\tNimboSS\n"},
      {"extra field", heading + "folder\tSkin\textra\n"},
      {"relative installation", heading + "installation\tcreated\thome/u/\n"},
      {"installation at the root", heading + "installation\tcreated\t/\n"},
      {"unknown state", heading + "installation\tmaybe\t/home/u/\n"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(parseManifest(c.text).ok()) << c.name;
  }
}

TEST(InstallManifestTest, FingerprintsAreOfFilesOnlyAndNeverThroughALink) {
  TempRoot root;
  writeFile(root.file("a.txt"), "abc");
  std::filesystem::create_symlink(root.file("a.txt"), root.file("link"));
  std::filesystem::create_directories(root.file("folder"));
  // AT_FDCWD makes the lookup start from the current directory. The paths given here are absolute
  // anyway.
  const Result<Fingerprint> file = fingerprintAt(AT_FDCWD, root.file("a.txt"));
  ASSERT_TRUE(file.ok()) << file.message();
  EXPECT_EQ(file->size, 3U);
  // The well-known SHA-256 of "abc".
  EXPECT_EQ(file->sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The link is refused even though its target is a readable regular file.
  EXPECT_FALSE(fingerprintAt(AT_FDCWD, root.file("link")).ok());
  EXPECT_FALSE(fingerprintAt(AT_FDCWD, root.file("folder")).ok());
  EXPECT_FALSE(fingerprintAt(AT_FDCWD, root.file("missing")).ok());
}

}  // namespace
