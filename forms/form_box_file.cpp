#include "forms/form_box_file.h"

#include <cmath>
#include <cstdio>

#include "forms/borderix_dialog.h"
#include "forms/title_field.h"
#include "host/os/paths.h"
#include "runtime/host_calls.h"
#include "runtime/profile_settings.h"

namespace qv::forms {
namespace {

constexpr const char* kSection = "FORM";

}  // namespace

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
  char value[256];
  std::snprintf(value, sizeof value, "%lf,%lf,%lf,%lf", first.x / scale, first.y / scale,
                second.x / scale, second.y / scale);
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
  double v[4];
  if (std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4) return false;
  for (double x : v)
    if (!std::isfinite(x)) return false;
  first = {v[0] * scale, v[1] * scale, 0};
  second = {v[2] * scale, v[3] * scale, 0};
  return true;
}

}  // namespace qv::forms

void StoreFieldBox(CBorderixDlg& window, int code, const host::geom::Point3d& first,
                   const host::geom::Point3d& second) {
  using namespace qv::forms;
  if (const TitleField* field = titleFieldByCode(code)) {
    if (WriteFieldBox(window.CurrentForm(), window.Scale(), field->key, first, second))
      window.SetFieldCheck(code, true);
    else if (!window.CurrentForm().empty())
      qv::print("\n<*ERROR*> 도면 축척이 0보다 커야 글자 위치를 저장할 수 있습니다.");
  }
  window.ShowValues();
}
