/*
 * Turns the bytes of a registry export into a tree of keys and values, and the tree back into
 * REGEDIT4 text. regFileText first brings the bytes to UTF-8, then parseRegText splits the result
 * into lines and fills a RegHive, and formatRegText walks that tree to write it out. The small
 * readers and writers in the unnamed namespace must agree with each other, since text written here
 * is read again here. A line the parser cannot use becomes raw text in preamble or trailer, with a
 * warning, instead of an error.
 */
#include "host/os/reg_file.h"

#include <algorithm>
#include <cstdio>

#include "host/base/ascii_case.h"
#include "host/base/blanks.h"
#include "host/os/codepage.h"
#include "host/os/raw_bytes.h"

namespace host::os {

namespace {

std::string_view trim(std::string_view s) {
  return trimmedOf(s, " \t\r\n");
}

// Gives -1 for a character that is no hex digit; callers test for it before adding the digit in.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lowerAsciiChar(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && sameIgnoringAsciiCase(s.substr(0, prefix.size()), prefix);
}

// Reads a quoted string at the front of s (which starts with '"'); only \\ and \" are escapes.
bool readQuoted(std::string_view& s, std::string& out) {
  // On success s is moved past the closing quote, so the caller can check what follows. On failure
  // s stays put and out may hold the part read so far.
  out.clear();
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return true;
    }
    if (c == '\\') {
      if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return false;
      c = s[++i];
    }
    out.push_back(c);
  }
  return false;
}

// Reads "xx,xx,..." (blanks allowed around each byte, the list may be empty).
bool readHexBytes(std::string_view s, std::string& out) {
  out.clear();
  s = trim(s);
  // An empty list is valid data of zero bytes; appendData writes just that for an empty binary
  // value.
  if (s.empty()) return true;
  while (true) {
    std::size_t comma = s.find(',');
    std::string_view item = trim(s.substr(0, comma));
    // A doubled or trailing comma leaves an empty item and fails the list. A single digit is
    // accepted, so "a" is the byte 10.
    if (item.empty() || item.size() > 2) return false;
    int value = 0;
    for (char c : item) {
      int d = hexDigit(c);
      if (d < 0) return false;
      value = value * 16 + d;
    }
    out.push_back(char(value));
    if (comma == std::string_view::npos) return true;
    s.remove_prefix(comma + 1);
  }
}

// The data part of a value line: "text", dword:xxxxxxxx, hex:.. or hex(n):..
bool readData(std::string_view s, RegValue& value) {
  s = trim(s);
  if (!s.empty() && s.front() == '"') {
    std::string text;
    // Only blanks may follow the closing quote; anything else fails the line.
    if (!readQuoted(s, text) || !trim(s).empty()) return false;
    value.type = RegType::kString;
    value.bytes = std::move(text);
    // The quoted form leaves the terminating zero out, and writableAsText needs it to choose that
    // form again.
    value.bytes.push_back('\0');
    return true;
  }
  if (startsWithNoCase(s, "dword:")) {
    std::string_view digits = trim(s.substr(6));
    // Eight digits fill 32 bits exactly, so n cannot overflow below. Fewer are fine: "dword:1f" is
    // 31.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t n = 0;
    for (char c : digits) {
      int d = hexDigit(c);
      if (d < 0) return false;
      n = n * 16 + std::uint32_t(d);
    }
    value.type = RegType::kDword;
    value.bytes.clear();
    // Shifting fixes the byte order whatever the host's is: dword:00000102 is stored as 02 01 00
    // 00.
    for (int i = 0; i < 4; ++i)
      value.bytes.push_back(char((n >> (8 * i)) & 0xFF));
    return true;
  }
  if (!startsWithNoCase(s, "hex")) return false;
  s.remove_prefix(3);
  std::uint32_t type = std::uint32_t(RegType::kBinary);
  if (!s.empty() && s.front() == '(') {
    std::size_t close = s.find(')');
    // The digits number close - 1, so this refuses "()" and more than eight digits. "hex(b)" gives
    // 11, which is kQword.
    if (close == std::string_view::npos || close == 1 || close > 9) return false;
    type = 0;
    for (char c : s.substr(1, close - 1)) {
      int d = hexDigit(c);
      if (d < 0) return false;
      type = type * 16 + std::uint32_t(d);
    }
    s.remove_prefix(close + 1);
  }
  if (s.empty() || s.front() != ':') return false;
  // The enum has a fixed 32-bit base, so a number without an enumerator is held too, and
  // appendData writes the same number back.
  value.type = RegType(type);
  return readHexBytes(s.substr(1), value.bytes);
}

