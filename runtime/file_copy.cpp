/*
 * Copies one file over another in two ways, staged and then committed or through the host's own
 * file copy, and turns either outcome into a WriteResult.
 */
#include "runtime/file_copy.h"

#include "host/os/atomic_file.h"
#include "host/os/tree_copy.h"

namespace qv {

WriteResult copyFileOver(const std::filesystem::path& source, const std::filesystem::path& target) {
  host::os::StagedCopy copy;
  host::ErrorStatus status = copy.stage(source, target);
  // The commit runs just after a successful stage, so a failed stage is the status reported.
  if (status == host::ErrorStatus::eOk) status = copy.commit();
  return WriteResult::of(target, status);
}

WriteResult copyFileReplacing(const std::filesystem::path& source,
                              const std::filesystem::path& target) {
  const host::os::CopyReport report = host::os::copyFile(source, target);
  if (report.status == host::ErrorStatus::eOk) return {};
  // A listed failure names the very file and its reason; the general refusal serves when none is
  // listed.
  if (!report.failures.empty())
    return WriteResult::failed(report.failures.front().target, report.failures.front().why);
  return WriteResult::refused(target, "복사할 파일이 없습니다");
}

}  // namespace qv
