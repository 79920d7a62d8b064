/*
 * Stores a registry hive in one text file and offers key and value operations on it. Reads go
 * through current(), which parses the file again only when its stamp differs from the cached one.
 * Writes go through change(), which takes a lock, reads the file afresh, runs the caller's edit on
 * that copy, saves it and drops the cached stamp. Const methods refill the mutable cache_, so a
 * reference into it holds only until the next call on the object.
 */
#include "host/os/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/file_lock.h"
#include "host/os/raw_bytes.h"

namespace host::os {

namespace fs = std::filesystem;

namespace {

const char* hiveFileStem(Hive hive) {
  return hive == Hive::kLocalMachine ? "HKLM" : "HKCU";
}

const char* hiveRootName(Hive hive) {
  return hive == Hive::kLocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// Must stay as strict as validName in reg_file.cpp: a name let through here but refused there
// would be saved and then come back as an unreadable line.
bool validRegistryName(std::string_view s) {
  return isValidUtf8(s) && s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The path's components when each is a name a key can have.
std::optional<std::vector<std::string>> keyPath(std::string_view path) {
  // An empty path passes and gives no components, which stands for the root.
  std::optional<std::vector<std::string>> parts = splitRegPath(path);
  if (!parts) return std::nullopt;
  for (const std::string& part : *parts)
    if (!validRegistryName(part)) return std::nullopt;
  return parts;
}

}  // namespace

// file_ is built from folder_, as the parameter has been moved from by then; folder_ must
// therefore stay declared before file_. Nothing on disk is touched yet.
Registry::Registry(Hive hive, fs::path folder)
    : hive_(hive),
      folder_(std::move(folder)),
      file_(folder_ / (std::string(hiveFileStem(hive)) + ".reg")) {
  cache_.rootName = hiveRootName(hive);
}

fs::path Registry::defaultFolder() {
  // A variable that is set but empty counts as not set, here and below.
  if (const char* dir = std::getenv("QV_REGISTRY"); dir && *dir) return dir;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return fs::path(config) / "quarvent" / "registry";
  const char* home = std::getenv("HOME");
  // Without HOME the folder is relative to the working directory.
  return fs::path(home && *home ? home : ".") / ".config" / "quarvent" / "registry";
}

Registry Registry::open(Hive hive) {
  return Registry(hive, defaultFolder());
}

Registry Registry::open(Hive hive, fs::path folder) {
  return Registry(hive, std::move(folder));
}

// Reads the file between two stat calls and accepts the result only when both stamps agree. A
// missing file is an empty hive with eFileNotFound; other failures leave a warning in out.
ErrorStatus Registry::readFile(RegHive& out, FileStamp& stamp) const {
  auto stampNow = [&](FileStamp& s) {
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) {
      s = FileStamp{};
      // A missing file is a valid state with the default stamp, size -1, so it can be cached like
      // any other. Other stat errors make the read fail.
      return errno == ENOENT || errno == ENOTDIR;
    }
    s = FileStamp{st.st_dev, st.st_ino, st.st_size,
                  std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    return true;
  };
  // Saves replace the file by renaming, so a read between two equal stamps saw one version.
  for (int attempt = 0; attempt < 10; ++attempt) {
    FileStamp before, after;
    if (!stampNow(before)) break;
    std::string text;
    ErrorStatus status = readWholeFile(file_, text);
    // The file changed during the read, so the text may not belong to either stamp; after ten such
    // tries it counts as unreadable.
    if (!stampNow(after) || !(before == after)) continue;
    if (status == ErrorStatus::eFileNotFound) {
      out = RegHive{};
      out.rootName = hiveRootName(hive_);
      stamp = after;
      return status;
    }
    if (status != ErrorStatus::eOk) break;
    // Set before decoding, so that current() also remembers a file it cannot decode and does not
    // read it again until it changes.
    stamp = after;
    std::string decoded, problem;
    bool cp949 = false;
    std::vector<BadLine> bad;
    if (!regFileText(text, decoded, problem, &cp949, &bad)) {
      // Neither read nor written over: a change would replace what the file holds.
      out = RegHive{};
      out.rootName = hiveRootName(hive_);
      out.warnings.push_back(file_.string() + ": " + problem +
                             "; not read, and no change is saved over it");
      return ErrorStatus::eFileAccessErr;
    }
    out = parseRegText(decoded, hiveRootName(hive_));
    // These flags come after the parse, which returns a new hive with all of them false.
    out.cp949 = cp949;
    out.utf8Mark = !cp949 && text.starts_with("\xEF\xBB\xBF");
    // The first line break decides for the whole file. In UTF-16 a zero byte stands before that
    // '\n', so such a file counts as plain LF.
    const std::size_t newline = text.find('\n');
    out.crlf = newline != std::string::npos && newline > 0 && text[newline - 1] == '\r';
    const TextFileCoding coding = cp949 ? TextFileCoding::kCp949 : TextFileCoding::kUtf8;
    // Inserting at position i puts these messages ahead of the parser's and keeps them in line
    // order.
    for (std::size_t i = 0; i < bad.size(); ++i)
      out.warnings.insert(out.warnings.begin() + std::ptrdiff_t(i),
                          badLineMessage(file_.string(), coding, bad[i]));
    return ErrorStatus::eOk;
  }
  out = RegHive{};
  out.rootName = hiveRootName(hive_);
  out.warnings.push_back(file_.string() + ": cannot be read");
  stamp = FileStamp{};
  stamp.size = -2;  // never equal to a real stamp, so the next call tries again
  return ErrorStatus::eFileAccessErr;
}

const RegHive& Registry::current() const {
  struct stat st {};
  // When stat fails this keeps size -1, which equals the stamp of a missing file, so a missing
  // file is not looked for again on each call.
  FileStamp now;
  if (::stat(file_.c_str(), &st) == 0)
    now = FileStamp{st.st_dev, st.st_ino, st.st_size,
                    std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  if (!cacheStamp_ || !(*cacheStamp_ == now)) {
    FileStamp stamp;
    // The status is not needed: after a failure cache_ holds an empty hive whose warnings tell
    // why. The stamp kept is readFile's, since the file may have changed after the stat above.
    readFile(cache_, stamp);
    cacheStamp_ = stamp;
  }
  return cache_;
}

const std::vector<std::string>& Registry::warnings() const {
  return current().warnings;
}

ErrorStatus Registry::change(const std::function<ErrorStatus(RegHive&)>& edit) {
  // The error is not looked at: if the folder cannot be made, taking the lock fails next.
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // The lock has a file of its own because a save replaces the registry file by renaming. It is
  // held until return, so it covers the read, the edit and the save.
  FileLock lock = FileLock::onFile(folder_ / (std::string(hiveFileStem(hive_)) + ".lock"));
  if (!lock.held()) {
    // A read-only folder fails here, before the save: its reason is the save's.
    noteWriteFailure(lock.error() ? lock.error() : EACCES);
    return ErrorStatus::eFileAccessErr;
  }

  // Starts from the file and not from cache_, as another process may have saved since the last
  // read.
  RegHive hive;
  FileStamp stamp;
  ErrorStatus status = readFile(hive, stamp);
  // eFileNotFound is fine here: the first change starts from an empty hive.
  if (status != ErrorStatus::eOk && status != ErrorStatus::eFileNotFound) {
    // Caching the failed read lets warnings() name the reason.
    cache_ = std::move(hive);
    cacheStamp_ = stamp;
    return ErrorStatus::eFileAccessErr;
  }
  status = edit(hive);
  // A failed edit touches only the local hive, leaving file and cache alone. eOk leads to a save
  // even if the edit changed nothing.
  if (status != ErrorStatus::eOk) return status;
  // A file in code page 949 stays so: a value it cannot hold is refused, the file as it was.
  // Line ends and a byte-order mark stay as they were read, and so does a stray byte.
  std::string bytes = formatRegText(hive);
  if (hive.crlf) {
    std::string lines;
    for (char c : bytes) {
      if (c == '\n') lines += '\r';
      lines += c;
    }
    bytes = std::move(lines);
  }
  if (!hive.cp949) {
    // The mark was taken off by parseRegText, so it is added again for files that had one.
    bytes = (hive.utf8Mark ? "\xEF\xBB\xBF" : "") + utf8RawToBytes(bytes);
  } else {
    std::string cp949;
    for (std::size_t i = 0; i < bytes.size();) {
      char32_t c;
      i += decodeUtf8(std::string_view(bytes).substr(i), c);
      if (!appendCp949Raw(c, cp949)) return ErrorStatus::eInvalidInput;
    }
    bytes = std::move(cp949);
  }
  status = writeFileAtomically(file_, bytes);
  // Callers would otherwise take a failed save for a missing file.
  if (status == ErrorStatus::eFileNotFound) status = ErrorStatus::eFileAccessErr;
  // The next read checks the file's stamp and takes in what was saved.
  cacheStamp_.reset();
  return status;
}

ErrorStatus Registry::createKey(std::string_view path) {
  // The path is checked before the lock is taken, so bad input leaves no folder or file behind.
  std::optional<std::vector<std::string>> parts = keyPath(path);
  if (!parts) return ErrorStatus::eInvalidInput;
  return change([&](RegHive& hive) {
    RegKeyNode* key = &hive.root;
    for (const std::string& part : *parts)
      key = &key->subkeyOrAdd(part);
    return ErrorStatus::eOk;
  });
}

bool Registry::keyExists(std::string_view path) const {
  return current().find(path) != nullptr;
}

ErrorStatus Registry::setValue(std::string_view path, std::string_view name, RegType type,
                               std::string_view bytes) {
  std::optional<std::vector<std::string>> parts = keyPath(path);
  if (!parts || !validRegistryName(name)) return ErrorStatus::eInvalidInput;
  RegValue value{type, std::string(bytes)};
  // "abc" is stored as four bytes. A zero already at the end, as from setString, is not doubled.
  if (type == RegType::kString && (value.bytes.empty() || value.bytes.back() != '\0'))
    value.bytes.push_back('\0');
  // The lambda may capture by reference because change() runs it before returning.
  return change([&](RegHive& hive) {
    RegKeyNode* key = &hive.root;
    for (const std::string& part : *parts)
      key = &key->subkeyOrAdd(part);
    // A value read with a stray byte and given back as it was read keeps its bytes.
    if (const RegValue* old = key->value(name);
        old && old->type == value.type && withHeldBytesShown(old->bytes) == value.bytes)
      return ErrorStatus::eOk;
    key->setValue(name, value);
    return ErrorStatus::eOk;
  });
}

ErrorStatus Registry::setString(std::string_view path, std::string_view name,
                                std::string_view text) {
  return setValue(path, name, RegType::kString, std::string(text) + '\0');
}

ErrorStatus Registry::setDword(std::string_view path, std::string_view name, std::uint32_t value) {
  char bytes[4];
  // 258 becomes 02 01 00 00, the order in which appendData reads a kDword.
  for (int i = 0; i < 4; ++i)
    bytes[i] = char((value >> (8 * i)) & 0xFF);
  return setValue(path, name, RegType::kDword, std::string_view(bytes, 4));
}

ErrorStatus Registry::setBinary(std::string_view path, std::string_view name,
                                std::string_view bytes) {
  return setValue(path, name, RegType::kBinary, bytes);
}

std::optional<RegValue> Registry::query(std::string_view path, std::string_view name) const {
  const RegKeyNode* key = current().find(path);
  if (!key) return std::nullopt;
  const RegValue* value = key->value(name);
  if (!value) return std::nullopt;
  // A stray byte the file holds reaches the reader as one replacement mark.
  RegValue shown = *value;
  if (shown.type == RegType::kString || shown.type == RegType::kExpandString ||
      shown.type == RegType::kMultiString)
    shown.bytes = withHeldBytesShown(shown.bytes);
  return shown;
}

ErrorStatus Registry::queryValue(std::string_view path, std::string_view name, RegType* type,
                                 void* buffer, std::size_t& size) const {
  std::optional<RegValue> value = query(path, name);
  if (!value) return ErrorStatus::eKeyNotFound;
  if (type) *type = value->type;
  // The caller's room has to be saved first, as size is overwritten with the data's length even
  // when the call then fails. If the value grows between the two calls, the second returns
  // eBufferTooSmall with the new size.
  std::size_t room = size;
  size = value->bytes.size();
  if (!buffer) return ErrorStatus::eOk;
  if (room < value->bytes.size()) return ErrorStatus::eBufferTooSmall;
  if (!value->bytes.empty()) std::memcpy(buffer, value->bytes.data(), value->bytes.size());
  return ErrorStatus::eOk;
}

ErrorStatus Registry::deleteValue(std::string_view path, std::string_view name) {
  // A missing value is reported without taking the lock or writing the file. The edit looks again,
  // since another process may have deleted it meanwhile.
  if (!query(path, name)) return ErrorStatus::eKeyNotFound;
  return change([&](RegHive& hive) {
    RegKeyNode* key = hive.find(path);
    return key && key->removeValue(name) ? ErrorStatus::eOk : ErrorStatus::eKeyNotFound;
  });
}

ErrorStatus Registry::deleteKey(std::string_view path) {
  std::optional<std::vector<std::string>> parts = splitRegPath(path);
  if (!parts) return ErrorStatus::eInvalidInput;
  // The root has no parent to remove it from.
  if (parts->empty()) return ErrorStatus::eInvalidInput;
  if (!keyExists(path)) return ErrorStatus::eKeyNotFound;
  return change([&](RegHive& hive) {
    RegKeyNode* parent = &hive.root;
    // Stops one short of the end: for "a\b\c" it walks to b, which then drops c. A missing key on
    // the way leaves parent null.
    for (std::size_t i = 0; i + 1 < parts->size() && parent; ++i)
      parent = parent->subkey((*parts)[i]);
    return parent && parent->removeSubkey(parts->back()) ? ErrorStatus::eOk
                                                         : ErrorStatus::eKeyNotFound;
  });
}

// A missing key and one without subkeys look alike here; keyExists tells them apart.
std::vector<std::string> Registry::enumKeys(std::string_view path) const {
  std::vector<std::string> names;
  if (const RegKeyNode* key = current().find(path))
    for (const auto& sub : key->subkeys)
      names.push_back(sub->name);
  return names;
}

// The entries are copies, so they stay good when a later read replaces cache_.
std::vector<RegValueEntry> Registry::enumValues(std::string_view path) const {
  std::vector<RegValueEntry> entries;
  if (const RegKeyNode* key = current().find(path))
    for (const auto& [name, value] : key->values)
      entries.push_back({name, value});
  return entries;
}

}  // namespace host::os
