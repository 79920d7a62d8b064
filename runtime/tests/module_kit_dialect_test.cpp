// Every module speaks the kit's one dialect: host calls through the runtime's names, the frame
// through runCommand with named fields, settings on ModuleState. This reads the source tree and
// names each file and line where an older form came back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct OlderForm {
  const char* what;
  const char* hint;  // a word every match holds: lines without it skip the pattern
  std::regex pattern;
  // Folders (relative to the source root, ending in '/') where the form is the folder's own;
  // "*/tests/" stands for every folder's tests.
  std::vector<std::string> allowedIn;
};

const std::vector<OlderForm>& olderForms() {
  static const std::vector<OlderForm> forms = {
      {"an rx host call (qv::print, qv::command, qv::sysString, qv::sysReal)",
       "rx",
       std::regex(R"(\brx(Print|HostCommand|SysString|SysReal)\s*\()"),
       {"TolmLib/"}},
      {"the older host-calls header (include runtime/host_calls.h)",
       "rxHostCalls",
       std::regex(R"(#include\s*"rxHostCalls\.h")"),
       {"TolmLib/"}},
      {"the command variables kept by hand (a CommandFrame with keepVars)",
       "SaveCommandVars",
       std::regex(R"(\bSaveCommandVars\s*\()"),
       // The old wall tool saves only when a method was not started from the tool itself, and
       // restores every time: a frame of one call cannot say that.
       {"runtime/", "legacy/walltool/"}},
      // The makers keep their given names (CreateWallSettings) as ModuleState's maker; the
      // reader and the dropper beside them are the older form.
      {"a Current/Destroy settings pair beside its maker (qv::ModuleState)",
       "Settings",
       std::regex(R"(\b(Current|Destroy)[A-Z]\w*Settings\s*\()"),
       {}},
      {"a header of the host's commands (host/commands/module_services.h)",
       "host/commands/",
       std::regex(R"(#include\s*"host/commands/(?!module_services\.h"))"),
       {"host/", "apps/", "bench/", "fuzz/", "testing/", "*/tests/"}},
      {"a positional command frame (designated fields: .banner, .guard, ...)",
       "BannerAt",
       std::regex(R"(\{\s*[^.\s{}][^{};]*\bBannerAt::k\w+\s*[,}])"),
       {}},
  };
  return forms;
}

bool matches(const OlderForm& form, const std::string& line) {
  return line.find(form.hint) != std::string::npos && std::regex_search(line, form.pattern);
}

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".cpp" || ext == ".h";
}

// The tree's source files, without build output and this test.
std::vector<fs::path> sourceFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name == "out" || name[0] == '.')) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && isSource(it->path()) && name != "module_kit_dialect_test.cpp")
      files.push_back(it->path());
  }
  return files;
}

bool allowed(const OlderForm& form, const std::string& relative) {
  for (const std::string& folder : form.allowedIn) {
    if (folder == "*/tests/" && relative.find("/tests/") != std::string::npos) return true;
    if (relative.rfind(folder, 0) == 0) return true;
  }
  return false;
}

TEST(ModuleKitDialect, NoOlderFormCameBackIntoAnyModule) {
  const char* source = std::getenv("QV_SOURCE_DIR");
  const fs::path root = source ? source : QV_SOURCE_DIR;
  const std::vector<fs::path> files = sourceFiles(root);
  ASSERT_FALSE(files.empty()) << root;
  std::string found;
  for (const fs::path& file : files) {
    const std::string relative = file.lexically_relative(root).generic_string();
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      for (const OlderForm& form : olderForms())
        if (!allowed(form, relative) && matches(form, line))
          found +=
              relative + ":" + std::to_string(number) + ": " + form.what + "\n    " + line + "\n";
  }
  EXPECT_EQ(found, "");
}

// The patterns find what they are for: a check that matches nothing would pass forever.
TEST(ModuleKitDialect, EachPatternFindsItsOlderFormAndPassesTheKitsOwn) {
  struct Case {
    std::string line;
    bool older;
  };
  const std::vector<Case> cases = {
      {R"(  rxPrint("\n벽체를 그립니다.");)", true},
      {R"(  if (rxHostCommand({"-layer", "s", "C04", ""}) != RTNORM) return;)", true},
      {R"(double scale = rxSysReal("DIMSCALE");)", true},
      {R"(#include "rxHostCalls.h")", true},
      {R"(  SaveCommandVars();)", true},
      {R"(WallSettings* CurrentWallSettings();)", true},
      {R"(  DestroyDoorSettings();)", true},
      {R"(ModuleState<DoorSettings> doorSettings(CreateDoorSettings);)", false},
      {R"(  runCommand({nullptr, BannerAt::kAfterGuard, true, false, false}, body);)", true},
      {R"(  return {banner, BannerAt::kAfterGuard, false, false, true};)", true},
      {R"(  qv::runCommand({"\n>> Text", qv::BannerAt::kAfterGuard}, draw);)", true},
      {R"(  print("\n벽체를 그립니다.");)", false},
      {R"(  if (command({"-layer", "s", "C04", ""}) != host::RTNORM) return;)", false},
      {R"(  rxGetVarInt("OSMODE", &mode);)", false},
      {R"(  runCommand({.banner = "\n>> Area", .keepVars = false}, body);)", false},
      {R"(  runCommand({.bannerAt = BannerAt::kFirst, .undoStep = true}, body);)", false},
      {R"(Settings& s = settings.get();)", false},
      {R"(#include "host/commands/entity_area.h")", true},
      {R"(#include "host/commands/module_services.h")", false},
  };
  for (const Case& c : cases) {
    bool matched = false;
    for (const OlderForm& form : olderForms())
      matched = matched || matches(form, c.line);
    EXPECT_EQ(matched, c.older) << c.line;
  }
}

}  // namespace