bool readValueLine(std::string_view line, std::string& name, RegValue& value) {
  std::string_view s = trim(line);
  // '@' and a quoted empty name both give the empty name, the key's default value; appendKey
  // writes '@' for either.
  if (!s.empty() && s.front() == '@') {
    name.clear();
    s.remove_prefix(1);
  } else if (s.empty() || s.front() != '"' || !readQuoted(s, name)) {
    return false;
  }
  s = trim(s);
  if (s.empty() || s.front() != '=') return false;
  return readData(s.substr(1), value);
}

// The set needs its length of 3 spelled out, because a plain literal would end at the zero. A name
// with a line break would fall apart into two lines when written.
bool validName(std::string_view s) {
  return isValidUtf8(s) && s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The key path of a key line "[ROOT\a\b]", or nothing when the line is not a sound key line.
std::optional<std::vector<std::string>> readKeyLine(std::string_view line,
                                                    std::string_view rootName,
                                                    std::string_view shortRoot) {
  std::string_view s = trim(line);
  if (s.size() < 2 || s.front() != '[' || s.back() != ']') return std::nullopt;
  s = s.substr(1, s.size() - 2);
  std::size_t slash = s.find('\\');
  std::string_view root = s.substr(0, slash);
  // A deletion line such as "[-HKCU\a]" fails here, since "-HKCU" matches neither spelling.
  if (!sameIgnoringAsciiCase(root, rootName) && !sameIgnoringAsciiCase(root, shortRoot))
    return std::nullopt;
  // A line naming the root alone is sound: an empty path, not nullopt, which would mark the line
  // unreadable.
  if (slash == std::string_view::npos) return std::vector<std::string>{};
  std::string_view rest = s.substr(slash + 1);
  // splitRegPath would silently drop a trailing backslash, so it has to be refused before the
  // call.
  if (rest.empty() || rest.back() == '\\' || !validName(rest)) return std::nullopt;
  return splitRegPath(rest);
}

// Any other root is its own short form, so readKeyLine then compares with the same name twice.
std::string shortRootName(std::string_view rootName) {
  if (sameIgnoringAsciiCase(rootName, "HKEY_LOCAL_MACHINE")) return "HKLM";
  if (sameIgnoringAsciiCase(rootName, "HKEY_CURRENT_USER")) return "HKCU";
  return std::string(rootName);
}

// Escapes the two characters that readQuoted unescapes. A line break would pass through raw, so it
// must be kept out beforehand.
void appendQuoted(std::string_view text, std::string& out) {
  out.push_back('"');
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

// Text with a line break, an inner zero or bad UTF-8, or without the final zero, goes out as hex
// instead: "a\nb" with its zero becomes hex(1):61,0a,62,00.
bool writableAsText(const RegValue& v) {
  if (v.type != RegType::kString || v.bytes.empty() || v.bytes.back() != '\0') return false;
  std::string_view text(v.bytes.data(), v.bytes.size() - 1);
  return validName(text);
}

void appendData(const RegValue& v, std::string& out) {
  if (writableAsText(v)) {
    appendQuoted(std::string_view(v.bytes.data(), v.bytes.size() - 1), out);
    return;
  }
  char buf[32];
  // A kDword of any other length has no dword: form and falls through to hex(4):, which keeps its
  // bytes.
  if (v.type == RegType::kDword && v.bytes.size() == 4) {
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i)
      n = n * 256 + std::uint8_t(v.bytes[std::size_t(i)]);
    std::snprintf(buf, sizeof buf, "dword:%08x", n);
    out += buf;
    return;
  }
  if (v.type == RegType::kBinary) {
    out += "hex:";
  } else {
    std::snprintf(buf, sizeof buf, "hex(%x):", unsigned(v.type));
    out += buf;
  }
  // The data stays on one line however long it is; continuation lines are only read, not written.
  for (std::size_t i = 0; i < v.bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, i == 0 ? "%02x" : ",%02x", unsigned(std::uint8_t(v.bytes[i])));
    out += buf;
  }
}

void appendKey(const RegKeyNode& key, const std::string& path, bool isRoot, std::string& out) {
  // The root gets a key line only when it has values, so an empty hive gives no text here. Other
  // keys are written even when empty, or they would be lost.
  if (!isRoot || !key.values.empty()) {
    out += "[" + path + "]\n";
    for (const auto& [name, value] : key.values) {
      if (name.empty()) {
        out.push_back('@');
      } else {
        appendQuoted(name, out);
      }
      out.push_back('=');
      appendData(value, out);
      out.push_back('\n');
    }
    out.push_back('\n');
  }
  for (const auto& sub : key.subkeys)
    appendKey(*sub, path + "\\" + sub->name, false, out);
}

}  // namespace

