// One host installation's record in the registry store, read step by step so that a caller sees
// which key or value is missing: the product key "SOFTWARE\Autodesk\AutoCAD\<release>\<product>"
// with "ProductName" and "AcadLocation" under HKEY_LOCAL_MACHINE, the same key + "\Profiles"
// under HKEY_CURRENT_USER (its default value names the current profile) and that profile's
// "General" key with the support path "ACAD".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/os/registry.h"

namespace qv::launch {

// The steps of the record, in the order they are read.
enum class HostRecordStep {
  kProductKey,   // the machine's product key
  kProductName,  // its "ProductName"
  kFolder,       // its "AcadLocation"
  kProfilesKey,  // the user's product key + "\Profiles"
  kProfile,      // that key's default value
  kGeneralKey,   // "Profiles\<profile>\General"
  kSupportPath,  // its "ACAD"
};

// Every step is read, also after one that found nothing (a missing value is then read as
// empty where a later step needs it), so each field says what the store holds.
struct HostInstallRecord {
  std::string key;  // the product key's path
  bool productKey = false;
  std::optional<std::string> productName;
  std::optional<std::string> folder;
  bool profilesKey = false;
  std::optional<std::string> profile;
  bool generalKey = false;
  std::optional<std::string> supportPath;

  // The first step that found nothing: a key missing, or a value missing or empty; nothing
  // when every step found something.
  std::optional<HostRecordStep> firstMissing() const;
};

// A string value's text up to its terminator; nothing when the key or the value is missing.
std::optional<std::string> hostRecordValue(host::os::Hive hive, const std::string& key,
                                           const std::string& name);
// The sub-keys of a key in the store's order; nothing when the key is missing.
std::optional<std::vector<std::string>> hostRecordSubKeys(host::os::Hive hive,
                                                          const std::string& key);

// The record of the product key `productKey`. The profile's name is cut to `profileLimit`
// bytes before its "General" key is looked up.
HostInstallRecord readHostInstallRecord(const std::string& productKey,
                                        std::size_t profileLimit = std::string::npos);

}  // namespace qv::launch
