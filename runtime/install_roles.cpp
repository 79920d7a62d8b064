#include "runtime/install_roles.h"

#include <cstdlib>
#include <map>

#include "host/editor/session.h"
#include "host/os/paths.h"

namespace qv {

namespace {

constexpr RoleString kRoleStrings[] = {
    {100, "9"},    {101, "(root)"}, {102, "(root)"}, {103, "2000"}, {104, "(root)"}, {105, "Lisp"},
    {106, "Lisp"}, {107, "(root)"}, {108, "Info"},   {109, "Libr"}, {110, "(root)"},
};

}  // namespace

std::span<const RoleString> roleStrings() {
  return kRoleStrings;
}

std::string roleFolder(const std::string& installFolder, int role,
                       const RoleStringSource& strings) {
  std::string folder = installFolder;
  const std::string* count = strings(kRoleCountString);
  const int highest = count ? std::atoi(count->c_str()) : 0;
  if (role > 0 && role <= highest) {
    const std::string* sub = strings(kRoleCountString + role);
    if (sub && sub->find("(root)") == std::string::npos) folder += "/" + *sub;
  }
  return folder;
}

const std::string* builtinRoleString(int id) {
  static const std::map<int, std::string> table = [] {
    std::map<int, std::string> t;
    for (const RoleString& s : kRoleStrings)
      t.emplace(s.id, s.text);
    return t;
  }();
  auto it = table.find(id);
  return it == table.end() ? nullptr : &it->second;
}

std::string locateRole(const ProductVersion& version, int role, const RoleStringSource& strings) {
  QVReg record(version);
  if (!record.IsFound()) return {};
  std::string why;
  const std::string install = usableInstallFolder(record.GetLocation(), &why);
  if (install.empty()) {
    if (host::editor::Session::exists())
      host::editor::Session::current().reportStartFailure(
          "설치 기록의 Location 값을 읽을 수 없습니다 (unreadable): HKEY_LOCAL_MACHINE\\" +
          record.GetKeyPath() + "의 Location이 " + why +
          ". 'qvhost install-record <설치 폴더>'로 다시 기록하십시오.");
    return {};
  }
  std::string folder = roleFolder(install, role, strings);
  if (folder.empty()) return folder;
  return host::os::resolveCaseInsensitive(folder).string();
}

}  // namespace qv