bool regFileText(std::string_view bytes, std::string& text, std::string& problem, bool* cp949,
                 std::vector<BadLine>* bad) {
  text.clear();
  problem.clear();
  if (cp949) *cp949 = false;
  const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
  if (!little && !big) {
    if (bytes.find('\0') != std::string_view::npos) {
      problem = "binary data, not a registry text file";
      return false;
    }
    // Plain ASCII ends here too. A byte-order mark stays in text for parseRegText to take off.
    if (isValidUtf8(bytes)) {
      text = std::string(bytes);
      return true;
    }
    const TextFileCoding coding = majorityCoding(bytes, TextFileCoding::kCp949);
    if (cp949) *cp949 = coding == TextFileCoding::kCp949;
    // The mark is set aside so that the first line is decoded without it, then put in front of the
    // text again.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
      bytes.remove_prefix(3);
      text = "\xEF\xBB\xBF";
    }
    // In code page 949 a bad byte is held as itself (raw_bytes.h), so that a save gives it back.
    for (std::size_t number = 1; !bytes.empty(); ++number) {
      // Splitting before decoding is sound because neither coding uses the byte of '\n' inside a
      // longer character.
      const std::size_t newline = bytes.find('\n');
      const std::string_view line = bytes.substr(0, newline);
      BadLine one;
      std::string decoded;
      if (!appendLineAsUtf8(line, coding, decoded, one)) {
        // A line in the other coding keeps what appendLineAsUtf8 decoded; for the rest the raw
        // reading replaces it.
        one.kept = !one.otherCoding;
        if (one.kept)
          decoded = coding == TextFileCoding::kCp949 ? cp949ToUtf8Raw(line) : utf8ToUtf8Raw(line);
        one.number = number;
        if (bad) bad->push_back(one);
      }
      text += decoded;
      // A last line without '\n' gets none added.
      if (newline == std::string_view::npos) break;
      text += '\n';
      bytes.remove_prefix(newline + 1);
    }
    return true;
  }
  bytes.remove_prefix(2);
  if (bytes.size() % 2 != 0) {
    problem = "UTF-16 text of an odd number of bytes";
    return false;
  }
  auto unit = [&](std::size_t i) {
    // Without the casts a byte above 0x7F could turn negative and spoil the other half of the
    // unit.
    const auto a = std::uint8_t(bytes[i]), b = std::uint8_t(bytes[i + 1]);
    return char32_t(little ? a | b << 8 : a << 8 | b);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    // The size is even, so i + 2 being inside means that the whole second unit is.
    if (c >= 0xD800 && c <= 0xDBFF && i + 2 < bytes.size() && unit(i + 2) >= 0xDC00 &&
        unit(i + 2) <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i then skips
      // the second unit.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c == 0) {
      // i counts from behind the mark, so adding 2 gives the offset in the file. A zero unit is
      // refused like a lone surrogate.
      problem = "UTF-16 text that does not decode (byte " + std::to_string(i + 2) + ")";
      text.clear();
      return false;
    }
    appendUtf8(c, text);
  }
  return true;
}

std::optional<std::vector<std::string>> splitRegPath(std::string_view path) {
  while (!path.empty() && path.front() == '\\')
    path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\')
    path.remove_suffix(1);
  std::vector<std::string> parts;
  while (!path.empty()) {
    std::size_t slash = path.find('\\');
    std::string_view part = path.substr(0, slash);
    // With both ends stripped, only a doubled backslash inside the path can leave an empty part.
    if (part.empty()) return std::nullopt;
    parts.emplace_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

// The node comes back writable from a const method because a const unique_ptr still points to a
// non-const object.
RegKeyNode* RegKeyNode::subkey(std::string_view n) const {
  for (const auto& sub : subkeys)
    if (sameIgnoringAsciiCase(sub->name, n)) return sub.get();
  return nullptr;
}

// Nodes live on the heap, so a reference to one stays good while subkeys grows; parseRegText
// relies on this for current.
RegKeyNode& RegKeyNode::subkeyOrAdd(std::string_view n) {
  if (RegKeyNode* found = subkey(n)) return *found;
  subkeys.push_back(std::make_unique<RegKeyNode>());
  subkeys.back()->name = std::string(n);
  return *subkeys.back();
}

// The pointer goes into the values vector, so adding or removing a value may leave it dangling.
const RegValue* RegKeyNode::value(std::string_view n) const {
  for (const auto& [name, v] : values)
    if (sameIgnoringAsciiCase(name, n)) return &v;
  return nullptr;
}

// When a file gives the same name twice under a key, the later data wins.
void RegKeyNode::setValue(std::string_view n, RegValue v) {
  for (auto& [name, old] : values) {
    if (sameIgnoringAsciiCase(name, n)) {
      old = std::move(v);
      return;
    }
  }
  values.emplace_back(std::string(n), std::move(v));
}

bool RegKeyNode::removeValue(std::string_view n) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const auto& entry) { return sameIgnoringAsciiCase(entry.first, n); });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

