/*
 * Keeps named keys, each with a list of name/data pairs, in one text file, matching key and value
 * names ignoring ASCII case. Every change runs through change(): it locks a companion ".lock"
 * file, loads the whole file, lets an edit alter the in-memory list, and saves it with an atomic
 * replace. Reads load the file without the lock, and the atomic replace means they see the old or
 * the new file whole. A missing file reads as an empty store.
 */
#include "platform/system/key_value_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/system/atomic_file.h"
#include "platform/system/escaping.h"
#include "platform/system/system_paths.h"

namespace {

// The file is a header line and then one line per key or value:
//   K <tab> key               a key (it exists even without values)
//   V <tab> key <tab> name <tab> data
// with backslash, tab, CR and LF inside a field written as \\ \t \r \n.
constexpr const char* kHeader = "NimboSS key store 1";

// One key with its values in file order; values may repeat a name, and lookups take the first
// match.
struct Key {
  std::string name;
  KeyValueStore::Values values;
};
using Keys = std::vector<Key>;

std::string reason() {
  return std::strerror(errno);
}

// Only A to Z are folded, so other letters must match exactly.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) {
             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(x) == lower(y);
         });
}

// Splits on raw tabs and undoes the escapes. For example, the text V, tab, a\tb, tab, x, tab, y
// gives the fields "V", "a<tab>b", "x", "y". A trailing lone backslash or an unknown escape makes
// the line unreadable.
std::optional<std::vector<std::string>> fieldsOf(const std::string& line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
      continue;
    }
    if (c != '\\') {
      fields.back() += c;
      continue;
    }
    if (++i == line.size()) return std::nullopt;
    switch (line[i]) {
      case '\\':
        fields.back() += '\\';
        break;
      case 't':
        fields.back() += '\t';
        break;
      case 'r':
        fields.back() += '\r';
        break;
      case 'n':
        fields.back() += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return fields;
}

// Finds the key ignoring case or appends it. Lines whose keys differ only in case therefore merge
// under the first spelling seen.
Key& keyNamed(Keys& keys, const std::string& name) {
  for (Key& key : keys) {
    if (sameIgnoringCase(key.name, name)) return key;
  }
  keys.push_back({name, {}});
  return keys.back();
}

const Key* findKey(const Keys& keys, const std::string& name) {
  for (const Key& key : keys) {
    if (sameIgnoringCase(key.name, name)) return &key;
  }
  return nullptr;
}

Result<Keys> load(const std::string& file) {
  // Only a file that does not exist counts as an empty store; any other access problem is left for
  // the open below to report.
  if (::access(file.c_str(), F_OK) != 0 && errno == ENOENT) return Keys{};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Failure{"Cannot read the key store \"" + file + "\": " + reason()};
  Keys keys;
  std::string line;
  std::size_t number = 0;
  const auto damaged = [&] {
    return Failure{"The key store \"" + file + "\" is damaged at line " + std::to_string(number)};
  };
  while (std::getline(in, line)) {
    ++number;
    if (number == 1) {
      if (line != kHeader) return damaged();
      continue;
    }
    // Blank lines are skipped, so only the header's position is fixed.
    if (line.empty()) continue;
    const std::optional<std::vector<std::string>> fields = fieldsOf(line);
    if (!fields) return damaged();
    if ((*fields)[0] == "K" && fields->size() == 2) {
      keyNamed(keys, (*fields)[1]);
    } else if ((*fields)[0] == "V" && fields->size() == 4) {
      Key& key = keyNamed(keys, (*fields)[1]);
      key.values.emplace_back((*fields)[2], (*fields)[3]);
    } else {
      return damaged();
    }
  }
  // bad() separates a read error from the normal end of file that stops getline.
  if (in.bad()) return Failure{"Cannot read the key store \"" + file + "\": " + reason()};
  return keys;
}

// For example, "a/b/keys" gives "a/b/", and a bare "keys" gives "./".
std::string folderOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

Status save(const std::string& file, const Keys& keys) {
  std::string text = std::string(kHeader) + "\n";
  for (const Key& key : keys) {
    // A K line is written for every key, so a key with no values survives a save.
    text += "K\t" + backslashEscaped(key.name) + "\n";
    for (const auto& [name, data] : key.values) {
      text += "V\t" + backslashEscaped(key.name) + "\t" + backslashEscaped(name) + "\t" +
              backslashEscaped(data) + "\n";
    }
  }
  if (Status written = replaceFileAtomically(file, text, 0600); !written) {
    return Failure{"Cannot write the key store \"" + file + "\": " + written.message()};
  }
  return {};
}

