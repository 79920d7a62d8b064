// Every module speaks the kit's one dialect: host calls through the runtime's names, the frame
// through runCommand with named fields, settings on ModuleState and read through a key table,
// code in the module's namespace. This reads the source tree and names each file and line where
// an older form came back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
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
      {"a frame assigned field by field (one initialiser with designated fields)",
       "CommandFrame",
       std::regex(R"(\bCommandFrame\s+\w+\s*(;|\{\s*\}))"),
       {"*/tests/"}},
      {"a system variable set by an older name (qv::setSysInt, setSysReal, setSysString)",
       "Set",
       std::regex(R"(\b(SetSysVar(Int|Real|String)|SetCmdEcho|SetOsMode|SetPickBox|SetBlipMode|)"
                  R"(rxSetVar(Int|Real|String|Point2d|Point3d)?)\s*\()"),
       {"runtime/", "TolmLib/", "*/tests/"}},
      {"a settings key read by hand (a section is read through its qv::iniTable)",
       "ReadIni",
       std::regex(R"(\bReadIni(Int|Double)\s*\()"),
       {"runtime/", "*/tests/"}},
      {"an Info folder file joined by hand (qv::infoDataFilePath finds it whatever its case)",
       "\"Info\"",
       std::regex(R"([\w)\]]\s*/\s*"Info"|joinPath\([^)]*"Info"\s*\))"),
       {"testing/", "*/tests/"}},
      {"a terminal chosen by hand (launch::chooseOwnTerminal makes the one choice)",
       "findProgram",
       std::regex(R"re(\bfindProgram\(\s*"(tmux|x-terminal-emulator)"\s*\))re"),
       {"launcher/common/own_terminal.cpp", "*/tests/"}},
      // The host knows nothing of the product: the module that owns a product's LISP function
      // registers it.
      {"a product's LISP function in the host (registered by the module that owns it)",
       "QUAR",
       std::regex(R"("C:QUAR\w*")"),
       {"apps/",           "area/",     "bench/",     "core/",     "detail/",   "dimensions/",
        "forms/",          "fuzz/",     "install/",   "launcher/", "layers/",   "legacy/",
        "library/",        "lighting/", "main/",      "modify/",   "openings/", "plan/",
        "projectmanager/", "runtime/",  "structure/", "symbols/",  "testing/",  "text/",
        "TolmLib/",        "walls/",    "*/tests/"}},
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

// The folders of the modules; their entry files (NAME_entry.cpp, NAME_exports.cpp) hold the
// exported handler tables, which the host finds by their global names.
const std::vector<std::string>& moduleFolders() {
  static const std::vector<std::string> folders = {
      "area/",   "core/",      "detail/",   "dimensions/", "forms/",  "layers/",
      "legacy/", "library/",   "lighting/", "main/",       "modify/", "openings/",
      "plan/",   "structure/", "symbols/",  "text/",       "walls/"};
  return folders;
}

// The C interfaces one module exports to another (a call looked up by its name, with the
// record and the sizes it passes): their declarations stay global, as a C call's are.
const std::vector<std::string>& cInterfaceHeaders() {
  static const std::vector<std::string> headers = {
      "area/area_commands.h", "detail/Elvion/elevator_info.h", "layers/Pickern/pickern.h",
      "library/one_key.h", "main/Qv90Main/ddstart_dialog_call.h"};
  return headers;
}

bool isModuleFile(const std::string& relative) {
  if (relative.find("/tests/") != std::string::npos) return false;
  for (const std::string& header : cInterfaceHeaders())
    if (relative == header) return false;
  const std::string name = fs::path(relative).filename().string();
  if (name.ends_with("_entry.cpp") || name.ends_with("_exports.cpp")) return false;
  for (const std::string& folder : moduleFolders())
    if (relative.rfind(folder, 0) == 0) return true;
  return false;
}

