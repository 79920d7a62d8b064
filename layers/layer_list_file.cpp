#include "layers/layer_list_file.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/linetype_table_record.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "host/os/raw_bytes.h"
#include "host/os/text_columns.h"
#include "host/os/text_file_form.h"
#include "layers/layer_drawing.h"
#include "runtime/cp949_cut.h"
#include "runtime/install_record.h"
#include "runtime/lah_table.h"
#include "runtime/shared_text_file.h"

namespace qv::layerconv {

namespace {

// A line by the byte columns of its code page 949 form, its characters kept as UTF-8 so that a
// line of a UTF-8 file with a character code page 949 lacks (counted as the one byte it would
// take) is cut as a line of the same text in code page 949 is.
class ColumnLine {
 public:
  static ColumnLine fromCp949(std::string_view bytes) {
    ColumnLine line;
    for (std::size_t pos = 0; pos < bytes.size();) {
      const std::size_t length = host::os::cp949CharLength(bytes, pos);
      std::string c;
      host::os::cp949ToUtf8(bytes.substr(pos, length), c);
      line.chars_.push_back({std::move(c), length});
      pos += length;
    }
    return line;
  }
  static ColumnLine fromUtf8(std::string_view text) {
    ColumnLine line;
    while (!text.empty()) {
      char32_t c;
      const std::size_t length = host::os::decodeUtf8(text, c);
      const std::string_view one = text.substr(0, length);
      line.chars_.push_back({std::string(one), host::os::cp949Length(one)});
      text.remove_prefix(length);
    }
    return line;
  }
  std::size_t size() const {
    std::size_t bytes = 0;
    for (const auto& c : chars_)
      bytes += c.second;
    return bytes;
  }
  // The characters wholly within [start, start + width), as Cp949Line::field cuts them.
  std::string field(std::size_t start, std::size_t width = std::string::npos) const {
    std::string out;
    std::size_t at = 0;
    for (const auto& [c, length] : chars_) {
      if (at >= start && (width == std::string::npos || at + length <= start + width)) out += c;
      at += length;
    }
    return out;
  }
  std::string text() const { return field(0); }

