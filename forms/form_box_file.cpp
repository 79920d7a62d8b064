#include "forms/form_box_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "forms/borderix_dialog.h"
#include "forms/title_field.h"
#include "host/base/ascii_case.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "runtime/host_calls.h"
#include "runtime/profile_settings.h"

namespace qv::forms {
namespace {

constexpr const char* kSection = "FORM";

// The four numbers of a stored box, all finite; nothing for any other value.
std::optional<std::array<double, 4>> boxNumbers(const std::string& value) {
  std::array<double, 4> v{};
  if (std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4)
    return std::nullopt;
  for (double x : v)
    if (!std::isfinite(x)) return std::nullopt;
  return v;
}

std::string trimmed(const std::string& text) {
  const std::size_t b = text.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::vector<std::string> FormBoxFileProblems(const std::string& formPath) {
  if (formPath.empty()) return {};
  const std::string file = FormBoxFileOf(formPath);
  std::string bytes;
  if (host::os::readWholeFile(file, bytes) != host::ErrorStatus::eOk) return {};
  std::string text;
  host::os::textFileToUtf8(bytes, text);
  if (trimmed(text).empty()) return {file + ": 빈 파일이어서 글자 위치가 하나도 없습니다."};
  std::vector<std::string> problems;
  bool inForm = false, formSeen = false;
  std::size_t number = 0, start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(text.substr(start, end - start));
    start = end + 1;
    ++number;
    const std::string at = file + ": " + std::to_string(number) + "번째 줄";
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      inForm = close != std::string::npos &&
               host::sameIgnoringAsciiCase(trimmed(line.substr(1, close - 1)), kSection);
      formSeen = formSeen || inForm;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      problems.push_back(at + "은 \"이름=값\"이 아니어서 쓸 수 없습니다.");
      continue;
    }
    const std::string key = trimmed(line.substr(0, equals));
    const std::string value = trimmed(line.substr(equals + 1));
    if (inForm && titleFieldByKey(key) && !value.empty() && !boxNumbers(value))
      problems.push_back(at + " " + key + "의 위치 \"" + value +
                         "\"은(는) 유한한 수 네 개가 아니어서 쓸 수 없습니다.");
  }
  if (!formSeen) problems.push_back(file + ": [FORM] 구역이 없어 글자 위치가 하나도 없습니다.");
  return problems;
}

void ReportFormBoxFile(const std::string& formPath) {
  for (const std::string& problem : FormBoxFileProblems(formPath))
    qv::print("\n" + problem);
}

std::string FormBoxFileOf(const std::string& formPath) {
  // The picker gives names in its own case ("A2form.dxf" for A2FORM.DXF): the box file beside
  // the form is the same file whatever the case it is named in.
  return host::os::resolveCaseInsensitive(
             host::os::joinPath(host::os::toHostPath(host::os::folderOf(formPath)),
                                host::os::fileTitle(formPath) + ".cdf"))
      .string();
}

bool WriteFieldBox(const std::string& formPath, double scale, const std::string& key,
                   const host::geom::Point3d& first, const host::geom::Point3d& second) {
  // A scale of 0 would store infinities that no later read can use.
  if (formPath.empty() || !(scale > 0)) return false;
  const std::array<double, 4> v{first.x / scale, first.y / scale, second.x / scale,
                                second.y / scale};
  // A box is read back up to 254 bytes: a longer one (coordinates past 1e60 or so) would come
  // back cut, so it is not stored.
  char value[256];
  const int length = std::snprintf(value, sizeof value, "%lf,%lf,%lf,%lf", v[0], v[1], v[2], v[3]);
  if (!std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); }) || length < 0 ||
      length > 254)
    return false;
  const std::string file = FormBoxFileOf(formPath);
  WriteIniString(kSection, "Path", formPath, file);
  WriteIniString(kSection, key, value, file);
  return true;
}

bool ReadFieldBox(const std::string& formPath, double scale, const std::string& key,
                  host::geom::Point3d& first, host::geom::Point3d& second) {
  if (formPath.empty()) return false;
  std::string value;
  ReadIniString(kSection, key, value, "", FormBoxFileOf(formPath));
  if (value.empty()) return false;
  const std::optional<std::array<double, 4>> v = boxNumbers(value);
  if (!v) return false;
  const host::geom::Point3d a{(*v)[0] * scale, (*v)[1] * scale, 0};
  const host::geom::Point3d b{(*v)[2] * scale, (*v)[3] * scale, 0};
  // A box beyond the numbers at this scale is no place for a title.
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return false;
  first = a;
  second = b;
  return true;
}

}  // namespace qv::forms

void StoreFieldBox(CBorderixDlg& window, int code, const host::geom::Point3d& first,
                   const host::geom::Point3d& second) {
  using namespace qv::forms;
  if (const TitleField* field = titleFieldByCode(code)) {
    if (WriteFieldBox(window.CurrentForm(), window.Scale(), field->key, first, second))
      window.SetFieldCheck(code, true);
    else if (!window.CurrentForm().empty() && !(window.Scale() > 0))
      qv::print("\n<*ERROR*> 도면 축척이 0보다 커야 글자 위치를 저장할 수 있습니다.");
    else if (!window.CurrentForm().empty())
      qv::print("\n<*ERROR*> 글자 위치가 너무 멀어 저장할 수 없습니다.");
  }
  window.ShowValues();
}
