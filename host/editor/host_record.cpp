#include "host/editor/host_record.h"

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"
#include "host/editor/document.h"
#include "host/editor/file_search.h"
#include "host/os/registry.h"

namespace host::editor {

namespace {

using os::Hive;
using os::Registry;

constexpr const char* kReleases[] = {"R14.0", "R15.0"};

// The names programs test a product name with: an R14 host's holds "R14", a later one's the
// product's name.
std::string productName(std::string_view release) {
  return release == "R14.0" ? "AutoCAD R14.0 (qvhost)" : "AutoCAD 2000 (qvhost)";
}

std::string text(const Registry& registry, const std::string& key, std::string_view name) {
  std::optional<os::RegValue> value = registry.query(key, name);
  if (!value) return {};
  std::string out = value->bytes;
  if (std::size_t zero = out.find('\0'); zero != std::string::npos) out.resize(zero);
  return out;
}

std::string generalKey(std::string_view release, std::string_view profile) {
  return hostProductKey(release) + "\\Profiles\\" + std::string(profile) + "\\General";
}

std::string recentKey(std::string_view release) {
  return hostProductKey(release) + "\\Recent File List";
}

// Copies key `from` with its values and subkeys to `to`.
ErrorStatus copyKey(Registry& registry, const std::string& from, const std::string& to) {
  if (ErrorStatus es = registry.createKey(to); es != ErrorStatus::eOk) return es;
  for (const os::RegValueEntry& entry : registry.enumValues(from))
    if (ErrorStatus es = registry.setValue(to, entry.name, entry.value.type, entry.value.bytes);
        es != ErrorStatus::eOk)
      return es;
  for (const std::string& sub : registry.enumKeys(from))
    if (ErrorStatus es = copyKey(registry, from + "\\" + sub, to + "\\" + sub);
        es != ErrorStatus::eOk)
      return es;
  return ErrorStatus::eOk;
}

// Runs `write` for each release, stopping at the first failure.
template <class Write>
ErrorStatus forEachRelease(Write write) {
  for (const char* release : kReleases)
    if (ErrorStatus es = write(std::string_view(release)); es != ErrorStatus::eOk) return es;
  return ErrorStatus::eOk;
}

}  // namespace

std::string hostProductKey(std::string_view release) {
  return std::string(kHostProductRoot) + "\\" + std::string(release) + "\\" + kHostProductKeyName;
}

ErrorStatus writeHostRecord(const HostRecord& record) {
  Registry machine = Registry::open(Hive::kLocalMachine);
  Registry user = Registry::open(Hive::kCurrentUser);
  std::string profile = record.profile.empty() ? kDefaultProfile : record.profile;
  return forEachRelease([&](std::string_view release) {
    const std::string key = hostProductKey(release);
    const std::string releaseKey = std::string(kHostProductRoot) + "\\" + std::string(release);
    for (ErrorStatus es :
         {machine.setString(releaseKey, "CurVer", kHostProductKeyName),
          machine.setString(key, "ProductName", productName(release)),
          machine.setString(key, "AcadLocation", record.location),
          user.setString(key + "\\Profiles", "", profile),
          user.setString(generalKey(release, profile), "ACAD", record.supportPath)})
      if (es != ErrorStatus::eOk) return es;
    if (!record.templatePath.empty())
      if (ErrorStatus es =
              user.setString(generalKey(release, profile), "TemplatePath", record.templatePath);
          es != ErrorStatus::eOk)
        return es;
    if (!record.menuFile.empty())
      if (ErrorStatus es =
              user.setString(generalKey(release, profile), "MenuFile", record.menuFile);
          es != ErrorStatus::eOk)
        return es;
    if (!record.lastTemplate.empty())
      return user.setString(key + "\\FixedProfile\\General", "LastTemplate", record.lastTemplate);
    return ErrorStatus::eOk;
  });
}

std::optional<HostRecord> readHostRecord() {
  const std::string key = hostProductKey(kHostRelease);
  Registry machine = Registry::open(Hive::kLocalMachine);
  Registry user = Registry::open(Hive::kCurrentUser);
  if (!machine.keyExists(key) && !user.keyExists(key)) return std::nullopt;
  HostRecord record;
  record.location = text(machine, key, "AcadLocation");
  record.profile = text(user, key + "\\Profiles", "");
  if (record.profile.empty()) record.profile = kDefaultProfile;
  record.supportPath = text(user, generalKey(kHostRelease, record.profile), "ACAD");
  record.menuFile = text(user, generalKey(kHostRelease, record.profile), "MenuFile");
  return record;
}

ErrorStatus setCurrentProfile(std::string_view profile, std::string* why) {
  if (profile.empty() || profile.find('\\') != std::string_view::npos) {
    if (why) *why = "\"" + std::string(profile) + "\" is no profile name";
    return ErrorStatus::eInvalidInput;
  }
  Registry user = Registry::open(Hive::kCurrentUser);
  const ErrorStatus status = forEachRelease([&](std::string_view release) {
    const std::string profiles = hostProductKey(release) + "\\Profiles";
    const std::string wanted = profiles + "\\" + std::string(profile);
    std::string current = text(user, profiles, "");
    if (current.empty()) current = kDefaultProfile;
    const std::string from = profiles + "\\" + current;
    if (!user.keyExists(wanted) && user.keyExists(from))
      if (ErrorStatus es = copyKey(user, from, wanted); es != ErrorStatus::eOk) return es;
    ErrorStatus es = user.setString(profiles, "", profile);
    return es == ErrorStatus::eOk ? user.createKey(generalKey(release, profile)) : es;
  });
  if (status != ErrorStatus::eOk && why) {
    const std::vector<std::string>& warnings = user.warnings();
    *why = warnings.empty() ? user.file().string() + ": " + statusText(status) : warnings.front();
  }
  return status;
}

std::vector<std::string> recentDrawings() {
  Registry user = Registry::open(Hive::kCurrentUser);
  const std::string key = recentKey(kHostRelease);
  std::vector<std::string> out;
  for (std::size_t i = 1; i <= kRecentDrawingsKept; ++i) {
    std::string path = text(user, key, "File" + std::to_string(i));
    if (!path.empty()) out.push_back(std::move(path));
  }
  return out;
}

ErrorStatus addRecentDrawing(std::string_view drawing) {
  if (drawing.empty()) return ErrorStatus::eInvalidInput;
  std::vector<std::string> list{std::string(drawing)};
  for (std::string& path : recentDrawings())
    if (!sameIgnoringAsciiCase(path, drawing) && list.size() < kRecentDrawingsKept)
      list.push_back(std::move(path));
  Registry user = Registry::open(Hive::kCurrentUser);
  return forEachRelease([&](std::string_view release) {
    const std::string key = recentKey(release);
    for (std::size_t i = 0; i < list.size(); ++i)
      if (ErrorStatus es = user.setString(key, "File" + std::to_string(i + 1), list[i]);
          es != ErrorStatus::eOk)
        return es;
    return ErrorStatus::eOk;
  });
}

void RecentDrawingRecorder::documentCreated(Document& doc) {
  if (doc.path().empty()) return;
  // The file there is: a ".dwg" name is kept as the ".dxf" beside it.
  const std::filesystem::path file = findDrawingFile(doc.path().string());
  addRecentDrawing(file.empty() ? doc.path().string() : file.string());
}

}  // namespace host::editor
