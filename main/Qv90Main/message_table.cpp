// The message table "message.dat" of the Info folder and the install folder for LISP.
#include <cstdio>
#include <memory>

#include "host/editor/session.h"
#include "host/os/codepage.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/quarvent_location.h"

namespace {

// A line's message: the text between its first two quotes when it starts with one, else the
// text before its first quote (the whole line, line end included, when it has none).
std::string messageOfLine(const std::string& line) {
  std::size_t from = line.starts_with('"') ? 1 : 0;
  std::size_t quote = line.find('"', from);
  return line.substr(from, quote == std::string::npos ? std::string::npos : quote - from);
}

}  // namespace

bool MSGTable(int n, std::string& out) {
  std::string path = qv::GetQuarventLocation(qv::kRoleInfo) + "/message.dat";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    host::editor::Session::current().print("\n<*ERROR*> " + path + " 파일을 찾을 수 없습니다.");
    return false;
  }
  // Lines are read as by a buffer of 100 bytes: a longer line continues as the next one.
  char buffer[100];
  std::string last;
  for (int i = 0; i <= n && std::fgets(buffer, sizeof buffer, file.get()); ++i)
    last = messageOfLine(buffer);
  std::string text;
  if (!host::os::cp949ToUtf8(last, text)) text = last;
  out = "\n" + text;
  return true;
}

std::string PathSeek() {
  return qv::GetQuarventLocation(qv::kRoleInstall);
}
