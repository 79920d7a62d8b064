/*
 * Asks the user for points, distances, entities, names, files and yes/no answers, and posts text
 * to the command line. Points are exchanged with the host prompt in user coordinates and returned
 * in world coordinates; the 2D forms go through the 3D ones and drop z. Return codes differ by
 * family, so test each against its own: point and distance calls pass on the host's code, with
 * RTNORM for success, the file calls give 0 for success and 3 for failure, the yes/no calls give 3
 * when answered, and the symbol name calls give kRxPrompt values.
 */
#include "rxCommandLine.h"
#include "host/os/file_search.h"
#include "rxHostCalls.h"

#include <strings.h>

#include "host/db/symbol_table.h"
#include "host/editor/display.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/ui/get_file_dialog.h"
#include "rxCoordSystems.h"
#include "rxEntityMakers.h"
#include "rxPrompts.h"
#include "rxSymbolTables.h"

namespace ed = host::editor;
using host::geom::Point2d;
using host::geom::Point3d;

namespace {

std::string promptOr(const char* prompt, const char* fallback) {
  // Only a null pointer takes the fallback; an empty string stays an empty prompt, which
  // rxMarkPoint relies on.
  return prompt ? prompt : fallback;
}

const char* const kSelectEntity = "\n>> Select an entity: ";

// acdbSNValid: the host's name rules, which take the "|" of xref-dependent names; without the
// pipe allowance a name holding one is refused.
bool symbolNameValid(const std::string& name, bool allowPipe) {
  if (!allowPipe && name.find('|') != std::string::npos) return false;
  return host::db::SymbolTableRecord::isValidName(name);
}

// Asks for names until one passes `accept` or the prompt is cancelled.
template <class Accept>
int askSymbolName(const std::string& prompt, bool allowPipe, std::string& name, Accept accept) {
  for (;;) {
    RxStringPrompt ask(prompt, 0);
    // Every outcome other than a value comes back as a cancel, with `name` untouched.
    if (ask.Go() != kRxPromptValue) return kRxPromptCancel;
    const std::string& text = ask.GetString();
    if (!symbolNameValid(text, allowPipe)) {
      rxPrint("\n\"" + text + "\" is not a valid symbol name.");
      continue;
    }
    // `accept` prints its own reason for refusing, so the loop just asks again.
    if (!accept(text)) continue;
    name = text;
    return kRxPromptValue;
  }
}

}  // namespace

int rxGetPoint3d(const char* prompt, Point3d& out) {
  Point3d p;
  int rc = ed::getPoint(nullptr, prompt ? prompt : "", p);
  // `out` is written only after a successful pick, so a cancelled prompt keeps the caller's value.
  if (rc == host::RTNORM) rxUcsToWcs(p, out, false);
  return rc;
}

int rxGetPoint2d(const char* prompt, Point2d& out) {
  Point3d p;
  int rc = rxGetPoint3d(prompt, p);
  if (rc == host::RTNORM) out = rxPoint3dTo2d(p);
  return rc;
}

// The base arrives in world coordinates but the host prompt wants user coordinates, so it is
// converted first. If that fails, its code is returned and the user is never asked.
int rxGetPoint3dFrom(const Point3d& base, const char* prompt, Point3d& out) {
  Point3d ucsBase;
  int rc = rxWcsToUcs(base, ucsBase, false);
  if (rc != host::RTNORM) return rc;
  Point3d p;
  rc = ed::getPoint(&ucsBase, prompt ? prompt : "", p);
  if (rc == host::RTNORM) rxUcsToWcs(p, out, false);
  return rc;
}

int rxGetPoint2dFrom(const Point2d& base, const char* prompt, Point2d& out) {
  Point3d p;
  // The flat base is placed at world z 0.
  int rc = rxGetPoint3dFrom(Point3d(base.x, base.y, 0), prompt, p);
  if (rc == host::RTNORM) out = rxPoint3dTo2d(p);
  return rc;
}

