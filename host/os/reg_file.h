// One registry hive as a key tree, read from and written as REGEDIT4 text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/os/codepage.h"

namespace host::os {

// Value types with their Win32 numbers; any other number read from a file is kept as it is.
enum class RegType : std::uint32_t {
  kNone = 0,
  kString = 1,
  kExpandString = 2,
  kBinary = 3,
  kDword = 4,
  kMultiString = 7,
  kQword = 11,
};

// A value's data as Win32 hands it out: a kString holds its text and the terminating zero, a
// kDword four bytes, least significant first.
struct RegValue {
  RegType type = RegType::kString;
  std::string bytes;

  bool operator==(const RegValue&) const = default;
};

// The components of a key path ("Software\Quarvent\9.0"); leading and trailing backslashes
// are ignored, an empty path is the hive's root. Nothing for an empty component ("a\\b").
std::optional<std::vector<std::string>> splitRegPath(std::string_view path);

struct RegKeyNode {
  std::string name;
  std::vector<std::pair<std::string, RegValue>> values;  // in insertion order; "" is the default
  std::vector<std::unique_ptr<RegKeyNode>> subkeys;      // in insertion order

  RegKeyNode* subkey(std::string_view name) const;
  RegKeyNode& subkeyOrAdd(std::string_view name);
  const RegValue* value(std::string_view name) const;
  void setValue(std::string_view name, RegValue value);  // keeps the first spelling and place
  bool removeValue(std::string_view name);
  bool removeSubkey(std::string_view name);
};

// A hive file's contents. Lines that could not be read are kept verbatim: those met before the
// first key in preamble (written back right after the header, where they were), the rest in
// trailer (written back after all keys, a blank line between blocks). Each kept block starts
// with a line that is unreadable wherever it stands and runs to the next sound key line, so
// reading the written text again finds the same keys and keeps the same lines.
struct RegHive {
  std::string rootName;  // "HKEY_CURRENT_USER"
  RegKeyNode root;
  std::string preamble;
  std::string trailer;
  std::vector<std::string> warnings;
  // Read from a file in code page 949 (a REGEDIT4 export of Windows): written back so.
  bool cp949 = false;
  // Read from a file with a UTF-8 byte-order mark, or with CR LF line ends: written back so.
  bool utf8Mark = false;
  bool crlf = false;

  bool damaged() const { return !preamble.empty() || !trailer.empty(); }
  // The key at path, or null (also for an invalid path).
  RegKeyNode* find(std::string_view path) const;
};

// The text of a hive file's bytes: UTF-8 (a byte-order mark taken off by parseRegText), or
// UTF-16 with its byte-order mark as the registry editor exports it, decoded to UTF-8. False,
// with `problem` saying why, for bytes that are no text: a zero byte outside UTF-16 (a binary
// hive), or UTF-16 that does not decode. Eight-bit text that is not UTF-8 as a whole is read
// line by line in the coding most of its lines are in (majorityCoding), which `cp949` gives;
// each line not of it is read as textToUtf8ByLine reads it and listed in `bad`.
bool regFileText(std::string_view bytes, std::string& text, std::string& problem,
                 bool* cp949 = nullptr, std::vector<BadLine>* bad = nullptr);

// Reads REGEDIT4 text of the hive named rootName (HKEY_LOCAL_MACHINE, or its short form HKLM,
// in key lines). Comments and blank lines are dropped; deletion lines ("[-key]", "name=-")
// count as unreadable: a hive file is a whole snapshot.
RegHive parseRegText(std::string_view text, std::string_view rootName);

// The REGEDIT4 text of a hive: every key in a key line, parents before their subkeys, values in
// insertion order, kept blocks where parseRegText found them.
std::string formatRegText(const RegHive& hive);

}  // namespace host::os
