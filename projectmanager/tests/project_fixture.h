// A project manager of its own for each test: a temporary folder with its registry store and
// message folder, a scripted presenter, drawings made on demand, and the program started.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "host/ui/scripted_presenter.h"
#include "host/ui/tests/presenter_guard.h"
#include "projectmanager/project_app.h"
#include "projectmanager/project_ids.h"
#include "runtime/registry_settings.h"

namespace qv::pm::testing {

namespace fs = std::filesystem;

inline void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out += char((v >> (8 * i)) & 0xFF);
}

// A DWG header of `version` whose image list holds one bitmap of 4 x 2 pixels.
inline std::string dwgWithPreview(const std::string& version) {
  const std::string dib = host::render::encodeDib(host::render::Image(4, 2, {255, 0, 0}));
  std::string file = version;
  file.resize(13, '\0');
  put32(file, 32);
  file.resize(32, '\0');
  file += std::string("\x1F\x25\x6D\x07\xD4\x36\x28\x28\x9D\x57\xCA\x3F\x9D\x44\x10\x2B", 16);
  put32(file, 0);
  file += char(1);
  file += char(2);
  put32(file, std::uint32_t(file.size() + 8));
  put32(file, std::uint32_t(dib.size()));
  return file + dib;
}

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv_project_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "registry");
    fs::create_directories(dir_ / "windows");
    // Socket addresses are short: the message folder gets a short name of its own.
    static int runs = 0;
    run_ = fs::temp_directory_path() /
           ("qvpm" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    fs::remove_all(run_);
    fs::create_directories(run_);
    ::chmod(run_.c_str(), 0700);
    save("QV_REGISTRY", dir_ / "registry");
    save("QV_WINDOWS_DIR", dir_ / "windows");
    save("XDG_RUNTIME_DIR", run_);
    applicationProfile().SetBaseKey(host::os::Hive::kCurrentUser, kProfileKey);
    const fs::path bitmaps = fs::path(QV_SOURCE_DIR) / "projectmanager" / "bitmaps";
    for (int id : {128, 154, 155})
      host::editor::resources().addBitmap("QvProject", id, bitmaps / (std::to_string(id) + ".bmp"));
    // The program's own pictures are current, as its start makes them.
    pictures_ = host::editor::resources().pushModule("QvProject");
  }
  void TearDown() override {
    app_.reset();
    host::editor::resources().popModule(pictures_);
    host::editor::resources().removeModule("QvProject");
    for (auto& [name, value] : saved_)
      if (value.empty())
        ::unsetenv(name.c_str());
      else
        ::setenv(name.c_str(), value.c_str(), 1);
    fs::remove_all(dir_);
    fs::remove_all(run_);
  }

  void save(const std::string& name, const fs::path& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? old : "");
    ::setenv(name.c_str(), value.c_str(), 1);
  }

  void start(const std::vector<std::string>& args = {}) {
    app_ = std::make_unique<CProjectApp>();
    std::string error;
    ASSERT_TRUE(app_->InitInstance(args, error)) << error;
  }

  fs::path dir() const { return dir_; }
  CMainFrame& frame() { return *app_->mainFrame(); }
  CSuperGridView& view() { return frame().View(); }
  CGfxListControl& list() { return view().List(); }
  host::ui::ReportList& rows() { return *list().Window(); }

  void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A drawing file and its information file with a class and a title.
  void drawing(const fs::path& folder, const std::string& file, const std::string& classText = {},
               const std::string& title = {}, std::size_t size = 10) {
    writeFile(folder / file, std::string(size, 'x'));
    if (classText.empty() && title.empty()) return;
    DrawingInfoRecord r;
    r.folder = folder.string();
    r.fileTitle = fs::path(file).stem().string();
    r.classText = classText;
    r.title = title;
    ASSERT_TRUE(WriteDwgInfoFile(r).ok());
  }

  // The drawing information file of a drawing as it is now.
  static DrawingInfoRecord stored(const fs::path& folder, const std::string& title) {
    DrawingInfoRecord r;
    r.folder = folder.string();
    r.fileTitle = title;
    ReadDwgInfoFile(r);
    return r;
  }

  void openFolder(const fs::path& folder) {
    frame().sendMessage(kMsgTabChanged, DrawingStore::kWorkFolder, 0);
    std::string path = folder.string();
    frame().sendMessage(kMsgFolderChosen, reinterpret_cast<std::uintptr_t>(&path), 0);
  }
  int columnOf(int id) {
    for (int c = 0; c < rows().columnCount(); ++c)
      if (rows().columnData(c) == id) return c;
    return -1;
  }
  std::string cell(int row, int id) { return list().GetCellText(row, columnOf(id)); }
  // An in-place edit as a person makes it: open, type, Enter.
  void edit(int row, int id, const std::string& text) {
    ASSERT_NE(list().EditCell(row, columnOf(id)), nullptr) << "column " << id;
    list().EditorType(text);
    list().EditorKey(qv::kKeyReturn);
  }

  host::ui::ScriptedPresenter presenter_;
  host::ui::PresenterGuard guard_{presenter_};
  std::unique_ptr<CProjectApp> app_;

 private:
  fs::path dir_, run_;
  std::vector<std::pair<std::string, std::string>> saved_;
  std::size_t pictures_ = 0;
};

}  // namespace qv::pm::testing
