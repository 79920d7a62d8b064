#include "forms/form_box_file.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "forms/borderix_dialog.h"
#include "forms/title_field.h"
#include "host/base/ascii_case.h"
#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/ini_file.h"
#include "host/os/paths.h"
#include "runtime/host_calls.h"
#include "runtime/profile_settings.h"
#include "runtime/write_failure.h"

namespace qv::forms {
namespace {

constexpr const char* kFormSection = "FORM";
// A box farther from the form's origin than this, in form units, is no place on a drawing.
constexpr double kFarthestBox = kIniAboveZero.max;

// The four numbers of a stored box, all finite and within kFarthestBox; nothing for any other
// value.
std::optional<std::array<double, 4>> boxNumbers(const std::string& value) {
  std::array<double, 4> v{};
  if (std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4)
    return std::nullopt;
  for (double x : v)
    if (!std::isfinite(x) || std::abs(x) > kFarthestBox) return std::nullopt;
  return v;
}

std::string trimmed(const std::string& text) {
  const std::size_t b = text.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(" \t\r") - b + 1);
}

// One pair of matching quotes taken off, as the settings reads take them.
std::string unquoted(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A box file read once: the title fields' boxes and "Path" of its first [FORM] section by
// upper-case key (the first line of a key), and what makes it unusable.
struct BoxFile {
  std::map<std::string, std::string> values;
  std::vector<std::string> problems;
};

BoxFile parseBoxFile(const std::string& file, const std::string& bytes) {
  BoxFile box;
  std::string text;
  host::os::textFileToUtf8(bytes, text);  // code page 949, or UTF-8 with or without its mark
  if (trimmed(text).empty()) {
    box.problems.push_back(file + ": 빈 파일이어서 글자 위치가 하나도 없습니다.");
    return box;
  }
  bool inForm = false, formSeen = false, firstForm = false;
  std::size_t number = 0, start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = trimmed(text.substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      inForm = close != std::string::npos &&
               host::sameIgnoringAsciiCase(trimmed(line.substr(1, close - 1)), kFormSection);
      firstForm = inForm && !formSeen;
      formSeen = formSeen || inForm;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      box.problems.push_back(file + ": " + std::to_string(number) +
                             "번째 줄은 \"이름=값\"이 아니어서 쓸 수 없습니다.");
      continue;
    }
    const std::string key = trimmed(line.substr(0, equals));
    const bool titleKey = titleFieldByKey(key) != nullptr;
    if (!titleKey && !host::sameIgnoringAsciiCase(key, "Path")) continue;
    const std::string value = unquoted(trimmed(line.substr(equals + 1)));
    if (firstForm) box.values.try_emplace(host::upperAscii(key), value);
    if (inForm && titleKey && !value.empty() && !boxNumbers(value))
      box.problems.push_back(file + ": " + std::to_string(number) + "번째 줄 " + key +
                             "의 위치 \"" + value + "\"은(는) 유한한 수 네 개가 아니거나 " +
                             formatIniNumber(kFarthestBox) + "보다 멀어서 쓸 수 없습니다.");
  }
  if (!formSeen) box.problems.push_back(file + ": [FORM] 구역이 없어 글자 위치가 하나도 없습니다.");
  return box;
}

// When a file was last changed, as its status tells.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  std::int64_t changed = 0;  // ns of the later of the last write and the last status change
  bool operator==(const FileStamp&) const = default;
};

