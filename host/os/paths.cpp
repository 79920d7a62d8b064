/*
 * Answers path questions in two ways: by cutting the text of a path, without touching the disk,
 * and by walking the real folders one component at a time. The walk tries the exact name before it
 * scans a folder for an equivalent one, and a flag decides whether a missing component ends in an
 * empty path or in the rest kept as given. Folder listing and replacing writes pass their path
 * through that walk first, while temporary files and plain renames use the paths exactly as given.
 * No state is kept between calls, so each result reflects the disk only at the moment of the
 * look-up.
 */
#include "host/os/paths.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/hangul_forms.h"
#include "host/os/text_columns.h"

namespace host::os {

namespace fs = std::filesystem;

namespace {

bool hasDriveLetter(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' &&
         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// Scans back to the last separator, or to just behind a drive prefix, so "C:a.dat" gives 2 and the
// name "a.dat". A path ending in a separator gives its full size, which makes the name empty.
std::size_t fileNameStart(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && !isPathSeparator(path[i - 1]) && !(i == 2 && hasDriveLetter(path)))
    --i;
  return i;
}

// Looks at the entry itself and not at a link's target, so a dangling link still counts as
// existing. An error reads as "not there".
bool pathExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// How a name given is matched with a folder's entries when no entry has it exactly: its Hangul
// in either form (composed syllables or their jamo) always, ASCII letters in either case when
// asked.
enum class NameMatch { kAnyHangulForm, kAnyCase };

// Both the wanted name and each candidate must go through this with the same `match`, since only
// the keys are comparable.
std::string matchKey(const std::string& name, NameMatch match) {
  std::string key = composeHangul(name);
  return match == NameMatch::kAnyCase ? lowerCp949(key) : key;
}

// The entry of folder named like name as `match` says: the first in byte order, folders only
// when mustBeFolder. Empty when there is none.
std::string findEntry(const fs::path& folder, const std::string& name, bool mustBeFolder,
                      NameMatch match) {
  std::error_code ec;
  const std::string wanted = matchKey(name, match);
  std::string best;
  // An empty folder is how walk starts a relative path, hence the "." here. A folder that cannot
  // be read yields no match rather than an error.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (matchKey(candidate, match) != wanted) continue;
    if (mustBeFolder && !isFolder(it->path())) continue;
    // Directory order is unspecified, so the smallest name is kept to make the result repeatable.
    if (best.empty() || candidate < best) best = std::move(candidate);
  }
  return best;
}

// Walks path component by component; with keepRest the components from the first missing one
// on are appended as given, otherwise a missing component gives an empty path.
fs::path walk(const fs::path& path, bool keepRest, NameMatch match = NameMatch::kAnyCase) {
  const std::string text = toHostPath(path.string());
  if (text.empty()) return {};
  std::vector<std::string> parts;
  // Empty pieces are skipped, so doubled and trailing slashes vanish: "a//b/" gives "a" and "b".
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t slash = std::min(text.find('/', start), text.size());
    if (slash > start) parts.emplace_back(text, start, slash - start);
    start = slash + 1;
  }
  fs::path current = text[0] == '/' ? fs::path("/") : fs::path();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    fs::path exact = current / part;
    // An exact name in the middle of a path must be a folder. With a file "info" beside a folder
    // "Info", "info/a.dat" therefore goes on to the scan and continues in "Info".
    if (part == "." || part == ".." || (pathExists(exact) && (last || isFolder(exact)))) {
      current = std::move(exact);
      continue;
    }
    std::string found = findEntry(current, part, !last, match);
    if (found.empty()) {
      if (!keepRest) return {};
      // Nothing can exist below a missing component, so the rest needs no look-up: with only
      // "Info" on disk, "info/new/a.dat" becomes "Info/new/a.dat".
      for (std::size_t j = i; j < parts.size(); ++j)
        current /= parts[j];
      return current;
    }
    current /= found;
  }
  return current;
}

// Decodes to whole characters so that '?' stands for one Hangul syllable and not one of its bytes.
// The loop relies on decodeUtf8 returning at least 1 and no more than the bytes left.
std::u32string foldedCharacters(std::string_view utf8) {
  std::u32string out;
  while (!utf8.empty()) {
    char32_t c;
    std::size_t length = decodeUtf8(utf8, c);
    if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    out += c;
    utf8.remove_prefix(length);
  }
  return out;
}

// Matches without recursion by going back only to the latest '*'. For "*ab" against "aab", the
// star first takes nothing, 'b' fails on the second 'a', the star then takes one character and
// "ab" fits the rest.
bool globMatch(const std::u32string& pattern, const std::u32string& name) {
  std::size_t p = 0, n = 0;
  std::size_t starPattern = std::u32string::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starPattern = p++;
      starName = n;
    } else if (starPattern != std::u32string::npos) {
      p = starPattern + 1;  // let the last '*' take one more character
      n = ++starName;
    } else {
      return false;
    }
  }
  // Stars left over can stand for nothing, so "a*" matches "a".
  while (p < pattern.size() && pattern[p] == U'*')
    ++p;
  return p == pattern.size();
}

}  // namespace

