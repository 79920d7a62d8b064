#include "runtime/command_environment.h"

#include <array>
#include <map>

#include "host/base/status.h"
#include "host/editor/document.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/os/text_columns.h"
#include "runtime/host_calls.h"
#include "runtime/module_frame.h"

namespace {

using host::db::TypedValue;
using host::editor::Document;
using host::editor::Session;

// Saved in this order; restored in the order of kRestoreOrder.
constexpr std::array<const char*, 20> kSavedVars = {
    "CECOLOR", "CELTYPE",  "CLAYER",   "ORTHOMODE", "SNAPANG", "HIGHLIGHT", "SNAPBASE",
    "PICKBOX", "SNAPUNIT", "SNAPMODE", "DIMSCALE",  "DIMDLI",  "LTSCALE",   "TEXTSTYLE",
    "DIMSE1",  "DIMSE2",   "BLIPMODE", "PLINEWID",  "OSMODE",  "DIMUNIT"};
constexpr std::array<const char*, 17> kRestoreOrder = {
    "CECOLOR",  "CELTYPE",  "CLAYER",   "ORTHOMODE", "SNAPANG",  "HIGHLIGHT",
    "SNAPBASE", "PICKBOX",  "SNAPUNIT", "DIMDLI",    "SNAPMODE", "DIMSE1",
    "DIMSE2",   "BLIPMODE", "PLINEWID", "OSMODE",    "DIMUNIT"};

// One record per module, shared by every drawing.
std::map<std::string, TypedValue, std::less<>>& savedVars() {
  static std::map<std::string, TypedValue, std::less<>> saved;
  return saved;
}

std::string fileNameOf(const Document& doc) {
  return doc.path().empty() ? doc.name() : doc.path().string();
}

std::string cmdNamesOf(Session& session, const Document* doc) {
  TypedValue v;
  if (session.sysvars().get(doc, "CMDNAMES", v) != host::ErrorStatus::eOk) return {};
  return v.str();
}

void commandAnswers(std::vector<std::string> words) {
  std::vector<host::editor::InputToken> answers;
  for (std::string& w : words)
    answers.push_back(host::editor::InputToken::typed(std::move(w)));
  Session::current().command(std::move(answers));
}

}  // namespace

int FindDocumentRunningCommand(const std::string& cmdNames, std::string& docName) {
  Session& s = Session::current();
  Document* caller = s.currentDocument();
  int found = 0;
  for (Document* doc : s.documents()) {
    if (doc == caller) continue;
    s.setCurrentForReading(*doc);
    std::string other = cmdNamesOf(s, doc);
    if (!other.empty() && host::os::compareCp949NoCase(other, cmdNames) == 0) {
      docName = fileNameOf(*doc);
      found = 1;
      break;
    }
  }
  if (caller) s.setCurrentForReading(*caller);
  return found;
}

int IsCommandActiveElsewhere(std::string& docName) {
  Session& s = Session::current();
  std::string names = cmdNamesOf(s, s.currentDocument());
  if (names.empty()) return 0;
  return FindDocumentRunningCommand(names, docName);
}

void SaveCommandVars() {
  Session& s = Session::current();
  auto& saved = savedVars();
  for (const char* name : kSavedVars) {
    TypedValue v;
    if (s.sysvars().get(s.currentDocument(), name, v) == host::ErrorStatus::eOk)
      saved[name] = v;
    else
      saved.erase(name);
  }
  qv::setSysInt("CMDECHO", 0);
  qv::setSysInt("BLIPMODE", 0);
  qv::setSysInt("OSMODE", 0);
  qv::setSysReal("PLINEWID", 0.0);
  SetCurrentColor(256);
}

void RestoreCommandVars() {
  const auto& saved = savedVars();
  for (const char* name : kRestoreOrder)
    if (auto it = saved.find(name); it != saved.end()) qv::setSysValue(name, it->second);
  qv::setSysInt("USERI1", 0);
  qv::setSysInt("FILEDIA", 1);
  qv::setSysInt("CMDDIA", 1);
}

void SetCurrentColor(int color) {
  std::string answer = color >= 256 ? "bylayer" : color == 0 ? "byblock" : std::to_string(color);
  commandAnswers({"color", answer});
}

int SetSysVarInt(const char* name, short value) {
  return qv::setSysInt(name, value);
}
int SetSysVarReal(const char* name, double value) {
  return qv::setSysReal(name, value);
}
int SetSysVarString(const char* name, const char* value) {
  return qv::setSysString(name, value ? value : "");
}
int SetCmdEcho(short value) {
  return qv::setSysInt("CMDECHO", value);
}
int SetBlipMode(short value) {
  return qv::setSysInt("BLIPMODE", value);
}
int SetPickBox(short value) {
  return qv::setSysInt("PICKBOX", value);
}
int SetOsMode(short value) {
  return qv::setSysInt("OSMODE", value);
}

extern "C" void activeCmdList() {
  Session& s = Session::current();
  Document* caller = s.currentDocument();
  for (Document* doc : s.documents()) {
    s.setCurrentForReading(*doc);
    std::string names = cmdNamesOf(s, doc);
    if (caller) s.setCurrentForReading(*caller);
    std::string line(1, '\n');
    line += fileNameOf(*doc);
    line += " -- ";
    line += names;
    s.print(line);
  }
  if (caller) s.setCurrentForReading(*caller);
}

namespace qv {

bool savedCommandVar(std::string_view name, TypedValue& out) {
  const auto& saved = savedVars();
  auto it = saved.find(name);
  if (it == saved.end()) return false;
  out = it->second;
  return true;
}

double savedLtScale() {
  TypedValue v;
  return savedCommandVar("LTSCALE", v) ? v.real() : 1.0;
}

double savedDimScale() {
  TypedValue v;
  return savedCommandVar("DIMSCALE", v) ? v.real() : 1.0;
}

std::string savedTextStyle() {
  TypedValue v;
  return savedCommandVar("TEXTSTYLE", v) ? v.str() : std::string();
}

namespace {
constexpr const char* kActiveCmdListGroup = "z_ACTIVECMDLIST";
}

bool registerActiveCmdList() {
  static const CommandRow rows[] = {{"activeCmdList", "A_C_L", 0, &activeCmdList}};
  return registerCommands(kActiveCmdListGroup, rows);
}

// The single module registers the same group: only this module's row goes.
void removeActiveCmdList() {
  removeOwnCommands(kActiveCmdListGroup);
}

}  // namespace qv
