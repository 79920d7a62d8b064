// CRegistrySettings: a module's settings as typed registry values under "<base>\<section>".
#pragma once

#include <string>

#include "host/os/registry.h"
#include "runtime/write_failure.h"

class CRegistrySettings {
 public:
  void SetBaseKey(host::os::Hive root, std::string basePath);
  host::os::Hive Root() const { return root_; }
  const std::string& BaseKey() const { return base_; }

  // Integers as REG_DWORD, reals as REG_SZ "%f", texts as REG_SZ; failed, the store's file and
  // why (a read-only folder, a full disk, a text its code page cannot hold).
  qv::WriteResult WriteInt(const std::string& section, const std::string& name, int value);
  qv::WriteResult WriteDouble(const std::string& section, const std::string& name, double value);
  qv::WriteResult WriteString(const std::string& section, const std::string& name,
                              const std::string& value);

  // The stored value, or `def` when the key or value is missing or of another kind. Texts are
  // read whole, whatever their length.
  int ReadInt(const std::string& section, const std::string& name, int def) const;
  double ReadDouble(const std::string& section, const std::string& name, double def) const;
  std::string ReadString(const std::string& section, const std::string& name,
                         const std::string& def) const;

 private:
  std::string keyOf(const std::string& section) const;

  host::os::Hive root_ = host::os::Hive::kCurrentUser;
  std::string base_;
};

namespace qv {

// The module's one settings store.
CRegistrySettings& moduleRegistrySettings();
// A program's profile, as its application object sets it up (the key of the program under
// HKEY_CURRENT_USER); sections are its sub-keys.
CRegistrySettings& applicationProfile();

}  // namespace qv