std::string toHostPath(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string withoutDriveLetter(std::string_view text) {
  return std::string(hasDriveLetter(text) ? text.substr(2) : text);
}

std::string fileNameOf(std::string_view path) {
  return std::string(path.substr(fileNameStart(path)));
}

std::string fileTitle(std::string_view path) {
  std::string name = fileNameOf(path);
  std::size_t dot = name.rfind('.');
  // Splits at the same dot as fileExtension, so title and extension together give the name back:
  // ".cfg" has an empty title and "a.b.c" the title "a.b".
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string fileExtension(std::string_view path) {
  std::string name = fileNameOf(path);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string folderOf(std::string_view path) {
  std::size_t end = fileNameStart(path);
  // Drop the separators before the name, but not the one that makes a root ("/", "C:\").
  const std::size_t root = hasDriveLetter(path) ? 2 : 0;
  // For "C:\\a.dat" the name starts at 3 and root + 1 is 3, so the separator stays; for
  // "C:\\Q\\a.dat" the end moves from 5 to 4, leaving "C:\\Q".
  while (end > root + 1 && isPathSeparator(path[end - 1]))
    --end;
  return std::string(path.substr(0, end));
}

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && !isPathSeparator(out.back())) out += '/';
  out += name;
  return out;
}

fs::path findCaseInsensitive(const fs::path& path) {
  return walk(path, false);
}

fs::path resolveCaseInsensitive(const fs::path& path) {
  return walk(path, true);
}

fs::path findInEitherHangulForm(const fs::path& path) {
  // The match must be passed here because walk folds case by default.
  return walk(path, false, NameMatch::kAnyHangulForm);
}

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  if (globMatch(foldedCharacters(pattern), foldedCharacters(name))) return true;
  // "*." fails above for "README", then is retried as "*" because the name has no dot; "a.dat" has
  // one and stays unmatched.
  if (pattern.size() > 1 && pattern.back() == '.' && name.find('.') == std::string_view::npos) {
    pattern.remove_suffix(1);
    return globMatch(foldedCharacters(pattern), foldedCharacters(name));
  }
  return false;
}

ErrorStatus listFolder(const fs::path& folder, std::string_view pattern,
                       std::vector<FolderEntry>& out, FolderListing what) {
  out.clear();
  fs::path found = folder.empty() ? fs::path(".") : findCaseInsensitive(folder);
  if (found.empty() || !isFolder(found)) return ErrorStatus::eFileNotFound;
  const bool showHidden = !pattern.empty() && pattern[0] == '.';
  std::error_code ec;
  for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec)) {
    FolderEntry entry;
    entry.name = it->path().filename().string();
    if (entry.name[0] == '.' && !showHidden) continue;
    if (!matchesWildcard(pattern, entry.name)) continue;
    // Kept apart from `ec`, so one unreadable entry, such as a dangling link, neither ends the
    // loop nor fails the listing.
    std::error_code entryError;
    entry.isFolder = it->is_directory(entryError);
    if (what == FolderListing::filesOnly && entry.isFolder) continue;
    if (what == FolderListing::foldersOnly && !entry.isFolder) continue;
    if (!entry.isFolder) {
      entry.size = it->file_size(entryError);
      // A failed file_size returns the largest value of its type, which must not reach the caller
      // as a size.
      if (entryError) entry.size = 0;
    }
    out.push_back(std::move(entry));
  }
  // When reading stops midway, `out` keeps the entries gathered so far, unsorted.
  if (ec) return ErrorStatus::eFileAccessErr;
  std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
    int order = compareCp949NoCase(a.name, b.name);
    // Names equal but for case are ordered by the exact comparison, so their order does not depend
    // on the directory's.
    return order != 0 ? order < 0 : compareCp949(a.name, b.name) < 0;
  });
  return ErrorStatus::eOk;
}

ErrorStatus createTemporaryFile(const fs::path& folder, std::string_view prefix,
                                fs::path& created) {
  created.clear();
  if (!isFolder(folder)) return ErrorStatus::eFileNotFound;
  std::string name = (folder / (std::string(prefix) + "XXXXXX")).string();
  // mkstemp writes the unique letters over the X's in `name` and creates the file in the same
  // step, so no other process can take the name in between. The file stays after the close and is
  // the caller's to remove.
  int fd = ::mkstemp(name.data());
  if (fd < 0) return ErrorStatus::eFileAccessErr;
  ::close(fd);
  created = name;
  return ErrorStatus::eOk;
}

ErrorStatus replaceFile(const fs::path& target, const fs::path& replacement) {
  return std::rename(replacement.c_str(), target.c_str()) == 0 ? ErrorStatus::eOk
                                                               : ErrorStatus::eFileAccessErr;
}

ErrorStatus writeFileReplacing(const fs::path& path, std::string_view bytes) {
  fs::path target = resolveCaseInsensitive(path);
  // The resolved path is empty only when `path` itself is; missing folders come through as given.
  if (target.empty()) return ErrorStatus::eInvalidInput;
  return writeFileAtomically(target, bytes);
}

}  // namespace host::os
