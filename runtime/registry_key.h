// RegKey: one open registry key, with string values and sub-key enumeration.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/registry.h"

class RegKey {
 public:
  // True when the key exists (and is now held).
  bool Open(host::os::Hive root, std::string_view path);
  // Opens the key, making it and its parents when missing.
  bool Create(host::os::Hive root, std::string_view path);
  bool Create(const RegKey& parent, std::string_view path);
  void Close();
  bool IsOpen() const { return registry_.has_value(); }
  const std::string& Path() const { return path_; }

  // A REG_SZ value; false, said with the store's file and why, when it could not be written.
  bool SetString(const std::string& text, const std::string& name);
  // True when the value exists; text is emptied first and takes the whole stored text.
  bool QueryString(std::string& text, const std::string& name) const;
  // The key's default (unnamed) value; false when it has none.
  bool QueryDefaultValue(std::string& text) const;

  // Sub-key names in the order they were made: the first (re-reading the list) and each next
  // one; false when there are no more.
  bool FirstSubKey(std::string& name);
  bool NextSubKey(std::string& name);

 private:
  std::optional<host::os::Registry> registry_;
  host::os::Hive root_ = host::os::Hive::kLocalMachine;
  std::string path_;
  std::vector<std::string> subKeys_;
  std::size_t index_ = 0;
};