int rxGetDist(const char* prompt, double& out) {
  return ed::getDist(nullptr, prompt ? prompt : "", out);
}

int rxGetDistFrom(const Point3d& base, const char* prompt, double& out) {
  return ed::getDist(&base, prompt ? prompt : "", out);
}

Point2d rxPoint3dTo2d(const Point3d& p) {
  return Point2d(p.x, p.y);
}

// Null can mean a cancelled or missed pick as well as an entity that would not open. The caller
// closes what it gets. The host call also reports the pick point, which is not used.
host::db::Entity* rxSelectEntity(const char* prompt, host::db::OpenMode mode) {
  host::db::ObjectId name;
  Point3d pick;
  if (ed::entSel(promptOr(prompt, kSelectEntity), name, pick) != host::RTNORM) return nullptr;
  return rxOpenEntityByName(name, mode);
}

bool rxSelectEntityId(const char* prompt, host::db::ObjectId& id) {
  host::db::ObjectId name;
  Point3d pick;
  if (ed::entSel(promptOr(prompt, kSelectEntity), name, pick) != host::RTNORM) return false;
  return rxGetObjectId(name, id) == host::ErrorStatus::eOk;
}

// A pick gives the id at once, RETURN goes on to ask for a handle, and any other outcome gives
// false. `id` is written only when true is returned.
bool rxSelectEntityOrHandle(host::db::ObjectId& id) {
  RxEntityPrompt pick(">> Select an entity (or RETURN for Handle)", "");
  pick.SetAllowNone(true);
  int rc = pick.Go();
  if (rc == kRxPromptValue) {
    id = pick.GetId();
    return true;
  }
  if (rc != kRxPromptNone) return false;
  RxStringPrompt handle("Handle of database object", 0);
  if (handle.Go() != kRxPromptValue || handle.GetString().empty()) return false;
  host::db::ObjectId found;
  if (rxHandleToId(handle.GetString(), found, true) != host::ErrorStatus::eOk) {
    rxAlertWarning("Couldn't find that handle!");
    return false;
  }
  id = found;
  return true;
}

int rxGetPointList(RxPoint3dArray& points) {
  // The complement of the background: a vector drawn twice leaves the screen as it was.
  constexpr int kComplement = -1;
  RxPointPrompt ask("Point", "");
  ask.SetAllowNone(true);
  // Picks are gathered apart from `points`, which may already hold some, so that drawing and
  // counting concern this call alone.
  RxPoint3dArray picked;
  while (ask.Go() == kRxPromptValue) {
    const Point3d& p = ask.GetPoint();
    if (!picked.empty()) ed::grDraw(picked.back(), p, kComplement);
    picked.push_back(p);
    // The next point is asked for relative to the one just picked.
    ask.SetBasePoint(p);
  }
  points.insert(points.end(), picked.begin(), picked.end());
  // With fewer than two picks no vector was drawn, so returning ahead of the erasing loop leaves
  // nothing on the screen.
  if (picked.size() < 2) {
    rxPrint("\nThere must be at least 2 points.");
    return 3;
  }
  // Must repeat exactly the pairs drawn while picking, 0-1, 1-2 and so on, because each second
  // drawing removes the first.
  for (std::size_t i = 1; i < picked.size(); ++i)
    ed::grDraw(picked[i - 1], picked[i], kComplement);
  return 0;
}

// Whatever is typed is thrown away; the call serves only to wait.
void rxPause(const char* prompt) {
  std::string answer;
  ed::getString(false, promptOr(prompt, "\nPAUSE: Press <RETURN> to continue >>> "), answer);
}

void rxMarkPoint(const Point3d& point, double radius) {
  rxMakeCircle(point, radius, "0", 256);
  // Holds the command so the mark can be seen. The circle is not removed afterwards.
  rxPause("");
}

void rxSendToCommandLine(const std::string& text) {
  // Empty text would post a bare return, which at an idle AutoCAD prompt repeats the last command.
  if (text.empty() || !ed::Session::exists()) return;
  ed::Session::current().postCommand(text + "\r");
}

