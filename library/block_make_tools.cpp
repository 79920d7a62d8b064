// BlockMakeTools: a selection made into a named block in one step, inserted back ("bi"),
// written to a drawing file and inserted back ("wbi"), or written and attached as an external
// reference ("wxi"); the new insert is then dragged to its place.
#include <cstring>
#include <string>
#include <vector>

#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/db/symbol_name_fault.h"
#include "host/editor/file_search.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "library/utility_module.h"
#include "runtime/command_frame.h"
#include "runtime/dcl_helpers.h"
#include "runtime/host_calls.h"
#include "runtime/module_state.h"
#include "runtime/quarvent_location.h"

namespace qv::util {

namespace ui = host::ui;

namespace {

enum Way : int { kNone = 0, kBlockInsert = 1, kFileInsert = 2, kFileXref = 3 };

struct BlockMakeState {
  std::string name;  // shown again at the next start
};
ModuleState<BlockMakeState> blockMakeState;

const char* const kBadName = "\n<*ERROR*> 블럭명에 잘못된 문자가 있습니다.";

// Why BLOCK would refuse the name, said in the module's words; empty when BLOCK takes it.
std::string blockRuleRefusal(const std::string& name) {
  using Fault = host::db::NameFault;
  const Fault fault = host::db::symbolNameFault(name);
  switch (fault.kind) {
    case Fault::kNone:
    case Fault::kEmpty:
      return {};
    case Fault::kTooLong:
      return "\n<*ERROR*> 블럭명이 255바이트보다 깁니다.";
    case Fault::kBlankAtEnd:
      return "\n<*ERROR*> 블럭명이 공백으로 시작하거나 끝납니다.";
    case Fault::kCharacter:
      return std::string("\n<*ERROR*> 블럭명에 쓸 수 없는 문자 \"") + fault.character +
             "\"가 있습니다.";
    case Fault::kControl:
      return "\n<*ERROR*> 블럭명에 줄바꿈이나 제어 문자가 있습니다.";
  }
  return {};
}

enum class Existing { kNone, kBlock, kXref };

Existing existingBlock(const std::string& name) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return Existing::kNone;
  auto* rec = host::db::objectCast<host::db::BlockTableRecord>(
      db->peek(db->findRecord(host::db::Database::kBlockTable, name)));
  if (!rec || rec->isErased()) return Existing::kNone;
  return rec->pathName().empty() && !(rec->flags() & 4) ? Existing::kBlock : Existing::kXref;
}

// "yes" closes with 1, "no" with 2: true for yes. False as well when the dialog cannot be had.
bool askYesNo(const std::string& file, const char* dialog) {
  int answer = showDclDialog(file, dialog, nullptr, nullptr, [](ui::DclHandle d) {
    ui::actionTile(d, "yes", [](const ui::DclCallbackPacket&) { ui::doneDialog(nullptr, 1); });
    ui::actionTile(d, "no", [](const ui::DclCallbackPacket&) { ui::doneDialog(nullptr, 2); });
  });
  return answer == 1;
}

// The base point and the selection every way starts with; false when either is not given.
bool askBaseAndSelection(Way way, Point3d& base, std::string& set) {
  if (getWorldPoint(nullptr, "\n삽입점: ", base) != host::RTNORM) return false;
  if (host::editor::ssGet("", nullptr, nullptr, nullptr, set) != host::RTNORM) {
    if (way == kBlockInsert) print("\n<*ERROR*> 정확하게 선택이 되지 않았습니다.");
    return false;
  }
  return true;
}

// Explodes the selection's inserts; the set then holds every piece they made and the other
// selected entities.
void explodeInserts(std::string& set) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  std::vector<host::db::ObjectId> others;
  std::string inserts;
  for (host::db::ObjectId id : host::editor::selectionMembers(set)) {
    if (std::strcmp(db->peek(id)->dxfName(), "INSERT") == 0) {
      std::string made;
      host::editor::ssAdd(id, inserts, made);
      if (inserts.empty()) inserts = made;
    } else {
      others.push_back(id);
    }
  }
  if (inserts.empty()) return;
  const host::db::ObjectId before = lastEntity();
  command({word("explode"), selectionSet(inserts)});
  host::editor::ssFree(inserts);
  for (host::db::ObjectId id = host::db::entnext(*db, before); !id.isNull();
       id = host::db::entnext(*db, id)) {
    const char* kind = db->peek(id)->dxfName();
    if (std::strcmp(kind, "VERTEX") != 0 && std::strcmp(kind, "SEQEND") != 0 &&
        std::strcmp(kind, "ATTRIB") != 0)
      others.push_back(id);
  }
  host::editor::ssFree(set);
  set.clear();
  for (host::db::ObjectId id : others) {
    std::string made;
    host::editor::ssAdd(id, set, made);
    if (set.empty()) set = made;
  }
}

// Runs one INSERT or XREF; true when it placed an insert. Only an insert it made is dragged
// afterwards: when the step fails, the last entity is one the person never picked.
bool placedBy(std::vector<InputToken> answers) {
  host::db::Database* db = host::editor::Session::current().workingDatabase();
  if (!db) return false;
  const host::db::Handle seed = db->handleSeed();
  command(std::move(answers));
  const host::db::ObjectId last = lastEntity();
  const host::db::DbObject* made = last.isNull() ? nullptr : db->peek(last);
  return made && last.handle() >= seed && std::strcmp(made->dxfName(), "INSERT") == 0;
}