// The text with comments, string and character literals and preprocessor lines blanked (line
// breaks kept), so that braces and words are counted only where the compiler sees them.
std::string codeOnly(const std::string& text) {
  std::string out = text;
  size_t i = 0;
  bool lineStart = true;
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < text.size()) {
    const char c = text[i];
    if (lineStart && c == '#') {
      size_t end = i;
      while (end < text.size() && (text[end] != '\n' || (end > 0 && text[end - 1] == '\\')))
        ++end;
      blank(i, end);
      i = end;
      continue;
    }
    if (c == '\n') {
      lineStart = true;
      ++i;
      continue;
    }
    if (c != ' ' && c != '\t') lineStart = false;
    if (text.compare(i, 2, "//") == 0) {
      const size_t end = text.find('\n', i);
      blank(i, end == std::string::npos ? text.size() : end);
      i = end == std::string::npos ? text.size() : end;
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? text.size() : end + 2;
      blank(i, stop);
      i = stop;
    } else if (c == 'R' && text.compare(i + 1, 1, "\"") == 0 &&
               (i == 0 ||
                !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
      const size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      const size_t end = text.find(close, open);
      const size_t stop = end == std::string::npos ? text.size() : end + close.size();
      blank(i, stop);
      i = stop;
    } else if (c == '"' || c == '\'') {
      size_t k = i + 1;
      while (k < text.size() && text[k] != c && text[k] != '\n')
        k += text[k] == '\\' ? 2 : 1;
      blank(i, k + 1);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// The lines (from 1) where a using-declaration or using-directive stands at file scope, outside
// every brace (an alias, `using Name = ...;`, names a type as a typedef does and is not one).
std::vector<int> fileScopeUsings(const std::string& text, bool namespacesOnly) {
  static const std::regex anyUsing(R"(^\s*using\s+(namespace\s|[\w:]*::\w+\s*;))");
  static const std::regex usingNamespace(R"(^\s*using\s+namespace\s+qv\b)");
  std::vector<int> lines;
  int depth = 0;
  int number = 1;
  std::string line;
  const std::string code = codeOnly(text);
  for (size_t start = 0; start <= code.size();) {
    size_t end = code.find('\n', start);
    if (end == std::string::npos) end = code.size();
    line = code.substr(start, end - start);
    if (depth == 0 && std::regex_search(line, namespacesOnly ? usingNamespace : anyUsing))
      lines.push_back(number);
    for (char c : line)
      depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    start = end + 1;
    ++number;
  }
  return lines;
}

bool hasModuleNamespace(const std::string& text) {
  static const std::regex qvNamespace(R"((^|\n)\s*namespace\s+qv\s*(::\s*\w+\s*)*\{)");
  return std::regex_search(codeOnly(text), qvNamespace);
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Code in the module's namespace: every module file opens qv's, no header says `using` at file
// scope, and no source file brings a module's namespace into a unity batch.
TEST(ModuleKitDialect, ModuleCodeStaysInItsNamespace) {
  const char* source = std::getenv("QV_SOURCE_DIR");
  const fs::path root = source ? source : QV_SOURCE_DIR;
  std::string found;
  for (const fs::path& file : sourceFiles(root)) {
    const std::string relative = file.lexically_relative(root).generic_string();
    if (relative.find("/tests/") != std::string::npos || relative.rfind("TolmLib/", 0) == 0)
      continue;
    const std::string text = readText(file);
    if (isModuleFile(relative) && !hasModuleNamespace(text))
      found += relative + ": no namespace qv of its module\n";
    const bool header = file.extension() == ".h";
    for (int line : fileScopeUsings(text, !header))
      found += relative + ":" + std::to_string(line) +
               (header ? ": a using at file scope in a header\n"
                       : ": a module's namespace used at file scope\n");
  }
  EXPECT_EQ(found, "");
}

TEST(ModuleKitDialect, TheScopeChecksFindTheirOlderForms) {
  struct Case {
    const char* text;
    bool namespacesOnly;
    std::vector<int> usings;
    bool hasNamespace;
  };
  const std::vector<Case> cases = {
      {"#pragma once\nusing host::geom::Point3d;\nnamespace qv {\n}\n", false, {2}, true},
      {"namespace qv {\nusing host::geom::Point3d;\n}  // namespace qv\n", false, {}, true},
      {"namespace qv::lib {\nint f();\n}\nusing namespace qv::lib;\n", true, {4}, true},
      {"namespace qv::lib {\nusing namespace host;\n}\n", true, {}, true},
      {"// using namespace qv::lib;\nconst char* s = \"{ using x; \";\nint f() { return 0; }\n",
       false,
       {},
       false},
      {"const char* r = R\"(}\n)\";\nusing std::string;\n", false, {3}, false},
      {"extern \"C\" void handler() {}\nnamespace qv::plan::detail {\n}\n", false, {}, true},
      {"namespace {\nint helper();\n}\n", false, {}, false},
      {"#define OPEN {\nusing std::string;\n", false, {2}, false},
      {"using PolygonVertexList = std::vector<PolygonVertex>;\n", false, {}, false},
      {"using namespace std::literals;\n", false, {1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileScopeUsings(c.text, c.namespacesOnly), c.usings) << c.text;
    EXPECT_EQ(hasModuleNamespace(c.text), c.hasNamespace) << c.text;
  }
  EXPECT_TRUE(isModuleFile("forms/form_insert.cpp"));
  EXPECT_FALSE(isModuleFile("forms/borderix_entry.cpp"));
  EXPECT_FALSE(isModuleFile("forms/tests/form_insert_test.cpp"));
  EXPECT_FALSE(isModuleFile("runtime/host_calls.cpp"));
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
      {R"(  CommandFrame frame;)", true},
      {R"(  qv::CommandFrame frame{};)", true},
      {R"(  const qv::CommandFrame frame{.banner = "\n>> Layer", .keepVars = false};)", false},
      {R"(  SetSysVarInt("OSMODE", 0);)", true},
      {R"(  SetCmdEcho(0);)", true},
      {R"(  rxSetVarInt("ORTHOMODE", 1);)", true},
      {R"(  SetSysVarString("CLAYER", layer.c_str());)", true},
      {R"(  setSysInt("OSMODE", 0);)", false},
      {R"(  ReadIniInt(kSection, "COUNT", count, 0, ini);)", true},
      {R"(  kSizesIni.load(sizes, ModuleSettingsIni());)", false},
      {R"(  const fs::path ini = fs::path(install) / "Info" / "ELEVATOR.INI";)", true},
      {R"(  return joinPath(joinPath(folder, "Info"), name);)", true},
      {R"(  const fs::path ini = qv::infoDataFilePath(install, "ELEVATOR.INI");)", false},
      {R"(  registerFunction("C:QUAR_LYLIST", quarLayerList);)", true},
      {R"(  {"C:BPOLY", boundaryPolyline},)", false},
      {R"(  kRoleInfo = 8,     // "Info")", false},
      {R"(    if (fs::path tmux = host::os::findProgram("tmux"); !tmux.empty()) {)", true},
      {R"(  const fs::path emulator = host::os::findProgram("x-terminal-emulator");)", true},
      {R"(  const OwnTerminal terminal = launch::chooseOwnTerminal(program, arguments);)", false},
  };
  for (const Case& c : cases) {
    bool matched = false;
    for (const OlderForm& form : olderForms())
      matched = matched || matches(form, c.line);
    EXPECT_EQ(matched, c.older) << c.line;
  }
}

// A dialog's flag is shown and taken through bindCheck: a flag copied into the box at init and
// back on OK by hand leaves a forgotten line to be found only at run time.
bool copiesAFlagByHand(const std::string& line) {
  static const std::regex take(
      R"(^\s*[\w.:\[\]()>*-]+\s*=\s*isChecked\s*\([^;]*\)\s*(\?\s*1\s*:\s*0\s*)?;)");
  static const std::regex show(
      R"(\bsetChecked\s*\([^,]+,\s*([\w.:\[\]()>-]+\s*!=\s*0|[\w.>-]*\w_)\s*\))");
  return line.find("Checked") != std::string::npos &&
         (std::regex_search(line, take) || std::regex_search(line, show));
}

TEST(ModuleKitDialect, ADialogsFlagsAreBoundNotCopiedByHand) {
  // Where a flag is kept by hand on purpose, with why.
  const std::vector<std::string> keptByHand = {
      "area/calc_dialog.cpp",          // a toggle flips the flag and its box in one step
      "plan/parking_draw_dialog.cpp",  // numbering is taken at each click, the side by radio
      "walls/wall_draw_dialog.cpp",    // taken at each click, shown only when exactly 1
      "text/text_conv_dialog.cpp",     // renaming is taken at each click
      "openings/opening_dialog.cpp",   // a frame's tick may be stored inverted
  };
  const char* source = std::getenv("QV_SOURCE_DIR");
  const fs::path root = source ? source : QV_SOURCE_DIR;
  std::string found;
  for (const fs::path& file : sourceFiles(root)) {
    const std::string relative = file.lexically_relative(root).generic_string();
    if (relative.rfind("host/", 0) == 0 || relative.find("/tests/") != std::string::npos ||
        std::find(keptByHand.begin(), keptByHand.end(), relative) != keptByHand.end())
      continue;
    // A radio's choice is taken the same way; files that show no box by hand hold only those.
    if (readText(file).find("setChecked(") == std::string::npos) continue;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (copiesAFlagByHand(line))
        found +=
            relative + ":" + std::to_string(number) + ": a flag copied by hand\n    " + line + "\n";
  }
  EXPECT_EQ(found, "");

  struct Case {
    const char* line;
    bool byHand;
  };
  const Case cases[] = {
      {"  COMMA = isChecked(kComma) ? 1 : 0;", true},
      {"  finishOn_ = isChecked(kFinish);", true},
      {"    values.Chk[std::size_t(side)] = isChecked(kSideIds[side]);", true},
      {"  *f_.fromWallEnd = isChecked(k_.ids.wallEndCheck) ? 1 : 0;", true},
      {"  setChecked(kStyle, STYLE != 0);", true},
      {"  setChecked(kNonSlip, nonSlip_);", true},
      {"    setChecked(kSymIds[side], values.SymChk[std::size_t(side)] != 0);", true},
      {"  bindCheck(kComma, COMMA);", false},
      {"  const bool on = isChecked(kCorrection);", false},
      {"  enable(kHatchSpacing, isChecked(kHatch));", false},
      {"  s_.handrailType = isChecked(kHandrailRound) ? 2 : 1;", false},
      {"  *f_.frames[i].ticked = isChecked(k_.frames[i].check) ? ticked : 1 - ticked;", false},
      {"  if (s_.kind == 4) setChecked(kDiagonal, true);", false},
      {"  setChecked(kLargeView, view_ == 1);", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(copiesAFlagByHand(c.line), c.byHand) << c.line;
}

// A fixed-key section goes through its key table whatever its store: a registry value or a
// module's own settings file read a key at a time by hand is the older form.
const std::vector<OlderForm>& olderSettingsForms() {
  static const std::vector<OlderForm> forms = {
      {"a registry key read by hand (a section is read through its qv::iniTable)",
       "Read",
       // A key named in place, alone or inside a call that makes it ("Project_" + "Height").
       std::regex(R"(\.Read(Int|Double|String)\s*\(\s*k\w+\s*,\s*(\w+\(\s*\w+\s*,\s*)?")"),
       // The form list is counted ("Count" with one numbered value a form), and the project
       // manager's window position is one value of its own.
       {"runtime/", "*/tests/", "forms/borderix_dialog.cpp", "projectmanager/main_frame.cpp"}},
      {"a module's own settings file reader (a section is read through its qv::iniTable)",
       "Read",
       std::regex(R"(\b\w+ini::Read(Int|Real|Double|String)\s*\()"),
       {"*/tests/"}},
  };
  return forms;
}

TEST(ModuleKitDialect, EverySettingsStoreIsReadThroughItsTable) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {R"(  c.ColorLine = r.ReadInt(kConfig, "ColorLine", 1);)", true},
      {R"(  s.height = store.ReadDouble(kConfig, valueName(group, "Height"), d.height);)", true},
      {R"(  c.UniFont = r.ReadString(kConfig, "UniFont", "굴림");)", true},
      {R"(  wallini::ReadInt(kCleanupSection, "MODTYPE", modType_);)", true},
      {R"(  wallini::ReadReal(kOpeningSection, "WIDTH", width);)", true},
      {R"(  kConfigTable.load(c, areaRegistry());)", false},
      {R"(  const std::string name = store.ReadString(kFormList, key, "");)", false},
  };
  for (const auto& [line, older] : cases) {
    bool matched = false;
    for (const OlderForm& form : olderSettingsForms())
      matched = matched || matches(form, line);
    EXPECT_EQ(matched, older) << line;
  }

  const char* source = std::getenv("QV_SOURCE_DIR");
  const fs::path root = source ? source : QV_SOURCE_DIR;
  std::string found;
  for (const fs::path& file : sourceFiles(root)) {
    const std::string relative = file.lexically_relative(root).generic_string();
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      for (const OlderForm& form : olderSettingsForms())
        if (!allowed(form, relative) && matches(form, line))
          found +=
              relative + ":" + std::to_string(number) + ": " + form.what + "\n    " + line + "\n";
  }
  EXPECT_EQ(found, "");
}

// Helpers of our own are lower camel case; these once carried the upper camel case of the names
// the product gives, each in the folder it lives in, and a reader took them for given names.
// Each pattern captures the older name it finds in one of its groups.
struct OlderHelperName {
  const char* folder;
  std::regex pattern;
};

// The older name a line of the file at `relative` holds ("" none): the first group matched.
std::string olderNameIn(const std::vector<OlderHelperName>& names, const std::string& relative,
                        const std::string& line) {
  for (const OlderHelperName& name : names) {
    std::smatch m;
    if (relative.rfind(name.folder, 0) == 0 && std::regex_search(line, m, name.pattern))
      for (std::size_t group = 1; group < m.size(); ++group)
        if (m[group].matched) return m[group];
  }
  return "";
}

// Each line of the tree that still holds an older name, with where it stands.
std::string olderNamesInTree(const std::vector<OlderHelperName>& names) {
  const char* source = std::getenv("QV_SOURCE_DIR");
  const fs::path root = source ? source : QV_SOURCE_DIR;
  std::string found;
  for (const fs::path& file : sourceFiles(root)) {
    const std::string relative = file.lexically_relative(root).generic_string();
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string older = olderNameIn(names, relative, line);
      if (!older.empty())
        found += relative + ":" + std::to_string(number) + ": " + older + "\n    " + line + "\n";
    }
  }
  return found;
}

// Each case's line read as the file at its path: the older name it holds ("" none); then the
// tree, which must hold none.
struct OlderNameCase {
  const char* relative;
  const char* line;
  const char* older;
};

void expectOlderNames(const std::vector<OlderHelperName>& names,
                      const std::vector<OlderNameCase>& cases) {
  for (const OlderNameCase& c : cases)
    EXPECT_EQ(olderNameIn(names, c.relative, c.line), c.older) << c.relative << ": " << c.line;
  EXPECT_EQ(olderNamesInTree(names), "");
}

const std::vector<OlderHelperName>& olderHelperNames() {
  static const std::vector<OlderHelperName> names = {
      {"openings/", std::regex(R"(\b(DrawState|Placement)\s*\(\s*\)|\b(DrawPanel)\s*\()")},
      {"symbols/", std::regex(R"(\b(AskInt|Degrees)\s*\()")},
      {"modify/", std::regex(R"(\b(Meet|Middle|NearEnd|FarEnd|ReadReal|WriteReal)\s*\()")},
      {"symbols/",
       std::regex(
           R"(\b(AddGroup|AddNumberField|AddOkCancel|AddPictureRadios|AddStyleList|AddTextField|)"
           R"(AddTextSizeField|AskLine|AskPoint|CommandMaking|DrawBeamMarks|DrawColumnMarks|)"
           R"(DrawFootingMarks|DrawGirderMarks|DrawSlabMarks|DrawTypedGirderMarks|DrawWallMarks|)"
           R"(DrawingScale|EnableRibSizes|EnsureLayers|FixedTextHeight|InsertSymbol|LineMaking|)"
           R"(PaintLastEntity|RunStructMarkDraw|RunSymbolCommand|)"
           R"(RunTagSymbolDraw|RunWaterRibLineDraw|)"
           R"(SetEntityGroup|SetPicture|ShowElevationSymbolDialog|ShowKindPictures|)"
           R"(ShowLineSymbolDialog|ShowSectionSymbolDialog|ShowStructureMarkDialog|)"
           R"(ShowTitleSymbolDialog|SplitDecimals|SymbolFieldInt)\s*\()")},
      {"modify/",
       std::regex(
           R"(\b(ApplyMethodRule|ApplySelectAll|AskKeptWall|BreakTrimLine|CenterLinesExcluded|)"
           R"(CrossedSides|DrawJunctionLine|EntrySide|)"
           R"(EraseLinesInWindow|ErasePurgeNames|FenceSearch|)"
           R"(HasInnerPair|InteriorPolygon|IsCenterLineLayer|IsCollinearPiece|JoinCollinearLines|)"
           R"(LookupOpeningWallLayers|MeetLines|MoveLineEnd|MoveNearEndPastCap|MovedToward|)"
           R"(NearEndIsStart|PickJunction|ReadKindAndLayer|ReadLineData|ReadTrimLine|)"
           R"(RectangleBoundary|RefreshMethod|RolesOf|RunDoorWindowMove|ScanStretchWindow|)"
           R"(SelectionPolygon|ShowBoxCutDialog|ShowSillPicture|)"
           R"(ShowWallModifyDialog|SideCorner)\s*\()")},
      {"structure/",
       std::regex(R"(\b(ScriptedLine|AddMarkText|PrepareTypeTiles|LispDclPath|ReportMissingDialog|)"
                  R"(RcIndexText|RcIndexTileAt|StepHatchScale|ArrangementDigit|FieldNumber|)"
                  R"(CollectType|MakeListTable|RunStructureList|JoinRecord|ListSectionOf|)"
                  R"(ReadRecords?|ReadTableSetting|WriteTableSetting|SplitRecordFields|)"
                  R"(StructureIniPath|StructureLibraryFolder|PileCapDrawing)\s*\()")},
  };
  return names;
}

// The drafting folders' helpers of our own (details, texts, areas, layers), which once carried
// upper camel case too; kept apart from the table above so that each folder's list reads alone.
const std::vector<OlderHelperName>& olderDraftingHelperNames() {
  static const std::vector<OlderHelperName> names = {
      {"detail/",
       std::regex(R"(\b(ApplyPatternSettings|AskLeaderLine|BindPhraseEditor|DrawArcMark|)"
                  R"(DrawCurveMark|DrawMarkAlone|DrawStraightMark|IsCubicleKind|PlaceLeaderLine|)"
                  R"(ReadPatternNames|ReadUnitLists|RunLeaderPhrasebin|RunPhrasebin|)"
                  R"(ShowBalconyDialog|ShowColorTiles|ShowDialogOf|ShowHatchMainDialog|)"
                  R"(ShowInsulationDialog|ShowLeaderDialog|ShowLeaderTypeDialog|)"
                  R"(ShowOwnPatternPage|ShowPatternFilePage|ShowPhraseEditor|ShowUnitDialog|)"
                  R"(WallFaceOffsets|ToiletStyleTile|ToiletPicture|ToiletBlockPath|)"
                  R"(InsertSortedRow|PhraseRow|WallTypeSlide|WallBands)\s*\()")},
      {"text/", std::regex(R"(\b(HangulCodeName|NotifyCount|TextList)\s*\()")},
      {"area/", std::regex(R"(\b(IsMarked)\s*\()")},
      {"layers/",
       std::regex(R"(\b(ConvertPage|EditPage|LinetypeNames|ListName|MarkerRow|Modified|RowList|)"
                  R"(RunRequested|SetEndSheet|SetupChangePage)\s*\()")},
  };
  return names;
}

TEST(ModuleKitDialect, DraftingHelpersKeepLowerCamelCase) {
  const std::vector<OlderNameCase> cases = {
      {"detail/balcony_command.cpp", "  if (ShowBalconyDialog() == 0) return;",
       "ShowBalconyDialog"},
      {"detail/balcony_command.cpp", "  if (showBalconyDialog() == 0) return;", ""},
      {"detail/draw3/leader_shapes.cpp", "  return DrawStraightMark(s.markKind, p1, p2, a);",
       "DrawStraightMark"},
      {"detail/hatch/wall_hatch_command.cpp", "  if (!WallFaceOffsets(s, faces)) {",
       "WallFaceOffsets"},
      {"detail/hatch/hatch_dialogs.cpp", "  return ShowDialogOf(\"hatch.dcl\", name,",
       "ShowDialogOf"},
      {"text/text_conv_dialog.cpp", "    code = HangulCodeName(e.code);", "HangulCodeName"},
      {"text/text_conv_dialog.cpp", "    code = hangulCodeName(e.code);", ""},
      {"area/ring_list.h", "  bool IsMarked() const { return cur_ && cur_->mark; }", "IsMarked"},
      {"layers/layer_control_sheet.cpp", "    if (sheet.ConvertPage().RunRequested())",
       "ConvertPage"},
      {"layers/layer_convert_page.h", "  bool RunRequested() const { return run_; }",
       "RunRequested"},
      {"layers/layer_edit_page.h", "  bool modified() const { return modified_; }", ""},
      {"detail/toilet_command.cpp", "    const std::string block = ToiletBlockPath(s.kind);",
       "ToiletBlockPath"},
      {"detail/hatch/wall_hatch_command.cpp",
       "    for (const Band& band : WallBands(start, end)) {", "WallBands"},
      // A class of our own keeps its type's spelling, and another folder's name is its own.
      {"detail/hatch/wall_hatch_command.cpp", "  const WallHatcher hatcher(s, faces);", ""},
      {"text/phrasebin_command.cpp", "  RunPhrasebin();", ""},
  };
  expectOlderNames(olderDraftingHelperNames(), cases);
}

TEST(ModuleKitDialect, OurHelpersKeepLowerCamelCase) {
  const std::vector<OlderNameCase> cases = {
      {"openings/door/door_leaves.cpp", "  const double w = DrawState().WidthReal;", "DrawState"},
      {"openings/door/door_frames.cpp", "  const DoorPlacement& f = Placement();", "Placement"},
      {"openings/door/door_frames.cpp", "  const DoorPlacement& f = doorPlacement();", ""},
      {"openings/door/door_settings.cpp", "void LoadDoorDrawState() {", ""},
      {"symbols/symbol_drawing.cpp", "  if (AskInt(\"\\n종류: \", type) != RTNORM) return;",
       "AskInt"},
      {"symbols/symdraw1/tag_line_marks.cpp", "  const double back = tags::Degrees(a);", "Degrees"},
      {"symbols/symdraw1/tag_line_marks.cpp", "  const double back = tags::degrees(a);", ""},
      {"modify/tee_trim.cpp", "  const Point3d p = Meet(a, b);", "Meet"},
      {"modify/junction_tools.cpp", "    Point3d m = Middle(p1, p2);", "Middle"},
      {"modify/cap_modify.cpp", "  cap.w1 = NearEnd(cap, l[r.c1]);", "NearEnd"},
      {"modify/cap_modify.cpp", "  const Point3d far = FarEnd(cap, line);", "FarEnd"},
      {"modify/dialogs/wall_ini.cpp", "  ReadReal(kSection, \"WIDTH\", width);", "ReadReal"},
      {"modify/dialogs/wall_ini.cpp", "  WriteReal(kSection, \"WIDTH\", width);", "WriteReal"},
      {"modify/dialogs/wall_ini.cpp", "  readReal(kSection, \"WIDTH\", width);", ""},
      {"structure/level_marks.cpp", "  ScriptedLine(a, b);", "ScriptedLine"},
      {"structure/structure_list_dialog.cpp", "  const std::string r = ReadRecord(s, i, ini);",
       "ReadRecord"},
      {"structure/structure_list_dialog.cpp", "  const auto rs = ReadRecords(s, ini);",
       "ReadRecords"},
      {"structure/structure_list_dialog.cpp", "  const auto rs = readRecords(s, ini);", ""},
      {"openings/door/door_leaves.cpp", "  DrawPanel(a, b, w);", "DrawPanel"},
      {"symbols/symbol_dialogs.cpp", "  AddOkCancel(dialog);", "AddOkCancel"},
      {"modify/box_cut.cpp", "  const auto polygon = SelectionPolygon(a, b);", "SelectionPolygon"},
      {"modify/box_cut.cpp", "  const auto polygon = selectionPolygon(a, b);", ""},
      // A constructor and a given name elsewhere keep their spelling.
      {"legacy/walltool/line_layout.cpp", "  Placement() {", ""},
      {"host/commands/text_line.cpp", "    {Justification::kMiddle, \"Middle\", \"\", 4, 0},", ""},
  };
  expectOlderNames(olderHelperNames(), cases);
}

// The wall, plan and dimension helpers, each in the folder it lives in: a reader took these for
// names the product gives.
const std::vector<OlderHelperName>& olderDrawingHelperNames() {
  static const std::vector<OlderHelperName> names = {
      {"walls/",
       std::regex(
           R"(\b(BreakFoundLine|BreakWallAtEnd|CanReshapeLines|CloseWallPath|ConfirmWallBreak|)"
           R"(DefaultWallDataText|DrawWallTempArc|DrawWallTempLine|EnableOptions|)"
           R"(EnsureWallDataFileExists|FinishTarget|FirstBadWallName|FirstBadWallRow|)"
           R"(IntersectWallPieces|IsFinishRole|MakeStraightItem|MakeWallArc|MakeWallLine|)"
           R"(PointOnFoundLine|ProbeWallEnd|SameWallPoint|ShowCannotBreakWall|SplitFoundLine|)"
           R"(TakeTyped|WallDataFilePath|WallLineEnd|WallPlanPoint|WallRoleLayer|)"
           R"(WallRolePresent|WallRowShape|WallUcsPoint)\s*\()")},
      {"plan/",
       std::regex(
           R"(\b(CheckedView|EnableByChecks|EnableByType|EnableByView|LastTreadEnd|)"
           R"(RefreshKindControls|ShowByView|ShowPictures|ShowTarget|ShowTypePicture|ShowUnit|)"
           R"(StartedUp|TakeRow|TakeView)\s*\()")},
      {"dimensions/",
       std::regex(
           R"(\b(ComputeTotals|IsPlainSpacing|PaintSwatch|ReadShownValue|RefreshColor|)"
           R"(RoundingRemainder|SelectBubbleTextStyle|SelectedLayer|ShowEnabling|ShowFields|)"
           R"(ShowNames|ShowTools|ShowType|TakeCombos|TakeFields)\s*\()")},
  };
  return names;
}

TEST(ModuleKitDialect, DrawingHelpersKeepLowerCamelCase) {
  const std::vector<OlderNameCase> cases = {
      {"walls/wall_path.cpp", "  MakeWallLine(a, b, layer);", "MakeWallLine"},
      {"walls/wall_path.cpp", "  makeWallLine(a, b, layer);", ""},
      {"walls/wall_end_break.cpp", "  const WallPickHalf* t = FinishTarget(probe);",
       "FinishTarget"},
      {"walls/wall_data_file.cpp", "  if (!EnsureWallDataFileExists()) return;",
       "EnsureWallDataFileExists"},
      {"plan/stair_type_dialog.cpp", "      ShowPictures(CheckedView());", "ShowPictures"},
      {"plan/column_draw_dialog.cpp", "  enableByType();", ""},
      {"plan/site_draw_dialog.cpp", "    ShowTarget(true);", "ShowTarget"},
      {"dimensions/inside_rounding.cpp", "double RoundingRemainder(double x, double m, bool f);",
       "RoundingRemainder"},
      {"dimensions/grid_spacing.cpp", "      !IsPlainSpacing(answer, tokens) ||", "IsPlainSpacing"},
      {"dimensions/bubble_dialog.cpp", "  selectBubbleTextStyle(combo, style);", ""},
      // The same word elsewhere, a member of the same name and a field keep their spelling.
      {"area/hanmet_dialog.cpp", "      if (!TakeFields()) return;", ""},
      {"plan/stair_profile.cpp", "  const int form = v.LandingType();", ""},
      {"walls/wall_draw_dialog.cpp", "  const int kind = FieldInt(row, 2);", ""},
  };
  expectOlderNames(olderDrawingHelperNames(), cases);
}

// The single module's helpers of our own; most of its upper camel case names are the product's
// and stay. The fuzz targets call two of them through the module's namespace.
const std::vector<OlderHelperName>& olderLegacyHelperNames() {
  static const std::vector<OlderHelperName> names = {
      {"legacy/",
       std::regex(R"(\b(AnswerLayerList|DfsLineOffsets|GiveLinesTheirLayers|LayoutParking|)"
                  R"(LoadWallDcl|MakeCrossLine|NewRecord|ParseWallTypeLine|PrepareModule|)"
                  R"(SameAreas|WallLineExists)\s*\()")},
      {"fuzz/", std::regex(R"(\blegacy::(DfsLineOffsets|ParseWallTypeLine)\s*\()")},
  };
  return names;
}

TEST(ModuleKitDialect, LegacyHelpersKeepLowerCamelCase) {
  const std::vector<OlderNameCase> cases = {
      {"legacy/walltool/wall_type_file.cpp",
       "    auto record = std::make_shared<WallTypeRecord>(ParseWallTypeLine(line));",
       "ParseWallTypeLine"},
      {"legacy/walltool/wall_type_file.cpp",
       "    auto record = std::make_shared<WallTypeRecord>(parseWallTypeLine(line));", ""},
      {"legacy/walltool/wall_type_edit_dialog.cpp", "    const bool on = WallLineExists(r, line);",
       "WallLineExists"},
      {"legacy/walltool/closing_inner_layers.cpp", "    MakeCrossLine(*lo, *hi);", "MakeCrossLine"},
      {"legacy/walltool/wall_settings_dialogs.cpp", "  const int dclId = LoadWallDcl();",
       "LoadWallDcl"},
      {"legacy/parking/park_generators.cpp",
       "  const ParkLayout layout = LayoutParking(s.layoutType, p1, p2, s);", "LayoutParking"},
      {"legacy/lisp_tables.cpp", "  if (code == kLayerList) return AnswerLayerList();",
       "AnswerLayerList"},
      {"legacy/QV90/legacy_entry.cpp", "  PrepareModule();", "PrepareModule"},
      {"legacy/QV90/legacy_entry.cpp", "  prepareModule();", ""},
      {"legacy/tests/wall_type_file_test.cpp", "  WallTypeRecord ex = NewRecord(\"EX200\");",
       "NewRecord"},
      {"fuzz/wall_type_file_fuzz.cpp", "    for (int offset : qv::legacy::DfsLineOffsets(line))",
       "DfsLineOffsets"},
      {"fuzz/wall_type_file_fuzz.cpp", "    for (int offset : qv::legacy::dfsLineOffsets(line))",
       ""},
      // The names the product gives the old tools keep their spelling, as do another folder's
      // names called from here and the same word in another folder.
      {"legacy/walltool/wall_type_file.cpp", "  return FormatWallTypeLine(record);", ""},
      {"legacy/walltool/wall_tool_entry.cpp", "void RunWallDrawTool() {", ""},
      {"legacy/legacy_files.cpp", "  qv::detail::PutLispFolderOnSupportPath();", ""},
      {"legacy/lisp_tables.cpp", "    return qv::main::RunMainLispFunction(code);", ""},
      {"detail/draw3/phrase_editor.cpp", "  const PhraseRecord r = NewRecord(name);", ""},
  };
  expectOlderNames(olderLegacyHelperNames(), cases);
}

// The library, lighting, main and version modules' helpers and accessors of our own, each in the
// folder it lives in (the main module's dispatcher also where the single legacy module calls it).
const std::vector<OlderHelperName>& olderModuleHelperNames() {
  static const std::vector<OlderHelperName> names = {
      {"library/",
       std::regex(R"(\b(Changed|ChosenPath|ClearPreviews|Converting|CurrentRow|DrawPreviews|)"
                  R"(FilePath|FileRemoved|Files|FillRows|FirstIndex|Folder|LargeSelection|)"
                  R"(LargeView|MakeCategories|Position|RecordOfRow|Result|RowLength|)"
                  R"(SaveSettings|ScrollMax|ScrollPos|Selection|SetLargeView|SetUpScroll|)"
                  R"(ShowRow|SlotHasPicture|SlotShown|Slots|SmallSelection)\s*\()")},
      {"lighting/",
       std::regex(R"(\b(AddShownTexts|Bar|BindTexts|CellHeight|CellRect|CellWidth|Folder|)"
                  R"(Items|LastRow|Named|Notify|Offscreen|Paint|Preview|PreviewList|)"
                  R"(ReadTexts|Render|SelectedCell|SetInitialFolder|SetTitle|ShowSymbol|TopRow|)"
                  R"(UpdateScrollBar)\s*\()")},
      {"main/", std::regex(R"(\b(DescribeProductCommands|RunMainLispFunction)\s*\()")},
      {"legacy/", std::regex(R"(\b(RunMainLispFunction)\s*\()")},
      {"core/", std::regex(R"(\b(QvVersionSetProductVersion)\b)")},
  };
  return names;
}

TEST(ModuleKitDialect, LibraryLightingMainAndVersionHelpersKeepLowerCamelCase) {
  const std::vector<OlderNameCase> cases = {
      {"library/library_manager_dialog.cpp", "  SetUpScroll();", "SetUpScroll"},
      {"library/library_manager_dialog.cpp", "  setUpScroll();", ""},
      {"library/library_manager_dialog.cpp", "  int& selection = Selection();", "Selection"},
      {"library/library_manager_dialog.cpp", "  int& selection = currentSelection();", ""},
      {"library/tests/library_manager_test.cpp", "  EXPECT_EQ(d.FirstIndex(), 4);", "FirstIndex"},
      {"library/library_manager_command.cpp", "    folder = dialog.Folder();", "Folder"},
      {"library/one_key_dialog.cpp", "  const AliasRecord* a = RecordOfRow(row);", "RecordOfRow"},
      {"lighting/symbol_preview_list.cpp", "  Render();", "Render"},
      {"lighting/symbol_preview_list.cpp", "  Notify();", "Notify"},
      {"lighting/symbol_preview_list.cpp", "  notifyParent();", ""},
      {"lighting/tests/symbol_preview_list_test.cpp", "  EXPECT_EQ(grid->TopRow(), 0);", "TopRow"},
      {"lighting/fixture_manager_dialog.cpp", "  files.SetTitle(\"조명 심볼 추가\");", "SetTitle"},
      {"lighting/fixture_manager_dialog.cpp", "  ReadTexts(path);", "ReadTexts"},
      {"main/Qv90Main/main_entry.cpp", "  DescribeProductCommands();", "DescribeProductCommands"},
      {"legacy/lisp_tables.cpp", "    return qv::main::RunMainLispFunction(code);",
       "RunMainLispFunction"},
      {"core/tests/version_commands_test.cpp",
       "  auto* setVersion = exported<SetVersionFn>(\"QvVersionSetProductVersion\");",
       "QvVersionSetProductVersion"},
      // The names the product gives keep their spelling, and so does another folder's own.
      {"lighting/symbol_preview_list.cpp", "  return SelectItem(path);", ""},
      {"lighting/fixture_manager_dialog.cpp", "  ReadSettings();", ""},
      {"lighting/fixture_dialogs.cpp", "  const std::string path = files.GetPathName();", ""},
      {"library/one_key_dialog.cpp", "  FillKindList();", ""},
      {"library/library_manager_dialog.cpp", "  if (!OnInsert()) return;", ""},
      {"detail/Elvion/elevator_dialog.cpp", "  SaveSettings();", ""},
      {"main/Qv90Main/lisp_function_table.cpp", "  RegisterLispFunctions();", ""},
  };
  expectOlderNames(olderModuleHelperNames(), cases);
}

// The form, start, patch and project manager programs' helpers of our own, each in the folder it
// lives in (the own-terminal calls in the folders that call them too): a reader took these for
// names the product gives.
const std::vector<OlderHelperName>& olderProgramHelperNames() {
  static const std::vector<OlderHelperName> names = {
      {"forms/",
       std::regex(
           R"(\b(BigFontId|ColorId|CurrentFolder|CurrentForm|DigitOf|FieldCheck|)"
           R"(FieldText|FontId|FormBoxFileProblems|FormPickStart|HeightId|InstallModule|)"
           R"(IsOpen|LabelId|LayerId|PreTranslateKey|RefillFiles|RefreshChecks|RowOf|ScaleBox|)"
           R"(SetFieldCheck|SettingsFile|ShowValues|SlotPath|StoredFieldBox|TakePath|)"
           R"(TakeValues|WidthId)\s*\()")},
      {"launcher/",
       std::regex(R"(\b(BuildProductPath|FailedTitle|LoadLauncherString|MakeUnclosable|)"
                  R"(PatchTargetFolder|PreparingTitle|SetPatchMedium|ShowAboutBox|)"
                  R"(StartMessageString|StartingTitle|SucceededTitle)\s*\()")},
      {"launcher/", std::regex(R"(\b(ChooseOwnTerminal|OwnTerminalLog|StartInOwnTerminal)\s*\()")},
      {"forms/", std::regex(R"(\b(ChooseOwnTerminal|OwnTerminalLog|StartInOwnTerminal)\s*\()")},
      {"projectmanager/",
       std::regex(R"(\b(ChooseOwnTerminal|OwnTerminalLog|StartInOwnTerminal)\s*\()")},
      {"fuzz/", std::regex(R"(\b(FormBoxFileProblems|StoredFieldBox)\s*\()")},
      {"projectmanager/",
       std::regex(
           R"(\b(AcceptLabel|AddFolderItem|BlendedSelection|CellImageList|Collapse|CriticalError|)"
           R"(EndLabelEdit|GetFileName|ItemPath|LineTo|MoveTo|MainFrame|ProjectBar|RecentList|AddRecent|AddRowFor|AddToFolder|BackgroundChoice|)"
           R"(BringWindowForward|Bytes|ChildNamed|ClearRecent|ClearToBlack|CommitPending|)"
           R"(Compile|CurrentEntry|CurrentList|CurrentPreviewView|CurrentSlot|CurrentTab|)"
           R"(DefineColumns|DeleteContents|DescribeHost|DisplayText|DrawKept|DrawMemo|DrawUpTo|)"
           R"(DrawWalking|EditingItem|EndpointError|ExtentsView|FillRect|FindAcadWindows|)"
           R"(FindById|FitStored|FolderList|GetAcadRecentKey|HasBackgroundPicture|)"
           R"(HasPlaceholder|Held|IndexOfId|IsBarVisible|LastError|MessageEndpoint|)"
           R"(OpenPreviewWindow|PaletteColors|PanView|ParseStartArgument|PensMade|)"
           R"(PreviewWindow|PrintArea|PrintCell|PrintColumns|PrintList|ProgressShown|)"
           R"(ProjectMessage|PumpMessages|RemoveChildren|RenameDrawing|Rewind|Root|RowOfId|)"
           R"(RowsPerPage|RowsPerWindow|SavePicturePng|SavePng|Say|SelectBrush|SelectPen|)"
           R"(SelectTab|SelectedFocusedRow|Serve|SetCurrentPreviewView|SetFileName|SetPixel|)"
           R"(SetProgress|SetRowSelectedCallback|SetUpView|ShowThumbnail|SlotColor|)"
           R"(StopServing|StoredHeight|StoredWidth|SystemDrives|TerminalHelpLines|)"
           R"(ThumbnailShown|ThumbnailSizings|TogglePicture|TopIndex|UpdateCommand|)"
           R"(UpdatePreview|XorDottedRect|XorPixel)\s*\()")},
  };
  return names;
}

TEST(ModuleKitDialect, FormsAndProgramHelpersKeepLowerCamelCase) {
  const std::vector<OlderNameCase> cases = {
      {"forms/borderix_dialog.cpp", "  const int slot = CurrentForm();", "CurrentForm"},
      {"forms/borderix_dialog.cpp", "  const int slot = currentForm();", ""},
      {"forms/form_box_file.cpp", "  return StoredFieldBox(form, key);", "StoredFieldBox"},
      {"fuzz/form_box_file_fuzz.cpp", "  qv::forms::FormBoxFileProblems(form).empty();",
       "FormBoxFileProblems"},
      {"forms/project_link_commands.cpp", "  const auto t = launch::ChooseOwnTerminal(p, a);",
       "ChooseOwnTerminal"},
      {"launcher/common/acad_start.cpp", "  const std::string p = BuildProductPath(k, i, v);",
       "BuildProductPath"},
      {"launcher/patch/patch_strings.cpp", "std::string SucceededTitle() {", "SucceededTitle"},
      {"launcher/patch/patch_strings.cpp", "std::string succeededTitle() {", ""},
      {"projectmanager/main_frame.cpp", "void CMainFrame::Say(const std::string& text) {", "Say"},
      {"projectmanager/open_dwg_view.cpp", "  device_.FillRect(0, 0, width_, height_, {0, 0, 0});",
       "FillRect"},
      {"projectmanager/drawing_store.cpp", "  DrawingEntry& e = store.addRecent(std::move(p));",
       ""},
      {"projectmanager/main_frame.cpp", "      ProjectMessage(text, flags);", "ProjectMessage"},
      // A given name, a framework override and another folder's name of the same spelling stay.
      {"projectmanager/drawing_list_view.cpp", "  OnCommand(id);", ""},
      {"projectmanager/project_app.cpp", "void CProjectApp::ExitInstance() {", ""},
      {"forms/scale_combo.cpp", "  SetEditSel(0, -1);", ""},
      {"text/phrasebin_dialog.cpp", "  if (!TakeValues()) return;", ""},
      {"runtime/registry_key.h", "  bool IsOpen() const { return open_; }", ""},
  };
  expectOlderNames(olderProgramHelperNames(), cases);
}

}  // namespace
