// A settings section bound to a settings object by one table of its keys: the table names each
// key once, with the member that holds it, in the store's order, and serves the read and the
// write alike, so that the two never drift apart. The store is an INI file or the registry.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/profile_settings.h"
#include "runtime/registry_settings.h"

namespace qv {

// The range a number of the section must lie in, by key.
using IniRangeRule = IniNumberRange (*)(std::string_view key);

// One section of a settings file, read and written a key at a time. A key read over a member
// keeps the member's value when the key is missing or empty.
class IniSectionAccess {
 public:
  // `range` checks the numbers read: one it refuses keeps the member's value and the refusal is
  // printed. Without a rule a number is read as atof reads it.
  // With `refusals` the refusals are added to it, one a line, instead of printed.
  IniSectionAccess(std::string section, std::filesystem::path file, IniRangeRule range = nullptr,
                   std::string* refusals = nullptr)
      : section_(std::move(section)), file_(std::move(file)), range_(range), refusals_(refusals) {}

  void read(const std::string& key, int& value) const;
  // A check state: any whole number but 0 is checked.
  void read(const std::string& key, bool& value) const;
  void read(const std::string& key, double& value) const;
  void read(const std::string& key, std::string& value) const;

  void write(const std::string& key, int value) const;
  // A check state as 1 or 0.
  void write(const std::string& key, bool value) const;
  void write(const std::string& key, double value) const;
  void write(const std::string& key, const std::string& value) const;

 private:
  std::string section_;
  std::filesystem::path file_;
  IniRangeRule range_;
  std::string* refusals_;
};

// The writing half over an INI file: every key of the section kept and saved in one step, a
// failed save reported with the file and the reason (write_failure.h).
class IniSectionWriter {
 public:
  IniSectionWriter(std::string section, const std::filesystem::path& file)
      : section_(std::move(section)), file_(file) {}

  void write(const std::string& key, int value);
  // A check state as 1 or 0.
  void write(const std::string& key, bool value);
  void write(const std::string& key, double value);
  void write(const std::string& key, const std::string& value);
  // False, said, when the file could not be written; it is then as it was.
  bool save();

 private:
  std::string section_;
  IniSettingsFile file_;
};

// One section of a registry store, read and written a value at a time. A value read over a
// member keeps the member's value when it is missing or of another kind; a stored empty text is
// read as empty. Numbers are read as the store reads them.
class RegistrySectionAccess {
 public:
  RegistrySectionAccess(std::string section, const CRegistrySettings& store)
      : section_(std::move(section)), store_(store) {}

  void read(const std::string& key, int& value) const;
  // A check state: any whole number but 0 is checked.
  void read(const std::string& key, bool& value) const;
  void read(const std::string& key, double& value) const;
  void read(const std::string& key, std::string& value) const;

 private:
  std::string section_;
  const CRegistrySettings& store_;
};

// The writing half over a store that can change. After a value that could not be written the
// others are not tried: the store takes none.
class RegistrySectionWriter {
 public:
  RegistrySectionWriter(std::string section, CRegistrySettings& store)
      : section_(std::move(section)), store_(store) {}

  // Integers and check states (1 or 0) as REG_DWORD, numbers as "%f" texts.
  void write(const std::string& key, int value);
  void write(const std::string& key, bool value);
  void write(const std::string& key, double value);
  void write(const std::string& key, const std::string& value);
  // False, said, when a value could not be written.
  bool save();

 private:
  void keep(WriteResult written);

  std::string section_;
  CRegistrySettings& store_;
  WriteResult written_;
};

// A section's table: `keys(s, f)` calls `f(key, member)` for every key in the file's order, the
// members int, bool (a check state), double or std::string. Made by iniTable:
//
//   inline constexpr auto kSizesIni = iniTable("SIZES", [](auto& s, auto&& f) {
//     f("HEIGHT", s.height);
//     f("STYLE", s.style);
//   });
//   kSizesIni.load(sizes, ModuleSettingsIni());
//   kSizesIni.save(sizes, moduleRegistrySettings());
//
// The range rule checks numbers read from an INI file only.
template <class Keys>
struct IniTable {
  const char* section;
  Keys keys;
  IniRangeRule range = nullptr;

  template <class S>
  void load(S& s, const std::filesystem::path& file) const {
    readWith(s, IniSectionAccess(section, file, range));
  }
  // The numbers the range rule refuses handed back, one a line, for the caller to show.
  template <class S>
  std::string loadKeepingRefusals(S& s, const std::filesystem::path& file) const {
    std::string refusals;
    readWith(s, IniSectionAccess(section, file, range, &refusals));
    return refusals;
  }
  template <class S>
  void load(S& s, const CRegistrySettings& store) const {
    readWith(s, RegistrySectionAccess(section, store));
  }

  // The keys saved in one write of the file; false, said, when it could not be written.
  template <class S>
  bool save(const S& s, const std::filesystem::path& file) const {
    IniSectionWriter writer(section, file);
    writeWith(s, writer);
    return writer.save();
  }
  template <class S>
  bool save(const S& s, CRegistrySettings& store) const {
    RegistrySectionWriter writer(section, store);
    writeWith(s, writer);
    return writer.save();
  }

 private:
  template <class S, class Access>
  void readWith(S& s, const Access& access) const {
    keys(s, [&](const std::string& key, auto& value) { access.read(key, value); });
  }
  template <class S, class Access>
  void writeWith(const S& s, Access& access) const {
    keys(s, [&](const std::string& key, const auto& value) { access.write(key, value); });
  }
};

// A table whose numbers are read as atof reads them.
template <class Keys>
constexpr IniTable<Keys> iniTable(const char* section, Keys keys) {
  return {section, keys};
}

// A table whose numbers must lie in the ranges `range` gives their keys.
template <class Keys>
constexpr IniTable<Keys> iniTable(const char* section, IniRangeRule range, Keys keys) {
  return {section, keys, range};
}

}  // namespace qv
