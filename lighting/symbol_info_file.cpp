// The .LSI file: three archived texts in code page 949.
#include "lighting/symbol_info_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/presenter.h"
#include "runtime/shared_text_file.h"
#include "runtime/write_failure.h"

namespace qv::lumark {

namespace {

void appendLittle(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool readLittle(std::string_view bytes, std::size_t& pos, int size, std::uint64_t& value) {
  if (bytes.size() - pos < std::size_t(size)) return false;
  value = 0;
  for (int i = 0; i < size; ++i)
    value |= std::uint64_t(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
  pos += std::size_t(size);
  return true;
}

// The length scheme of an archived text: a byte, then 16 and 32 bits when it is all ones.
bool readLength(std::string_view bytes, std::size_t& pos, std::uint64_t& length, bool& wide) {
  wide = false;
  if (!readLittle(bytes, pos, 1, length)) return false;
  if (length < 0xFF) return true;
  if (!readLittle(bytes, pos, 2, length)) return false;
  if (length == 0xFFFE) {
    wide = true;
    bool again = false;
    return readLength(bytes, pos, length, again) && !again;
  }
  if (length < 0xFFFF) return true;
  return readLittle(bytes, pos, 4, length);
}

void fileErrorBox(const std::string& detail) {
  host::ui::messageBox("화일 오류\n" + detail, "조명 기기", host::ui::MB_ICONERROR);
}

void appendArchivedLength(std::string& out, std::size_t n) {
  if (n < 0xFF) {
    appendLittle(out, n, 1);
  } else if (n < 0xFFFE) {
    appendLittle(out, 0xFF, 1);
    appendLittle(out, n, 2);
  } else {
    appendLittle(out, 0xFF, 1);
    appendLittle(out, 0xFFFF, 2);
    appendLittle(out, n, 4);
  }
}

}  // namespace

void appendArchivedText(std::string& out, std::string_view utf8, bool wide,
                        std::vector<char32_t>* unconvertible) {
  std::string bytes;
  if (!wide) {
    host::os::utf8ToCp949(utf8, bytes, unconvertible);
    appendArchivedLength(out, bytes.size());
    out += bytes;
    return;
  }
  std::size_t units = 0;
  while (!utf8.empty()) {
    char32_t c;
    utf8.remove_prefix(host::os::decodeUtf8(utf8, c));
    const auto unit = [&](char32_t u) {
      appendLittle(bytes, u, 2);
      ++units;
    };
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  }
  appendLittle(out, 0xFF, 1);
  appendLittle(out, 0xFFFE, 2);
  appendArchivedLength(out, units);
  out += bytes;
}

bool readArchivedText(std::string_view bytes, std::size_t& pos, std::string& utf8) {
  std::uint64_t length = 0;
  bool wide = false;
  if (!readLength(bytes, pos, length, wide)) return false;
  const std::uint64_t size = wide ? length * 2 : length;
  if (bytes.size() - pos < size) return false;
  std::string_view text = bytes.substr(pos, std::size_t(size));
  pos += std::size_t(size);
  utf8.clear();
  if (!wide) {
    host::os::cp949ToUtf8(text, utf8);
    return true;
  }
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    char32_t c =
        static_cast<unsigned char>(text[i]) | (static_cast<unsigned char>(text[i + 1]) << 8);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < text.size()) {
      const char32_t low =
          static_cast<unsigned char>(text[i + 2]) | (static_cast<unsigned char>(text[i + 3]) << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    host::os::appendUtf8(c, utf8);
  }
  return true;
}

std::string encodeSymbolInfo(const SymbolInfo& info, bool wide,
                             std::vector<char32_t>* unconvertible) {
  std::string out;
  appendArchivedText(out, info.korean, wide, unconvertible);
  appendArchivedText(out, info.english, wide, unconvertible);
  appendArchivedText(out, crLfLineBreaks(info.remark), wide, unconvertible);
  return out;
}

std::string crLfLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool decodeSymbolInfo(std::string_view bytes, SymbolInfo& info) {
  std::size_t pos = 0;
  for (std::string* text : {&info.korean, &info.english, &info.remark}) {
    std::string read;
    if (!readArchivedText(bytes, pos, read)) return false;
    *text = std::move(read);
  }
  return true;
}

std::filesystem::path symbolInfoPath(const std::string& folder, const std::string& symbol) {
  const std::filesystem::path path =
      host::os::joinPath(host::os::toHostPath(folder), symbol + ".LSI");
  return host::os::resolveCaseInsensitive(path);
}

bool ReadSymbolInfo(const std::string& folder, const std::string& symbol, SymbolInfo& info) {
  const std::filesystem::path path = symbolInfoPath(folder, symbol);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fileErrorBox(path.string() + ": " + std::strerror(errno));
    return true;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    fileErrorBox(path.string() + ": " + std::strerror(errno));
    return true;
  }
  if (!decodeSymbolInfo(bytes, info))
    fileErrorBox(path.string() + ": 화일의 끝을 지나 읽으려 했습니다.");
  return true;
}

bool WriteSymbolInfo(const std::string& folder, const std::string& symbol, const SymbolInfo& info) {
  const std::filesystem::path path = symbolInfoPath(folder, symbol);
  // A file of 16-bit texts stays one; a file of code page 949 texts (a new one too) refuses a
  // character that code page lacks, naming it, rather than write it as '?'.
  std::string was;
  host::os::readWholeFile(path, was);
  const bool wide = was.starts_with("\xFF\xFE\xFF");
  std::vector<char32_t> unconvertible;
  const std::string bytes = encodeSymbolInfo(info, wide, &unconvertible);
  qv::WriteResult written =
      unconvertible.empty()
          ? qv::WriteResult::of(path, host::os::writeFileReplacing(path, bytes))
          : qv::WriteResult::refused(path, qv::unsavableCharactersReason(unconvertible));
  if (written.ok()) return true;
  if (unconvertible.empty())
    fileErrorBox(written.message());
  else
    host::ui::messageBox(written.message(), "조명 기기", host::ui::MB_ICONERROR);
  return written.shown();
}

}  // namespace qv::lumark