// Holds the store's lock file for the time of one read-change-write, so two programs that
// change the store at once do not lose each other's change.
class StoreLock {
 public:
  // The lock is taken on a separate file because saving renames a new file over the store, which
  // would leave a lock held on the old store file with nothing guarding the new one. flock is
  // retried when a signal interrupts it. The lock ends when the destructor closes the descriptor.
  explicit StoreLock(const std::string& file) {
    fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = reason();
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        error_ = reason();
        return;
      }
    }
  }
  ~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

// The order is folder, lock, load, edit, save, so each edit sees the latest file. An edit that
// returns false means nothing changed, and the file is not rewritten.
Status change(const std::string& file, const std::function<bool(Keys&)>& edit) {
  if (Status folder = ensureFolder(folderOf(file)); !folder) return folder;
  const StoreLock lock(file);
  if (!lock.error().empty()) {
    return Failure{"Cannot lock the key store \"" + file + "\": " + lock.error()};
  }
  Result<Keys> keys = load(file);
  if (!keys) return keys.status();
  if (!edit(keys.value())) return {};
  return save(file, keys.value());
}

}  // namespace

KeyValueStore::KeyValueStore(std::string file) : file_(std::move(file)) {}

KeyValueStore KeyValueStore::of(const SystemPaths& paths) {
  return KeyValueStore(paths.storeFolder() + "keys");
}

Status KeyValueStore::setValues(const std::string& key, const Values& values) {
  // Existing value names keep their stored spelling and get the new data. New names are appended
  // in the order given. The edit always reports a change, so even an empty list creates the key
  // and rewrites the file.
  return change(file_, [&](Keys& keys) {
    Key& target = keyNamed(keys, key);
    for (const auto& entry : values) {
      // A plain reference: clang before 16 cannot capture a structured binding in a lambda.
      const auto& name = entry.first;
      auto found = std::find_if(target.values.begin(), target.values.end(), [&](const auto& value) {
        return sameIgnoringCase(value.first, name);
      });
      if (found == target.values.end()) {
        target.values.emplace_back(name, entry.second);
      } else {
        found->second = entry.second;
      }
    }
    return true;
  });
}

Status KeyValueStore::setValue(const std::string& key, const std::string& name,
                               const std::string& data) {
  return setValues(key, {{name, data}});
}

Result<std::optional<std::string>> KeyValueStore::value(const std::string& key,
                                                        const std::string& name) const {
  Result<std::optional<Values>> all = values(key);
  if (!all) return Failure{all.message()};
  // A missing key reads the same as a missing value.
  if (!*all) return std::optional<std::string>();
  for (const auto& [valueName, data] : **all) {
    if (sameIgnoringCase(valueName, name)) return std::optional<std::string>(data);
  }
  return std::optional<std::string>();
}

Result<std::optional<KeyValueStore::Values>> KeyValueStore::values(const std::string& key) const {
  Result<Keys> keys = load(file_);
  if (!keys) return Failure{keys.message()};
  const Key* found = findKey(*keys, key);
  // An empty optional means no such key, while an empty list means a key without values.
  if (found == nullptr) return std::optional<Values>();
  return std::optional<Values>(found->values);
}

Status KeyValueStore::deleteKey(const std::string& key) {
  return change(file_, [&](Keys& keys) {
    const auto before = keys.size();
    // Removes every key equal to the name ignoring case; when none matched, nothing is written.
    std::erase_if(keys, [&](const Key& k) { return sameIgnoringCase(k.name, key); });
    return keys.size() != before;
  });
}

Status KeyValueStore::deleteValue(const std::string& key, const std::string& name) {
  return change(file_, [&](Keys& keys) {
    for (Key& k : keys) {
      if (!sameIgnoringCase(k.name, key)) continue;
      const auto before = k.values.size();
      // Every value of that name goes, including repeats from the file.
      std::erase_if(k.values,
                    [&](const auto& value) { return sameIgnoringCase(value.first, name); });
      return k.values.size() != before;
    }
    return false;
  });
}