std::int64_t nanoseconds(const timespec& t) {
  return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The box file as it is now, parsed again only when it changed: a command's keys read one
// parse of a long file. A file whose stamp is the one seen and which was changed well before
// it was last read is taken as read; one changed since, within the clock's step, is compared
// byte for byte.
const BoxFile& boxFile(const std::string& file) {
  static std::string cachedFile, cachedBytes;
  static FileStamp cachedStamp;
  static std::int64_t confirmedAt = 0;  // when the bytes were last read, ns
  static BoxFile cached;
  static const BoxFile none;
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return none;
  const FileStamp stamp{info.st_dev, info.st_ino, info.st_size,
                        std::max(nanoseconds(info.st_mtim), nanoseconds(info.st_ctim))};
  constexpr std::int64_t kClockStep = 1000000000;
  if (file == cachedFile && stamp == cachedStamp && confirmedAt - stamp.changed > kClockStep)
    return cached;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::string bytes;
  if (host::os::readWholeFile(file, bytes) != host::ErrorStatus::eOk) return none;
  if (file != cachedFile || bytes != cachedBytes) {
    cached = parseBoxFile(file, bytes);
    cachedFile = file;
    cachedBytes = std::move(bytes);
  }
  cachedStamp = stamp;
  confirmedAt = nanoseconds(now);
  return cached;
}

// Sets the values in the box file, written back in its own coding (code page 949 when new);
// false, the file as it was and the failure said with the file and why, when it cannot be.
bool storeValues(const std::string& file,
                 const std::vector<std::pair<std::string, std::string>>& values) {
  std::string bytes;
  if (host::os::readWholeFile(file, bytes) == host::ErrorStatus::eFileAccessErr)
    return qv::WriteResult::refused(file, "읽을 수 없는 파일이어서 저장하지 않았습니다").report();
  host::os::IniFile ini = host::os::IniFile::parse(bytes);
  for (const auto& [key, value] : values)
    if (const host::ErrorStatus es = ini.setValue(kFormSection, key, value);
        es != host::ErrorStatus::eOk)
      return qv::WriteResult::failed(file, es).report();
  return qv::WriteResult::of(file, ini.save(file)).report();
}

// The value stored for a box picked at `scale`: both corners divided by it; none when it would
// not read back as this box.
std::optional<std::string> boxValue(double scale, const host::geom::Point3d& first,
                                    const host::geom::Point3d& second) {
  const std::array<double, 4> v{first.x / scale, first.y / scale, second.x / scale,
                                second.y / scale};
  char value[256];
  const int length = std::snprintf(value, sizeof value, "%lf,%lf,%lf,%lf", v[0], v[1], v[2], v[3]);
  if (length < 0 || length > 254 || !boxNumbers(value)) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::vector<std::string> formBoxFileProblems(const std::string& formPath) {
  if (formPath.empty()) return {};
  return boxFile(formBoxFileOf(formPath)).problems;
}

void reportFormBoxFile(const std::string& formPath) {
  for (const std::string& problem : formBoxFileProblems(formPath))
    qv::print("\n" + problem);
}

std::string formBoxFileOf(const std::string& formPath) {
  // The picker gives names in its own case ("A2form.dxf" for A2FORM.DXF): the box file beside
  // the form is the same file whatever the case it is named in.
  return host::os::resolveCaseInsensitive(
             host::os::joinPath(host::os::toHostPath(host::os::folderOf(formPath)),
                                host::os::fileTitle(formPath) + ".cdf"))
      .string();
}

std::string storedFieldBox(const std::string& formPath, const std::string& key) {
  if (formPath.empty()) return {};
  const BoxFile& box = boxFile(formBoxFileOf(formPath));
  const auto it = box.values.find(host::upperAscii(key));
  return it == box.values.end() ? std::string() : it->second;
}

bool clearFieldBox(const std::string& formPath, const std::string& key) {
  return !formPath.empty() && storeValues(formBoxFileOf(formPath), {{key, ""}});
}

bool WriteFieldBox(const std::string& formPath, double scale, const std::string& key,
                   const host::geom::Point3d& first, const host::geom::Point3d& second) {
  // A scale of 0 would store infinities that no later read can use.
  if (formPath.empty() || !(scale > 0)) return false;
  // Stored only when it reads back as this box.
  const std::optional<std::string> value = boxValue(scale, first, second);
  if (!value) return false;
  return storeValues(formBoxFileOf(formPath), {{"Path", formPath}, {key, *value}});
}

bool ReadFieldBox(const std::string& formPath, double scale, const std::string& key,
                  host::geom::Point3d& first, host::geom::Point3d& second) {
  const std::string value = storedFieldBox(formPath, key);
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

void StoreFieldBox(CBorderixDlg& window, int code, const host::geom::Point3d& first,
                   const host::geom::Point3d& second) {
  if (const TitleField* field = titleFieldByCode(code)) {
    if (WriteFieldBox(window.currentForm(), window.Scale(), field->key, first, second))
      window.setFieldCheck(code, true);
    else if (!window.currentForm().empty() && !(window.Scale() > 0))
      qv::print("\n<*ERROR*> 도면 축척이 0보다 커야 글자 위치를 저장할 수 있습니다.");
    else if (!window.currentForm().empty() && !boxValue(window.Scale(), first, second))
      qv::print("\n<*ERROR*> 글자 위치가 너무 멀어 저장할 수 없습니다.");
    // Else the box file could not be written: said with the file and why.
  }
  window.showValues();
}

}  // namespace qv::forms