bool insertAt(const std::string& block, const Point3d& base) {
  return placedBy({word("insert"), word(block), at(base), enter(), enter(), enter()});
}

bool attachAt(const std::string& name, const Point3d& base) {
  return placedBy({word("xref"), enter(), word(name), at(base), enter(), enter(), enter()});
}

void writeFile(const std::string& name, bool replace, const Point3d& base, const std::string& set) {
  std::vector<InputToken> answers = {word("wblock"), word(name)};
  if (replace) answers.push_back(word("Y"));
  for (InputToken t : {enter(), at(base), selectionSet(set), enter()})
    answers.push_back(std::move(t));
  command(std::move(answers));
}

// Runs one way; true when an insert or an external reference was placed.
bool runWay(Way way, const std::string& name, const std::string& dclFile) {
  Point3d base;
  std::string set;
  if (!askBaseAndSelection(way, base, set)) return false;
  const bool blockExists = existingBlock(name) == Existing::kBlock;
  bool placed = false;
  if (way == kBlockInsert) {
    if (blockExists) {
      explodeInserts(set);
      command({word("block"), word(name), word("Y"), at(base), selectionSet(set), enter()});
      placed = askYesNo(dclFile, "b_exists") && insertAt(name, base);
    } else {
      command({word("block"), word(name), at(base), selectionSet(set), enter()});
      placed = insertAt(name, base);
    }
  } else {
    const bool fileExists = !host::editor::findDrawingFile(name + ".dwg").empty();
    if (fileExists) explodeInserts(set);
    // WBLOCK writes into the working folder and asks to replace only a file there.
    writeFile(name, !host::editor::findDrawingFile("./" + name + ".dwg").empty(), base, set);
    if (way == kFileInsert) {
      if (fileExists && blockExists) {
        placed = askYesNo(dclFile, "b_exists") && insertAt(name + "=" + name, base);
      } else {
        placed = insertAt(name, base);
      }
    } else {
      // A file written over an existing one is attached as a new one is.
      placed = attachAt(name, base);
    }
  }
  if (!set.empty()) host::editor::ssFree(set);
  if (placed) command({word("move"), word("l"), enter(), at(base), InputToken::pause()});
  return placed;
}

}  // namespace

char invalidBlockNameCharacter(const std::string& name) {
  static const char kInvalid[] = "] #@.?*~[,'!%^&()+={}|;\"<>";
  for (char c : name)
    if (std::strchr(kInvalid, c)) return c;
  return 0;
}

}  // namespace qv::util

int BlockMakeTools() {
  using namespace qv::util;
  namespace ui = host::ui;
  qv::runCommand({.banner = "\n>> Block Make Tool"}, [] {
    BlockMakeState& state = blockMakeState.get();
    const std::string file = qv::GetQuarventLocation(qv::kRoleLisp) + "/BLMAKE.DCL";
    // A name with a character a block name may not hold is refused until it is mended.
    auto nameOk = [&state](ui::DclHandle d) {
      if (state.name.empty()) {
        ui::alert("Block 이름이 올바르지 않습니다.");
      } else if (invalidBlockNameCharacter(state.name)) {
        qv::print(kBadName);
      } else if (const std::string why = blockRuleRefusal(state.name); !why.empty()) {
        qv::print(why);
      } else {
        return true;
      }
      ui::modeTile(d, "bname", 2);
      return false;
    };
    const int way = qv::showDclDialog(file, "blmake", nullptr, nullptr, [&](ui::DclHandle d) {
      ui::modeTile(d, "bname", 2);
      ui::setTile(d, "bname", state.name);
      ui::actionTile(d, "bname", [&state](const ui::DclCallbackPacket& p) {
        state.name = p.value;
        if (!state.name.empty() && invalidBlockNameCharacter(state.name)) {
          qv::print(kBadName);
          ui::modeTile(p.dialog, "bname", 2);
        }
      });
      const char* const keys[] = {"bi", "wbi", "wxi"};
      for (int k = 0; k < 3; ++k)
        ui::actionTile(d, keys[k], [&, k](const ui::DclCallbackPacket& p) {
          if (nameOk(p.dialog)) ui::doneDialog(nullptr, k + 1);
        });
      ui::actionTile(d, "exit", [](const ui::DclCallbackPacket&) { ui::doneDialog(nullptr, 0); });
    });
    if (way < kBlockInsert || way > kFileXref) return;
    switch (existingBlock(state.name)) {
      case Existing::kNone:
        runWay(static_cast<Way>(way), state.name, file);
        break;
      case Existing::kBlock:
        if (way == kFileXref)
          qv::print("\n<*ERROR*> XREF가 이미 올려졌습니다.");
        else if (askYesNo(file, "b_repl"))
          runWay(static_cast<Way>(way), state.name, file);
        break;
      case Existing::kXref:
        if (way != kFileXref) qv::print("\n<*ERROR*> INSERT가 이미 올려졌습니다.");
        break;
    }
  });
  return host::RTNORM;
}
