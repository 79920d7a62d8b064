#include "testing/temp_install.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/os/registry.h"

namespace qvtest {

namespace fs = std::filesystem;

namespace {

fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "qvinstall-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TempInstall::TempInstall(bool withRecord) : root_(makeTempFolder()) {
  fs::copy(fs::path(QV_SOURCE_DIR) / "data", root_, fs::copy_options::recursive);
  if (const char* saved = std::getenv("QV_REGISTRY")) {
    hadRegistry_ = true;
    savedRegistry_ = saved;
  }
  ::setenv("QV_REGISTRY", registryFolder().c_str(), 1);
  if (!withRecord) return;
  auto hklm = host::os::Registry::open(host::os::Hive::kLocalMachine, registryFolder());
  const char* key = "SOFTWARE\\VELNOX\\Quarvent";
  hklm.setString(key, "Location", root_.string());
  hklm.setString(key, "ProductName", "QUARVENT");
  hklm.setString(key, "Patch", "0");
}

TempInstall::~TempInstall() {
  if (hadRegistry_)
    ::setenv("QV_REGISTRY", savedRegistry_.c_str(), 1);
  else
    ::unsetenv("QV_REGISTRY");
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TempInstall::writeFile(const fs::path& relative, const std::string& text) const {
  fs::path file = root_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string TempInstall::readFile(const fs::path& relative) const {
  return readBytes(root_ / relative);
}

}  // namespace qvtest