void rxSendCancel() {
  if (!ed::Session::exists()) return;
  // Two escapes, since one may leave only an inner prompt. No return is added, as an escape needs
  // none.
  ed::Session::current().postCommand("\x1b\x1b");
}

int rxGetFileName(bool save, const std::string& title, const std::string& defaultPath,
                  const std::string& extension, std::string& path, bool defaultIsFolder,
                  bool anyExtension) {
  int flags = host::ui::kGetFileNoTypeIt;
  if (save) flags |= host::ui::kGetFileSave;
  if (anyExtension) flags |= host::ui::kGetFileAnyExtension;
  if (defaultIsFolder) flags |= host::ui::kGetFileDefaultFolder;
  std::string chosen;
  // A cancelled dialog and a failed one both give 3, and `path` keeps its old value.
  if (host::ui::getFileD(title, defaultPath, extension, flags, chosen) != host::RTNORM) return 3;
  path = chosen;
  return 0;
}

int rxGetOpenFileName(const std::string& title, const std::string& defaultPath,
                      const std::string& extension, std::string& path, bool defaultIsFolder,
                      bool anyExtension) {
  return rxGetFileName(false, title, defaultPath, extension, path, defaultIsFolder, anyExtension);
}

int rxGetSaveFileName(const std::string& title, const std::string& defaultPath,
                      const std::string& extension, std::string& path, bool defaultIsFolder,
                      bool anyExtension) {
  return rxGetFileName(true, title, defaultPath, extension, path, defaultIsFolder, anyExtension);
}

// Warns the user itself when the support file search finds nothing, so callers need no message of
// their own.
int rxFindAcadFile(const std::string& fileName, std::string& path) {
  std::filesystem::path found = host::os::findSupportFile(fileName);
  if (found.empty()) {
    rxAlertWarning("Could not find standard AutoCAD file \"" + fileName + "\".");
    return 3;
  }
  path = found.string();
  return 0;
}

// Yes gives answer 1 and No gives answer 0, both returning 3. A cancel returns 0 and leaves
// `answer` alone, so check the return value before reading it.
int rxGetYesNo(const std::string& prompt, int& answer) {
  RxKeywordPrompt ask(prompt, "Yes No");
  if (ask.Go() != kRxPromptValue) return 0;
  answer = strcasecmp(ask.GetKeyword().c_str(), "Yes") == 0 ? 1 : 0;
  return 3;
}

int rxGetYesNoDefault(const std::string& prompt, int& answer, int defaultAnswer) {
  // Only 1 offers Y as the default; any other value, such as 2 or -1, offers N.
  RxKeywordDefaultPrompt ask(prompt, "Yes No", defaultAnswer == 1 ? "Y" : "N");
  if (ask.Go() != kRxPromptValue) return 0;
  answer = strcasecmp(ask.GetKeyword().c_str(), "Yes") == 0 ? 1 : 0;
  return 3;
}

int rxGetNewSymbolName(const std::string& prompt, std::string_view recordClass, std::string& name) {
  // The pipe is refused because it marks names that come from an xref, which a new symbol cannot
  // take.
  return askSymbolName(prompt, false, name, [&](const std::string& text) {
    if (!rxHasSymbol(recordClass, text)) return true;
    rxPrint("\nSymbol \"" + text + "\" already exists.");
    return false;
  });
}

int rxGetExistingSymbolName(const std::string& prompt, std::string_view recordClass,
                            std::string& name, bool allowPipe) {
  // The mirror of rxGetNewSymbolName: here a missing symbol is what makes it ask again. With
  // `allowPipe` the user may name an xref's symbol.
  return askSymbolName(prompt, allowPipe, name, [&](const std::string& text) {
    if (rxHasSymbol(recordClass, text)) return true;
    rxPrint("\nSymbol \"" + text + "\" does not exist.");
    return false;
  });
}
