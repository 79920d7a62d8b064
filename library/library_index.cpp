#include "library/library_index.h"

#include <cstdio>

#include "host/editor/wildcard.h"
#include "host/os/paths.h"
#include "host/os/text_columns.h"
#include "runtime/shared_text_file.h"

namespace qv::lib {

namespace {

// Lines of the file with their line end ("\n" or "\r\n") cut.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}
  bool next(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    std::size_t end = bytes_.find('\n', pos_);
    if (end == std::string_view::npos) end = bytes_.size();
    line = bytes_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

bool sameNoCase(std::string_view a, std::string_view b) {
  return host::os::upperCp949Bytes(a) == host::os::upperCp949Bytes(b);
}

bool groupHead(std::string_view line) {
  return host::editor::wildcardMatch(line, "<*>");
}
// A line that starts the next sub-category or category.
bool nextSection(std::string_view line) {
  return host::editor::wildcardMatch(line, "{*}") || line.find('[') != std::string_view::npos;
}
bool blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

enum class GroupEnd { kHead, kSection, kFileEnd };

// Items up to a group head, the next section or the end; `first` is already read.
GroupEnd readGroup(LineReader& in, std::string_view line, std::vector<LibraryItem>& items) {
  while (true) {
    if (groupHead(line)) return GroupEnd::kHead;
    if (nextSection(line)) return GroupEnd::kSection;
    if (!blank(line)) items.push_back(libraryItemFromLine(line));
    if (!in.next(line)) return GroupEnd::kFileEnd;
  }
}

}  // namespace

LibraryItem libraryItemFromLine(std::string_view bytes) {
  const host::os::Cp949Line line = host::os::Cp949Line::fromBytes(std::string(bytes));
  return {line.field(0, 6), line.field(6, 14), line.field(20, 13)};
}

LibraryGroups parseLibraryIndex(std::string_view bytes, std::string_view category,
                                std::string_view subCategory) {
  LibraryGroups groups;
  const std::string categoryLine = "[" + std::string(category) + "]";
  const std::string subLine = "{" + std::string(subCategory) + "}";
  LineReader in(bytes);
  std::string_view line;
  do {
    if (!in.next(line)) return groups;
  } while (!sameNoCase(line, categoryLine));
  do {
    if (!in.next(line)) return groups;
  } while (!sameNoCase(line, subLine));
  // The line after the sub-category heads the first group.
  if (!in.next(line) || !in.next(line)) return groups;
  if (readGroup(in, line, groups.simple) != GroupEnd::kHead || !in.next(line)) return groups;
  if (readGroup(in, line, groups.detail) != GroupEnd::kHead || !in.next(line)) return groups;
  // The 3D group runs to the next section; a further group head ends it too.
  readGroup(in, line, groups.threeD);
  return groups;
}

LibraryGroups readLibraryIndexFile(const std::string& path, std::string_view category,
                                   std::string_view subCategory) {
  // Its columns count code page 949 bytes: a file saved in UTF-8 is read as such.
  const std::filesystem::path file = host::os::findCaseInsensitive(host::os::toHostPath(path));
  std::string bytes;
  if (file.empty() || qv::readTextFileAsCp949(file, bytes) != qv::SharedTextRead::kOk) return {};
  return parseLibraryIndex(bytes, category, subCategory);
}

std::string lastIconScriptLine(int category, int subCategory) {
  char line[32];
  std::snprintf(line, sizeof line, "lib%d%d", category, subCategory);
  return line;
}

}  // namespace qv::lib
