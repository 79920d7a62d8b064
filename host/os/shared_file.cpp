#include "host/os/shared_file.h"

#include <algorithm>
#include <map>
#include <vector>

#include "host/os/atomic_file.h"
#include "host/os/file_lock.h"

namespace host::os {

namespace fs = std::filesystem;

namespace {

// The lines of `text`, each without its line feed; a last line without one counts.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::map<std::string_view, int> counted(const std::vector<std::string_view>& lines) {
  std::map<std::string_view, int> n;
  for (std::string_view line : lines)
    ++n[line];
  return n;
}

}  // namespace

ErrorStatus editFileLocked(const fs::path& file,
                           const std::function<ErrorStatus(std::string& bytes)>& edit) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  FileLock lock = FileLock::onFolder(folder);
  if (!lock.held()) return lock.status();
  std::string bytes;
  ErrorStatus status = readWholeFile(file, bytes);
  if (status != ErrorStatus::eOk && status != ErrorStatus::eFileNotFound) return status;
  const bool existed = status == ErrorStatus::eOk;
  const std::string before = bytes;
  status = edit(bytes);
  if (status != ErrorStatus::eOk) return status;
  if (existed && bytes == before) return ErrorStatus::eOk;
  return writeFileAtomically(file, bytes);
}

std::string mergeLineChanges(std::string_view base, std::string_view mine,
                             std::string_view theirs) {
  const std::vector<std::string_view> baseLines = splitLines(base), mineLines = splitLines(mine);
  std::vector<std::string_view> result = splitLines(theirs);
  std::map<std::string_view, int> inBase = counted(baseLines), inMine = counted(mineLines),
                                  inTheirs = counted(result);
  // Lines taken out, the last ones first.
  for (const auto& [line, n] : inBase) {
    int remove = std::min(n - inMine[line], inTheirs[line]);
    for (auto it = result.end(); remove > 0 && it != result.begin();) {
      if (*--it != line) continue;
      it = result.erase(it);
      --remove;
      --inTheirs[line];
    }
  }
  // Lines put in, each after the line it follows in `mine`.
  std::map<std::string_view, int> seen;
  for (std::size_t i = 0; i < mineLines.size(); ++i) {
    const std::string_view line = mineLines[i];
    if (++seen[line] <= inBase[line]) continue;
    if (inTheirs[line] >= seen[line]) continue;  // put in there as well
    auto at = result.end();
    if (i > 0) {
      auto before = std::find(result.rbegin(), result.rend(), mineLines[i - 1]);
      if (before != result.rend()) at = before.base();
    }
    result.insert(at, line);
    ++inTheirs[line];
  }
  std::string out;
  for (std::string_view line : result) {
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace host::os