// Erasing the owning pointer frees the whole subtree, and pointers into it dangle.
bool RegKeyNode::removeSubkey(std::string_view n) {
  auto it = std::find_if(subkeys.begin(), subkeys.end(),
                         [&](const auto& sub) { return sameIgnoringAsciiCase(sub->name, n); });
  if (it == subkeys.end()) return false;
  subkeys.erase(it);
  return true;
}

RegKeyNode* RegHive::find(std::string_view path) const {
  std::optional<std::vector<std::string>> parts = splitRegPath(path);
  if (!parts) return nullptr;
  const RegKeyNode* key = &root;
  for (const std::string& part : *parts) {
    key = key->subkey(part);
    if (!key) return nullptr;
  }
  // The cast is needed for the empty path, which returns root itself, const inside this method.
  return const_cast<RegKeyNode*>(key);
}

RegHive parseRegText(std::string_view text, std::string_view rootName) {
  RegHive hive;
  hive.rootName = std::string(rootName);
  const std::string shortRoot = shortRootName(rootName);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::vector<std::string_view> lines;  // each with its '\n'
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }

  RegKeyNode* current = nullptr;
  // While this is set, lines go raw into the block; only a sound key line clears it.
  std::string* kept = nullptr;  // the block being kept while skipping unreadable lines
  bool seenHeader = false;
  auto keep = [&](std::string_view raw) {
    kept->append(raw);
    if (kept->back() != '\n') kept->push_back('\n');
  };
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t first = i;
    std::string_view raw = lines[i];
    // A copy, because joining continuation lines changes it while raw must stay as read.
    std::string line(trim(raw));
    ++i;
    if (!kept && !line.empty() && (line.front() == '"' || line.front() == '@')) {
      // A value's hex bytes may go on over lines ending in a backslash. Blank and key lines
      // never continue a value: kept blocks are parted by them, and a block must not run on
      // into what follows it when written back.
      while (!line.empty() && line.back() == '\\' && i < lines.size() && !trim(lines[i]).empty() &&
             trim(lines[i]).front() != '[') {
        line.pop_back();
        line += trim(lines[i]);
        ++i;
      }
    }
    // The lines are adjacent slices of one text, so a single view can span the first to the last
    // joined line.
    std::string_view rawBlock(raw.data(),
                              std::size_t(lines[i - 1].data() + lines[i - 1].size() - raw.data()));
    std::string where = "line " + std::to_string(first + 1);

    // Only the first line that is not blank is tested. If it is no header, it goes on to be read
    // like any other line.
    if (!seenHeader && !line.empty()) {
      seenHeader = true;
      if (line == "REGEDIT4" || line == "Windows Registry Editor Version 5.00") continue;
      hive.warnings.push_back(where + ": no REGEDIT4 header");
    }
    std::optional<std::vector<std::string>> keyPath;
    if (!line.empty() && line.front() == '[') keyPath = readKeyLine(line, rootName, shortRoot);
    if (keyPath) {
      kept = nullptr;
      current = &hive.root;
      // A key line met twice leads to the same node, so its values are merged.
      for (const std::string& part : *keyPath)
        current = &current->subkeyOrAdd(part);
      continue;
    }
    // Even readable values are kept raw here, since the key they belong to is in doubt.
    if (kept) {
      keep(rawBlock);
      continue;
    }
    if (line.empty() || line.front() == ';') continue;

    std::string name;
    RegValue value;
    std::string problem;
    if (!isValidUtf8(line)) {
      problem = "not UTF-8";
    } else if (line.front() == '[') {
      problem = "unreadable key line";
    } else if (line.front() != '"' && line.front() != '@') {
      problem = "neither a key nor a value";
    } else if (!current) {
      problem = "value before the first key";
    } else if (!readValueLine(line, name, value)) {
      problem = "unreadable value";
    } else if (!validName(name)) {
      problem = "unreadable value name";
    }
    if (problem.empty()) {
      // No problem means that the test for a missing current has passed, so the pointer is set.
      current->setValue(name, std::move(value));
      continue;
    }
    hive.warnings.push_back(where + ": " + problem + "; kept unchanged up to the next key");
    // This must come before current is cleared: null here means that no key has been met yet.
    // Preamble thus gets at most one block, while trailer may collect several.
    kept = current ? &hive.trailer : &hive.preamble;
    if (!kept->empty()) kept->push_back('\n');
    current = nullptr;
    keep(rawBlock);
  }
  return hive;
}

std::string formatRegText(const RegHive& hive) {
  std::string keys;
  appendKey(hive.root, hive.rootName, true, keys);
  std::string out = "REGEDIT4\n\n" + hive.preamble + keys;
  // Keys end in a blank line that parts preamble from trailer; without keys it has to be added.
  if (keys.empty() && !hive.preamble.empty() && !hive.trailer.empty()) out.push_back('\n');
  out += hive.trailer;
  return out;
}

}  // namespace host::os
