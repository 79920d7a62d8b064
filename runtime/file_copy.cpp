#include "runtime/file_copy.h"

#include "host/os/atomic_file.h"

namespace qv {

WriteResult copyFileOver(const std::filesystem::path& source, const std::filesystem::path& target) {
  host::os::StagedCopy copy;
  host::ErrorStatus status = copy.stage(source, target);
  if (status == host::ErrorStatus::eOk) status = copy.commit();
  return WriteResult::of(target, status);
}

}  // namespace qv
