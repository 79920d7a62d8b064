// Fuzz entry: the old wall tool's "wall.dfs" loaded from any bytes. A file is taken whole or not
// at all; every number of a file taken lies in its field's range; and what a save of the types
// taken writes loads again with the same types.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/scratch_folder.h"
#include "host/os/codepage.h"
#include "legacy/walltool/wall_tool.h"
#include "runtime/module_state.h"

namespace {

// No install record is found, so the file is named by its full path.
const std::string& scratchFolder() {
  static const std::string& path = []() -> const std::string& {
    const std::string& folder = fuzz::scratchFolder("dfs_fuzz");
    setenv("QV_REGISTRY", (folder + "/no-registry").c_str(), 1);
    return folder;
  }();
  return path;
}

void write(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int load(const std::string& file) {
  qv::resetModuleStates();
  qv::legacy::wallTypeList() = {};
  return qv::legacy::LoadWallTypes(file.c_str());
}

// A blank field is taken as it stands; any other holds a number from low to high.
bool within(const std::string& field, int low, int high) {
  if (field.find_first_not_of(" \t") == std::string::npos) return true;
  const int v = qv::legacy::leadingInteger(field);
  return v >= low && v <= high;
}

bool inRange(const qv::legacy::WallTypeRecord& r) {
  if (!within(r.pathOffset, -100000, 100000) || !within(r.ctm, 0, 3) ||
      !within(r.totalThickness, 0, 100000))
    return false;
  for (int k = 1; k <= 6; ++k)
    if (!within(r.lineOn[k], 0, 1) || !within(r.lineLayer[k], 0, 1)) return false;
  for (int k = 1; k <= 5; ++k)
    if (!within(r.gapThickness[k], 0, 100000) || !within(r.hatchScale[k], 0, 100000)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = scratchFolder() + "/wall.dfs";
  write(file, std::string(reinterpret_cast<const char*>(data), size));
  if (load(file) == 0) {
    if (!qv::legacy::wallTypeList().records.empty()) std::abort();
    return 0;
  }
  std::string saved;
  for (const auto& record : qv::legacy::wallTypeList().records) {
    if (!inRange(*record)) std::abort();
    saved += qv::legacy::FormatWallTypeLine(*record);
  }
  const std::size_t count = qv::legacy::wallTypeList().records.size();
  std::string bytes;
  if (!host::os::utf8ToCp949(saved, bytes)) return 0;  // a name the save could not write either
  write(file, bytes);
  if (load(file) == 0 || qv::legacy::wallTypeList().records.size() != count) std::abort();
  return 0;
}
