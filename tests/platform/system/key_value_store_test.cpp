/*
 * Exercises KeyValueStore, a file-backed store of named values grouped under registry-style keys.
 * Values written through one instance are read back through a fresh one made from the same
 * SystemPaths, with keys and value names matched without regard to case. Each lookup returns a
 * result that is checked with ok() before its optional value is read. The tests also cover values
 * holding tabs, backslashes and line breaks, deletion, the files left beside the store, and stores
 * whose text does not parse.
 */
#include "platform/system/key_value_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/system/system_paths.h"
#include "tests/support/temp_root.h"

namespace {

// A key from the Windows uninstall list, written with backslashes as the registry spells it.
const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Sea.Scr";

TEST(KeyValueStoreTest, KeepsValuesAcrossInstancesAndIgnoresCase) {
  TempRoot root;
  const SystemPaths paths = SystemPaths::fromEnvironment();
  KeyValueStore store = KeyValueStore::of(paths);
  // The store lives in the store folder of the paths, under the name keys.
  EXPECT_EQ(store.file(), paths.storeFolder() + "keys");
  ASSERT_TRUE(
      store.setValues(kKey, {{"DisplayName", "Sea.Scr"}, {"UninstallString", "x /U"}}).ok());

  const KeyValueStore again = KeyValueStore::of(paths);
  EXPECT_EQ(again.value(kKey, "DisplayName")->value_or("?"), "Sea.Scr");
  // Keys and names compare as the registry's do, without regard to case.
  EXPECT_EQ(again
                .value("software\\microsoft\\WINDOWS\\currentversion\\uninstall\\sea.scr",
                       "uninstallstring")
                ->value_or("?"),
            "x /U");
  EXPECT_FALSE(again.value(kKey, "Other")->has_value());
  EXPECT_FALSE(again.value("Software\\Other", "DisplayName")->has_value());

  // Setting a name with different casing overwrites the existing value and keeps the first
  // spelling, DisplayName, as the expected map shows.
  ASSERT_TRUE(store.setValue(kKey, "displayname", "Renamed").ok());
  const KeyValueStore::Values expected = {{"DisplayName", "Renamed"}, {"UninstallString", "x /U"}};
  EXPECT_EQ(store.values(kKey)->value(), expected);
}

TEST(KeyValueStoreTest, ValuesWithSeparatorsAndLineBreaksSurvive) {
  TempRoot root;
  KeyValueStore store(root.file("store/keys"));
  // Holds each character the file format has to cope with: tab, backslash, newline, carriage
  // return and quotes, plus a trailing backslash.
  const std::string awkward = "tab\there\\back\nline\r\"quoted\"\tend\\";
  ASSERT_TRUE(store.setValue("Key\twith\ttabs", "name\nline", awkward).ok());
  ASSERT_TRUE(store.setValue("Second", "n", "v").ok());
  EXPECT_EQ(store.value("Key\twith\ttabs", "name\nline")->value_or("?"), awkward);
  EXPECT_EQ(store.value("Second", "n")->value_or("?"), "v");
}

TEST(KeyValueStoreTest, DeletesKeysAndValuesAndLeavesNoTemporaryFile) {
  TempRoot root;
  KeyValueStore store(root.file("store/keys"));
  ASSERT_TRUE(store.setValues("A", {{"one", "1"}, {"two", "2"}}).ok());
  ASSERT_TRUE(store.setValue("B", "one", "1").ok());
  ASSERT_TRUE(store.deleteValue("A", "ONE").ok());
  EXPECT_EQ(store.values("A")->value(), (KeyValueStore::Values{{"two", "2"}}));
  ASSERT_TRUE(store.deleteKey("a").ok());
  EXPECT_FALSE(store.values("A")->has_value());
  EXPECT_TRUE(store.values("B")->has_value());
  // Deleting a key that is not there still succeeds.
  ASSERT_TRUE(store.deleteKey("missing").ok());

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root.file("store"))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // After five writes, only the data file and its lock file remain, so no temporary file is left
  // behind.
  EXPECT_EQ(names, (std::vector<std::string>{"keys", "keys.lock"}));
}

TEST(KeyValueStoreTest, ADamagedStoreIsReportedAndNotOverwritten) {
  TempRoot root;
  const std::string file = root.file("keys");
  // Three damaged texts: one without the header line, one with a short V line, and one with an
  // unknown escape. Each must fail both reading and writing, and must leave the file byte for byte
  // as it was.
  for (const std::string& text :
       {std::string("something else entirely\n"), std::string("NimboSS key store 1\nV\tonly two\n"),
        std::string("NimboSS key store 1\nK\tbad\\qescape\n")}) {
    writeFile(file, text);
    KeyValueStore store(file);
    EXPECT_FALSE(store.value("A", "b").ok()) << text;
    EXPECT_FALSE(store.setValue("A", "b", "c").ok()) << text;
    EXPECT_EQ(readFile(file), text);
  }
}

}  // namespace