 private:
  std::vector<std::pair<std::string, std::size_t>> chars_;
};

// The colour index a text starts with (after blanks), 0 when it starts with no number from 1
// to 255.
int leadingColor(std::string_view text) {
  const std::string t = qv::trimBlanks(text);
  std::size_t end = t.size() > 0 && t[0] == '+' ? 1 : 0;
  int value = 0;
  for (; end < t.size() && t[end] >= '0' && t[end] <= '9'; ++end) {
    value = value * 10 + (t[end] - '0');
    if (value > 255) return 0;
  }
  return value;
}

// Whether a line of a list file is one of its rows.
bool isRowLine(const ColumnLine& line) {
  const std::string text = qv::trimBlanks(line.text());
  if (line.size() > kLahLineLimit || text.empty() || text.front() == ';') return false;
  return leadingColor(line.field(kCodeWidth + kDescriptionWidth + kLayerWidth, kColorWidth)) > 0;
}

int codeNumber(const std::string& code) {
  if (code.size() < 3) return -1;
  const char a = code[1], b = code[2];
  if (a < '0' || a > '9') return 0;
  return b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : a - '0';
}

// UTF-8 text with blanks to `width` bytes of its code page 949 form.
std::string padded(std::string_view utf8, std::size_t width) {
  std::string text(utf8);
  const std::size_t bytes = qv::cp949Length(utf8);
  if (bytes < width) text.append(width - bytes, ' ');
  return text;
}

// One row as the list file holds it, in UTF-8 with CR LF.
std::string rowLineText(const LayerListRow& row) {
  std::string color = std::to_string(row.color);
  color.append(kColorWidth > color.size() ? kColorWidth - color.size() : 0, ' ');
  return padded(row.code, kCodeWidth) + padded(row.description, kDescriptionWidth) +
         padded(row.layer, kLayerWidth) + color + row.linetype + "\r\n";
}

void parseColumns(const ColumnLine& line, LayerListRow& row, bool fromDrawing);

}  // namespace

std::string rowFieldText(const LayerListRow& row, RowField field) {
  switch (field) {
    case RowField::kCode:
      return row.code;
    case RowField::kDescription:
      return row.description;
    case RowField::kLayer:
      return row.layer;
    case RowField::kLayerFrom:
      return row.layerFrom;
    case RowField::kColor:
      return std::to_string(row.color);
    case RowField::kLinetype:
      return row.linetype;
    default:
      return {};
  }
}

std::string GetLayerListFolder() {
  std::string location = QVReg().GetLocation();
  if (location.empty()) return {};
  std::string folder = host::os::toHostPath(location);
  if (!host::os::isPathSeparator(folder.back())) folder += '/';
  return folder;
}

std::filesystem::path layerListPath(std::string_view name) {
  const std::filesystem::path path = GetLayerListFolder() + std::string(name) + ".LAH";
  std::filesystem::path found = host::os::findCaseInsensitive(path);
  return found.empty() ? path : found;
}

std::vector<std::string> layerListNames() {
  std::vector<std::string> names;
  const std::string folder = GetLayerListFolder();
  if (folder.empty()) return names;
  std::vector<host::os::FolderEntry> entries;
  host::os::listFolder(folder, "*.lah", entries, host::os::FolderListing::filesOnly);
  for (const host::os::FolderEntry& e : entries) {
    std::string title = host::os::upperCp949(host::os::fileTitle(e.name));
    if (!title.empty()) names.push_back(title);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

void ParseLayerListLine(std::string_view cp949Line, LayerListRow& row, bool fromDrawing) {
  parseColumns(ColumnLine::fromCp949(cp949Line), row, fromDrawing);
}

namespace {

void parseColumns(const ColumnLine& line, LayerListRow& row, bool fromDrawing) {
  row.description.clear();
  row.layer.clear();
  row.layerFrom.clear();
  row.linetype.clear();
  row.color = 0;
  const auto cut = [&](std::size_t start, std::size_t width) {
    return qv::trimTrailingBlanks(line.field(start, width));
  };
  row.code = cut(0, kCodeWidth);
  row.description = cut(kCodeWidth, kDescriptionWidth);
  row.layer = cut(kCodeWidth + kDescriptionWidth, kLayerWidth);
  row.color = leadingColor(cut(kCodeWidth + kDescriptionWidth + kLayerWidth, kColorWidth));
  row.linetype = cut(kLinetypeStart, std::string::npos);
  if (!fromDrawing || row.layer.empty()) return;
  const host::db::LayerTableRecord* layer = layers::peekLayer(layers::findLayer(row.layer));
  if (!layer) return;
  row.color = layer->colorIndex();
  const auto* linetype = dynamic_cast<const host::db::LinetypeTableRecord*>(
      layers::drawing()->peek(layer->linetypeId()));
  row.linetype = host::os::upperCp949(linetype ? linetype->name() : "CONTINUOUS");
}

}  // namespace

std::vector<LayerListRow> ReadLayerList(std::string_view name, bool fromDrawing,
                                        std::vector<UnreadLine>* unread) {
  std::vector<LayerListRow> rows;
  if (unread) unread->clear();
  if (GetLayerListFolder().empty()) return rows;
  std::string bytes;
  if (host::os::readWholeFile(layerListPath(name), bytes) != host::ErrorStatus::eOk) return rows;
  // A file kept in UTF-8 is read line by line by the columns of its code page 949 form, as is a
  // line kept in UTF-8 within a code page 949 file (pasted from another editor). A line with a
  // stray byte, in either coding, stays as it is, a line that is no row, so that a save loses
  // nothing and no row is written with the byte's stand-in in its place.
  const bool utf8File = host::os::textFileCoding(bytes) == host::os::TextFileCoding::kUtf8;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  std::size_t pos = 0, number = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool utf8Line =
        utf8File || host::os::textFileCoding(line) == host::os::TextFileCoding::kUtf8;
    const bool stray = host::os::holdsRawBytes(utf8Line ? host::os::utf8ToUtf8Raw(line)
                                                        : host::os::cp949ToUtf8Raw(line));
    const ColumnLine columns = utf8Line ? ColumnLine::fromUtf8(line) : ColumnLine::fromCp949(line);
    if (stray || !isRowLine(columns)) {
      if (unread) unread->push_back({number, rows.size(), std::string(line)});
      continue;
    }
    LayerListRow row;
    parseColumns(columns, row, fromDrawing);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string formatLayerListLine(const LayerListRow& row) {
  std::string bytes;
  host::os::utf8ToCp949(rowLineText(row), bytes);
  return bytes;
}

std::string columnOverflow(const LayerListRow& row) {
  if (cp949Length(row.code) > kCodeWidth) return "코드는 3바이트를 넘을 수 없습니다.";
  if (cp949Length(row.description) > kDescriptionWidth)
    return "설명은 33바이트(한글 16자)를 넘을 수 없습니다.";
  if (cp949Length(row.layer) > kLayerWidth)
    return "도면층 이름은 15바이트(한글 7자)를 넘을 수 없습니다.";
  if (row.color < 1 || row.color > 255) return "색 번호는 1에서 255 사이여야 합니다.";
  return {};
}

qv::WriteResult WriteLayerList(std::string_view name, const std::vector<LayerListRow>& rows,
                               const std::vector<UnreadLine>& kept) {
  const std::string folder = GetLayerListFolder();
  const std::filesystem::path file = folder + std::string(name) + ".LAH";
  if (folder.empty()) return qv::WriteResult::failed(file, host::ErrorStatus::eFileNotFound);
  std::string was;
  if (const std::filesystem::path found = host::os::findCaseInsensitive(file); !found.empty())
    host::os::readWholeFile(found, was);
  // The kept lines go back byte for byte: each is given as the text of its bytes, a byte
  // its coding lacks held, which the file's form writes back as it was.
  const bool utf8File =
      host::os::textFileCoding(was) == host::os::TextFileCoding::kUtf8 && !was.empty();
  std::string text;
  auto keptLine = kept.begin();
  auto writeKept = [&](std::size_t rowsBefore) {
    for (; keptLine != kept.end() && keptLine->afterRow <= rowsBefore; ++keptLine)
      text +=
          (utf8File || host::os::textFileCoding(keptLine->bytes) == host::os::TextFileCoding::kUtf8
               ? host::os::utf8ToUtf8Raw(keptLine->bytes)
               : host::os::cp949ToUtf8Raw(keptLine->bytes)) +
          "\r\n";
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (std::string overflow = columnOverflow(rows[i]); !overflow.empty()) {
      overflow.pop_back();  // the message's full stop
      return qv::WriteResult::refused(file, rows[i].code + ": " + overflow);
    }
    writeKept(i);
    text += rowLineText(rows[i]);
  }
  writeKept(std::size_t(-1));
  std::string bytes;
  std::vector<char32_t> unconvertible;
  if (!host::os::encodeLikeFile(was, text, bytes, &unconvertible))
    return qv::WriteResult::refused(file, qv::unsavableCharactersReason(unconvertible));
  const std::filesystem::path target = host::os::resolveCaseInsensitive(file);
  if (target.empty()) return qv::WriteResult::failed(file, host::ErrorStatus::eFileNotFound);
  if (const host::ErrorStatus es = host::os::writeFileAtomically(target, bytes);
      es != host::ErrorStatus::eOk)
    return qv::WriteResult::failed(target, es);
  return {};
}

int nextFreeCode(const std::vector<LayerListRow>& rows) {
  std::set<int> used;
  for (const LayerListRow& row : rows)
    used.insert(codeNumber(row.code));
  for (int n = 1; n <= 99; ++n)
    if (!used.count(n)) return n;
  return -1;
}

bool isProtectedRow(const std::vector<LayerListRow>& rows, std::size_t index) {
  if (index >= rows.size()) return false;
  const std::string& code = rows[index].code;
  if (code.size() < 3) return index < 29;
  return codeNumber(code) <= 29;
}

}  // namespace qv::layerconv
