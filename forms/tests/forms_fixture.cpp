/*
 * Gives each test its own endpoint folder and a loaded link module, plus helpers that save the
 * current drawing and read its object back. SetUp changes XDG_RUNTIME_DIR for the whole process,
 * and TearDown restores the old value or removes the variable if there was none.
 */
#include "forms/tests/forms_fixture.h"

#include <cstdlib>

#include "host/editor/session.h"
#include "host/os/module_library.h"

namespace formstest {

using qv::forms::ReadQvDwgInfoObject;

void FormsTest::SetUp() {
  // Endpoints of this test only: another test's peers are not found.
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR")) {
    savedRuntimeDir_ = dir;
    hadRuntimeDir_ = true;
  }
  std::filesystem::create_directories(install.root() / "run");
  ::setenv("XDG_RUNTIME_DIR", (install.root() / "run").c_str(), 1);
  std::filesystem::create_directories(work());
  // Comes after the variable is set, because the module opens its endpoint in that folder while
  // loading.
  ASSERT_EQ(host.load("QvProjectArx"), "");
  host.takeOutput();
}

void FormsTest::TearDown() {
  if (hadRuntimeDir_)
    ::setenv("XDG_RUNTIME_DIR", savedRuntimeDir_.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
}

std::string FormsTest::saveAs(const std::string& name) {
  host::editor::Session& s = host.session();
  const std::string path = (work() / (name + ".dwg")).string();
  EXPECT_EQ(s.saveDocument(*s.currentDocument(), path), host::ErrorStatus::eOk);
  return path;
}

DrawingInfoRecord FormsTest::sampleRecord() {
  DrawingInfoRecord r;
  r.projCode = "P-01";
  r.project = "쿼벤트 주택";
  r.building = "본동";
  r.title = "1층 평면도";
  r.designer = "김설계";
  r.inspector = "이검토";
  r.approval = "박승인";
  r.dwgNo = "A-101";
  r.sheetNo = "3";
  r.memo = "첫째 줄\r\n둘째 줄";
  // Zero stands for an unset scale and reads back from the object as 1.
  r.scale = 0;
  return r;
}

DrawingInfoRecord FormsTest::objectRecord(bool* found) {
  DrawingInfoRecord r;
  // A value that no test writes, so a scale left unread shows.
  r.scale = -1;
  const bool has = ReadQvDwgInfoObject(r);
  if (found) *found = has;
  return r;
}

void installModule(const std::filesystem::path& folder, const std::string& module) {
  // An empty result means the build holds no such module.
  const std::filesystem::path file = host::os::findModuleFile(QV_MODULE_BUILD_DIR, module);
  ASSERT_FALSE(file.empty()) << module;
  std::filesystem::copy_file(file, folder / file.filename(),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace formstest
