#include "runtime/drawing_info.h"

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "host/os/atomic_file.h"
#include "host/os/codepage.h"
#include "host/os/ini_file.h"
#include "host/os/paths.h"
#include "runtime/cp949_cut.h"
#include "runtime/shared_text_file.h"

namespace {

constexpr const char* kInfoSection = "도면정보";
constexpr const char* kMemoSection = "메모";
constexpr std::size_t kShownBytes = 254;

std::string realText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The record's texts by key, in the file's order after Version.
std::vector<std::pair<const char*, std::string DrawingInfoRecord::*>> textKeys() {
  return {{"ProjCode", &DrawingInfoRecord::projCode}, {"Project", &DrawingInfoRecord::project},
          {"Building", &DrawingInfoRecord::building}, {"Title", &DrawingInfoRecord::title},
          {"Designer", &DrawingInfoRecord::designer}, {"Inspector", &DrawingInfoRecord::inspector},
          {"Approval", &DrawingInfoRecord::approval}, {"DwgNo", &DrawingInfoRecord::dwgNo},
          {"SheetNo", &DrawingInfoRecord::sheetNo}};
}

std::vector<std::string> memoLines(const std::string& memo) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = memo.find("\r\n", start);
    lines.push_back(memo.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  if (memo.empty()) lines.clear();
  return lines;
}

}  // namespace

namespace qv {

std::string dwgInfoPath(const DrawingInfoRecord& record) {
  return host::os::joinPath(host::os::toHostPath(record.folder), record.fileTitle + ".dwi");
}

std::string shownDwgInfoText(const std::string& value) {
  return cutToCp949Bytes(value, kShownBytes);
}

WriteResult keepDwgInfoFileAs(const DrawingInfoRecord& record, const std::string& keptTitle,
                              bool leaveItToo, std::string& kept) {
  kept.clear();
  const std::filesystem::path file = host::os::findCaseInsensitive(dwgInfoPath(record));
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
  const std::filesystem::path target =
      host::os::resolveCaseInsensitive(file.parent_path() / (keptTitle + ".dwi"));
  host::ErrorStatus es = host::ErrorStatus::eOk;
  if (leaveItToo) {
    host::os::StagedCopy copy;
    es = copy.stage(file, target);
    if (es == host::ErrorStatus::eOk) es = copy.commit();
  } else if (host::os::replaceFile(target, file) != host::ErrorStatus::eOk) {
    es = host::os::noteWriteFailure(errno);
  }
  if (es != host::ErrorStatus::eOk) return WriteResult::failed(target, es);
  kept = target.string();
  return {};
}

}  // namespace qv

void ReadDwgInfoFile(DrawingInfoRecord& record, std::vector<std::string>* badLines) {
  const std::filesystem::path file = host::os::resolveCaseInsensitive(qv::dwgInfoPath(record));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    record.version = 1.0;
    for (auto& [key, member] : textKeys())
      (record.*member).clear();
    record.scale = 0.0;
    record.classText.clear();
    record.memo.clear();
    return;
  }
  // Read once: a folder of thousands of drawings reads one file each.
  host::os::IniFile ini;
  ini.load(file);
  if (badLines) badLines->insert(badLines->end(), ini.badLines().begin(), ini.badLines().end());
  auto value = [&](const char* key) { return ini.value(kInfoSection, key).value_or(""); };
  record.version = std::atof(value("Version").c_str());
  for (auto& [key, member] : textKeys())
    record.*member = value(key);
  const std::string scale = value("Scale");
  record.scale = scale.empty() ? 0.0 : std::atof(scale.c_str());
  record.classText = value("Class");

  record.memo.clear();
  const std::vector<std::string> lines =
      ini.sectionText(kMemoSection).value_or(std::vector<std::string>{});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) record.memo += "\r\n";
    record.memo += lines[i];
  }
}

qv::WriteResult WriteDwgInfoFile(const DrawingInfoRecord& record) {
  const std::filesystem::path file = host::os::resolveCaseInsensitive(qv::dwgInfoPath(record));
  host::os::IniFile ini;
  if (ini.load(file) == host::ErrorStatus::eFileAccessErr)
    return qv::WriteResult::refused(file, "읽을 수 없는 파일이어서 저장하지 않았습니다");
  bool ok = ini.setValue(kInfoSection, "Version", realText(1.0)) == host::ErrorStatus::eOk;
  for (auto& [key, member] : textKeys())
    ok = ok && ini.setValue(kInfoSection, key, record.*member) == host::ErrorStatus::eOk;
  ok = ok && ini.setValue(kInfoSection, "Scale", realText(record.scale)) == host::ErrorStatus::eOk;
  ok = ok && ini.setValue(kInfoSection, "Class", record.classText) == host::ErrorStatus::eOk;
  ok = ok && ini.replaceSection(kMemoSection, memoLines(record.memo)) == host::ErrorStatus::eOk;
  if (!ok) {
    // A UTF-8 file holds every character: there only a line break is refused.
    std::vector<char32_t> characters;
    std::string bytes;
    if (!ini.isUtf8()) {
      for (auto& [key, member] : textKeys())
        host::os::utf8ToCp949(record.*member, bytes, &characters);
      host::os::utf8ToCp949(record.classText, bytes, &characters);
      host::os::utf8ToCp949(record.memo, bytes, &characters);
    }
    return qv::WriteResult::refused(file, characters.empty()
                                              ? "줄바꿈이 든 값은 저장할 수 없습니다"
                                              : qv::unsavableCharactersReason(characters));
  }
  return qv::WriteResult::of(file, ini.save(file));
}
