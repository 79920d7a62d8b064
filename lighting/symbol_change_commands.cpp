// LUMARKATTRIBUTE and LUMARKCHANGE: the properties of a picked symbol, and another symbol for
// every insert of one symbol or for chosen inserts.
#include <cctype>
#include <vector>

#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "lighting/lumark.h"
#include "lighting/qlm_interface.h"
#include "runtime/host_calls.h"

namespace qv::lumark {

namespace {

using host::db::ObjectId;

constexpr const char* kNoBlockName =
    "\n<*ERROR*> 블럭 이름을 획득하지 못했습니다.(블럭이 아니거나 개체 오류)";

// The inserts the change works on: every insert of a picked symbol ("A") or a selection of
// inserts ("S"); false when the command ends.
bool insertsToChange(std::vector<ObjectId>& out) {
  host::editor::initGet(0, "S A");
  std::string word;
  const int rc = host::editor::getKword("\n<해당 심볼 전체(A)>/선택 심볼(S): ", word);
  if (rc != host::RTNORM && rc != host::RTNONE) return false;
  const bool all = word.empty() || std::toupper(static_cast<unsigned char>(word[0])) == 'A';
  const host::db::TypedValues filter = {{0, "INSERT"}};
  std::string set;
  if (!all) {
    if (host::editor::ssGet("", nullptr, nullptr, &filter, set) != host::RTNORM) return false;
    out = host::editor::selectionMembers(set);
    host::editor::ssFree(set);
    return true;
  }
  ObjectId block;
  for (;;) {
    ObjectId picked;
    host::geom::Point3d at;
    if (host::editor::entSel("\n선택: ", picked, at) != host::RTNORM) return false;
    block = GetBlockIdOfEname(picked);
    if (!block.isNull()) break;
    print("\n<*WARNING*> this is not block.");
  }
  if (host::editor::ssGet("X", nullptr, nullptr, &filter, set) != host::RTNORM) {
    print("\n<* !!! *> 삽입된 심볼이 하나도 없습니다.");
    return false;
  }
  for (ObjectId id : host::editor::selectionMembers(set))
    if (GetBlockIdOfEname(id) == block) out.push_back(id);
  host::editor::ssFree(set);
  return true;
}

}  // namespace

void changeAttribute() {
  ObjectId picked;
  host::geom::Point3d at;
  if (host::editor::entSel("\n선택: ", picked, at) != host::RTNORM) return;
  const std::string name = GetBlockNameOfEname(picked);
  if (name.empty()) {
    print(kNoBlockName);
    return;
  }
  QlmLibrary qlm;
  if (!qlm.load()) return;
  auto* property = qlm.find<PropertyCall>("CallLSProperty");
  if (!property) return;
  const int result = property(name.c_str());
  qlm.free();
  if (result == -1) print("\n<* !!! *> 등록된 조명기기 심볼이 아닙니다.");
}

void changeSymbol() {
  std::vector<ObjectId> inserts;
  if (!insertsToChange(inserts) || inserts.empty()) return;
  const std::string name = GetBlockNameOfEname(inserts.front());
  if (name.empty()) {
    print(kNoBlockName);
    return;
  }
  char path[kPathSize];
  {
    QlmLibrary qlm;
    if (!qlm.load()) return;
    auto* select = qlm.find<SelectDialogCall>("CallLSSelectDlg");
    if (!select) return;
    copyBounded(path, sizeof path, name);
    const int chosen = select(path);
    qlm.free();
    if (!chosen) return;
  }
  const ObjectId block = LoadSymbolBlock(path);
  if (block.isNull()) {
    print("\n<*ERROR*> fail to get block object id.");
    return;
  }
  for (ObjectId id : inserts)
    if (!ReplaceBlockOfEname(id, block)) print("\n<*ERROR*> fail to change block id.");
}

}  // namespace qv::lumark
