// The message table "message.dat" of the Info folder and the install folder for LISP.
#include <string_view>

#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "host/os/codepage_length.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/host_calls.h"
#include "runtime/info_data_file.h"
#include "runtime/quarvent_location.h"
#include "runtime/shared_text_file.h"

namespace qv::main {

namespace {

// A line's message: the text between its first two quotes when it starts with one, else the
// text before its first quote (the whole line, line end included, when it has none).
std::string messageOfLine(const std::string& line) {
  std::size_t from = line.starts_with('"') ? 1 : 0;
  std::size_t quote = line.find('"', from);
  return line.substr(from, quote == std::string::npos ? std::string::npos : quote - from);
}

}  // namespace

std::string messageTableEntry(std::string_view bytes, int n, std::size_t* lineNumber) {
  // Lines are read as by a buffer of 100 bytes: a longer line continues as the next one (cut
  // between characters), and a line holding a zero byte ends there.
  constexpr std::size_t kReadLimit = 99;
  std::string last;
  std::size_t pos = 0, number = 1, lastNumber = 0;
  for (int i = 0; i <= n && pos < bytes.size(); ++i) {
    std::size_t end = bytes.find('\n', pos);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end - pos > kReadLimit)
      end = pos + host::os::cp949HeadLength(bytes.substr(pos, end - pos), kReadLimit);
    std::string_view line = bytes.substr(pos, end - pos);
    last = messageOfLine(std::string(line.substr(0, line.find('\0'))));
    lastNumber = number;
    if (line.ends_with('\n')) ++number;
    pos = end;
  }
  if (lineNumber) *lineNumber = lastNumber;
  return last;
}

bool messageTableText(const std::string& path, int n, std::string& out) {
  // Lines are cut by code page 949 bytes: a file saved in UTF-8 is read as such.
  std::string bytes;
  if (readTextFileAsCp949(path, bytes) != SharedTextRead::kOk) {
    print("\n<*ERROR*> " + path + " 파일을 찾을 수 없습니다.");
    return false;
  }
  std::size_t number = 0;
  const std::string last = messageTableEntry(bytes, n, &number);
  // A stray byte spoils its own character: the message is shown with a mark in its place, and
  // the line is named.
  std::string text;
  host::os::BadLine bad;
  if (!host::os::appendLineAsUtf8(last, host::os::TextFileCoding::kCp949, text, bad)) {
    bad.number = number;
    print("\n" + host::os::badLineMessage(path, host::os::TextFileCoding::kCp949, bad));
  }
  out = "\n" + text;
  return true;
}

bool MSGTable(int n, std::string& out) {
  return messageTableText(infoDataFilePath("message.dat").string(), n, out);
}

std::string PathSeek() {
  return GetQuarventLocation(kRoleInstall);
}

}  // namespace qv::main
