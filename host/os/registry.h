// The registry: HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER kept as REGEDIT4 files in one folder.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/status.h"
#include "host/os/reg_file.h"

namespace host::os {

enum class Hive { kLocalMachine, kCurrentUser };

// One value of a key, as enumValues lists it.
struct RegValueEntry {
  std::string name;  // "" is the key's default value
  RegValue value;
};

// A hive, stored in <folder>/HKLM.reg or HKCU.reg (UTF-8). Key paths are relative to the hive
// ("Software\VELNOX\Quarvent"); keys and value names compare without case and keep the case
// they were created with. Texts are UTF-8.
//
// Every change takes the lock file <folder>/<hive>.lock, reads the file again, applies itself
// and saves atomically, so that stores in several processes (or several in one) never drop each
// other's changes. Reads use the file as last read while it is unchanged on disk.
//
// A damaged file is read as far as it is sound and the problems are listed in warnings(). Its
// unreadable lines are never dropped: changes are still saved, and the unreadable lines are
// written back verbatim (those before the first key right after the header, the rest after the
// last key), so that a person can repair them. A file in UTF-16 (as the registry editor exports
// a hive) is read, and saved in UTF-8 at the next change; a file that is no text (a binary
// hive) is not read, is named in warnings(), and every change is refused with eFileAccessErr,
// the file left as it is.
class Registry {
 public:
  // The store of hive in the folder named by QV_REGISTRY, else $XDG_CONFIG_HOME/quarvent/registry,
  // else ~/.config/quarvent/registry. The folder is made when the first change is saved.
  static Registry open(Hive hive);
  static Registry open(Hive hive, std::filesystem::path folder);
  static std::filesystem::path defaultFolder();

  Hive hive() const { return hive_; }
  const std::filesystem::path& file() const { return file_; }

  // Makes the key and its missing parents. eInvalidInput for an empty component or a name with
  // a line break; eFileAccessErr when the hive cannot be read or saved.
  ErrorStatus createKey(std::string_view path);
  bool keyExists(std::string_view path) const;

  // Sets a value, making the key when it is missing (as RegSetKeyValue does). name "" is the
  // default value. A kString's bytes end with one zero byte (added when missing).
  ErrorStatus setString(std::string_view path, std::string_view name, std::string_view text);
  ErrorStatus setDword(std::string_view path, std::string_view name, std::uint32_t value);
  ErrorStatus setBinary(std::string_view path, std::string_view name, std::string_view bytes);
  ErrorStatus setValue(std::string_view path, std::string_view name, RegType type,
                       std::string_view bytes);

  // The value, or nothing when the key or the value is missing.
  std::optional<RegValue> query(std::string_view path, std::string_view name) const;

  // Win32's two-step read. On entry size is the buffer's size in bytes; on return it is the
  // size of the data. buffer null: eOk with the size. Buffer too small: eBufferTooSmall with the
  // size needed, nothing copied. A missing key or value: eKeyNotFound. type may be null.
  ErrorStatus queryValue(std::string_view path, std::string_view name, RegType* type, void* buffer,
                         std::size_t& size) const;

  // eKeyNotFound when the key or value is missing.
  ErrorStatus deleteValue(std::string_view path, std::string_view name);
  // Deletes the key with all its subkeys. eKeyNotFound when missing; eInvalidInput for the root.
  ErrorStatus deleteKey(std::string_view path);

  // Names of the subkeys, and the values, in the order they were made. Empty for a missing key.
  std::vector<std::string> enumKeys(std::string_view path) const;
  std::vector<RegValueEntry> enumValues(std::string_view path) const;

  // Problems met the last time the file was read.
  const std::vector<std::string>& warnings() const;

 private:
  struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modified = 0;
    bool operator==(const FileStamp&) const = default;
  };

  Registry(Hive hive, std::filesystem::path folder);
  const RegHive& current() const;
  ErrorStatus readFile(RegHive& out, FileStamp& stamp) const;
  ErrorStatus change(const std::function<ErrorStatus(RegHive&)>& edit);

  Hive hive_;
  std::filesystem::path folder_;
  std::filesystem::path file_;
  mutable RegHive cache_;
  mutable std::optional<FileStamp> cacheStamp_;
};

}  // namespace host::os
