// InsertLibraryBlock: a library block put into the drawing after the browser closed. Door and
// window plan symbols go into the opening the wall module cuts, turned along the wall; other
// items are inserted at a picked point by their insertion mode, with the option and edit
// prompts when the browser's prompt switch is on.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "host/base/status.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/lisp/functions.h"
#include "host/os/text_columns.h"
#include "host/ui/dcl_functions.h"
#include "library/block_library.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/library_block_path.h"
#include "runtime/pick_list.h"

namespace qv::lib {

namespace {

namespace ed = host::editor;

constexpr const char* kPointPrompt = "\n삽입점: ";
constexpr const char* kRotationPrompt = "\n회전 각도 <0.00>: ";
constexpr const char* kScalePrompt = "\n축척 <1>: ";
constexpr double kDegrees = 180.0 / std::numbers::pi;

void insert(const std::string& path, const Point3d& at, InputToken scale, InputToken yScale,
            InputToken rotation) {
  qv::command({word("insert"), word(path), qv::at(at), std::move(scale), std::move(yScale),
               std::move(rotation)});
}

// A world direction as an angle of the current UCS, in degrees: what INSERT reads.
double ucsDegrees(double worldAngle) {
  const Point3d x = sysPoint("UCSXDIR");
  const double ucsAngle = x.x == 0 && x.y == 0 ? 0 : std::atan2(x.y, x.x);
  return (worldAngle - ucsAngle) * kDegrees;
}

// The door or window plan symbol in the opening the wall module cuts; a plain point when it
// cuts none.
void insertPlanSymbol(const std::string& path, const std::string& layerCode) {
  int side = 0;
  double angle = 0, point[3] = {0, 0, 0};
  if (wot4Export(2, &side, &angle, point) == 0) {
    Point3d at;
    if (getWorldPoint(nullptr, kPointPrompt, at) != host::RTNORM) return;
    setlayer(layerCode.c_str());
    insert(path, at, real(1.0), enter(), real(0.0));
    return;
  }
  setlayer(layerCode.c_str());
  const double width = librarySettings().selectedNumber;
  const std::string upper = host::os::upperCp949(path);
  const bool middleDoor = upper.find("2P-D305.DWG") != std::string::npos;
  const bool turningWindow =
      upper.find("WIND") != std::string::npos && upper.find("2P-W3") != std::string::npos;
  Point3d base(point[0], point[1], point[2]);
  if (middleDoor) base = polar(base, angle, width / 2);
  double rotation = angle;
  if (((upper.find("DOOR") != std::string::npos && !middleDoor) || turningWindow) && side != 0) {
    base = polar(base, angle, width);
    rotation = angle - std::numbers::pi;
  }
  insert(path, base, enter(), enter(), real(ucsDegrees(rotation)));
}

// Mode 4 and 5 scale: Enter keeps 1; false when the prompt ended otherwise.
bool askScale(double& scale) {
  double answer = 0;
  const int rc = ed::getReal(kScalePrompt, answer);
  if (rc == host::RTNONE) return true;
  if (rc != host::RTNORM) return false;
  scale = answer;
  return true;
}

struct Insertion {
  std::string path, file, layerName;
  int mode = 0;
  Point3d at;
  double scale = 1;
  bool attributePending = false;
  bool inserted = false;
};

// Inserts at `ins.at` by the mode table; false when a prompt of its own was cancelled.
void insertByMode(Insertion& ins) {
  switch (ins.mode) {
    case 1:
      insert(ins.path, ins.at, real(1.0), enter(), real(0.0));
      break;
    case 2:
      print(kRotationPrompt);
      insert(ins.path, ins.at, real(1.0), real(1.0), InputToken::pause());
      break;
    case 3:
      print(kScalePrompt);
      insert(ins.path, ins.at, InputToken::pause(), enter(), real(0.0));
      break;
    case 4:
      if (!isLibraryFile(ins.file, "2p-s120.dwg") && !askScale(ins.scale)) return;
      if (isLibraryAttributeSymbol(ins.file)) {
        ins.attributePending = true;
        return;
      }
      print(kRotationPrompt);
      insert(ins.path, ins.at, real(ins.scale), enter(), InputToken::pause());
      break;
    case 5:
      if (!askScale(ins.scale)) return;
      if (ins.scale == 0) ins.scale = 1;
      print(kRotationPrompt);
      insert(ins.path, ins.at, real(ins.scale), enter(), InputToken::pause());
      break;
    default:
      return;
  }
  ins.inserted = true;
}

// Mode 10: point, scale shown with the current one, the rotation left to INSERT.
void insertScaled(Insertion& ins) {
  if (getWorldPoint(nullptr, kPointPrompt, ins.at) != host::RTNORM) return;
  char prompt[64];
  std::snprintf(prompt, sizeof prompt, "\n축척 <%.0f>: ", ins.scale);
  double answer = 0;
  const int rc = ed::getReal(prompt, answer);
  if (rc == host::RTNONE)
    ins.scale = 1;
  else if (rc == host::RTNORM)
    ins.scale = answer;
  else
    return;
  print(kRotationPrompt);
  insert(ins.path, ins.at, real(ins.scale), enter(), InputToken::pause());
  ins.inserted = true;
}

void pickColor() {
  LibrarySettings& s = librarySettings();
  host::lisp::ResBufList result;
  const int rc =
      host::lisp::invoke("acad_colordlg", {host::lisp::ResBuf::integer(s.lastColor)}, result);
  if (rc != host::RTNORM) {
    host::ui::alert("\nACAD_COLORDLG Function call failed.");
    return;
  }
  if (result.empty() || !result.front().isInt()) return;
  const auto color = result.front().integer();
  if (color < 0 || color > 256) return;
  s.lastColor = static_cast<short>(color);
  SetCurrentColor(s.lastColor);
}

// A name picked from the pick-list dialog of `kind`; "" when none was.
std::string pickName(const char* kind, const std::string& current) {
  if (get_layer(kind, current, "S") != host::RTNORM) return {};
  const PickListState& list = pickList();
  if (!list.accepted || list.picked < 0 || list.picked >= static_cast<int>(list.names.size()))
    return {};
  return list.names[list.picked];
}

// The option prompt: layer, colour and linetype until a point inserts or the prompt ends.
void optionPrompt(Insertion& ins) {
  while (true) {
    ed::initGet(8, "Layer Color LType Quit");
    const int rc =
        getWorldPoint(nullptr, "\n레이어(L)/색상(C)/선유형(LT)/종료(Q)/<삽입점>: ", ins.at);
    if (rc == host::RTNORM) {
      insertByMode(ins);
      return;
    }
    if (rc != host::RTKWORD) return;
    std::string keyword;
    ed::getInput(keyword);
    if (keyword == "Layer") {
      const std::string name = pickName("LAYER", ins.layerName);
      if (!name.empty()) command({word("-layer"), word("s"), word(name), enter()});
    } else if (keyword == "Color") {
      pickColor();
    } else if (keyword == "LType") {
      const std::string name = pickName("LTYPE", "CONTINUOUS");
      if (!name.empty()) command({word("-linetype"), word("s"), word(name), enter()});
    } else {
      return;
    }
  }
}

// The inserted block's insertion point (world); false when the drawing has no last entity.
bool lastInsertionPoint(host::db::ObjectId& id, Point3d& base) {
  id = lastEntity();
  if (id.isNull()) return false;
  host::db::Database* db = ed::Session::current().workingDatabase();
  host::db::BlockReference* ref = nullptr;
  if (!db || db->open(ref, id, host::db::OpenMode::kForRead) != host::ErrorStatus::eOk) {
    base = Point3d();
    return true;
  }
  base = ref->position();
  ref->close();
  return true;
}

void editPrompt() {
  ed::initGet(128, "Copy mIrror Move Rotate Scale Undo Quit");
  std::string answer;
  const int rc =
      ed::getKword("\n복사(C)/반사(I)/이동(M)/회전(R)/축척(S)/취소(U)/종료(Q): ", answer);
  if (rc != host::RTNORM && rc != host::RTKWORD) return;
  if (rc == host::RTKWORD) ed::getInput(answer);
  host::db::ObjectId last;
  Point3d base;
  const bool found = lastInsertionPoint(last, base);
  if (answer == "Copy") {
    if (!found) {
      print("<*ERROR*> 엔티티를 찾을 수 없습니다.");
      return;
    }
    Point3d to;
    if (getWorldPoint(&base, "\n변위점: ", to) != host::RTNORM) return;
    command({word("copy"), entity(last), enter(), qv::at(base), qv::at(to)});
  } else if (answer == "mIrror") {
    print("\nMirror선의 첫번째 점: ");
    command(
        {word("mirror"), word("l"), enter(), InputToken::pause(), InputToken::pause(), word("y")});
  } else if (answer == "Move") {
    command({word("move"), word("l"), enter(), qv::at(base), InputToken::pause()});
  } else if (answer == "Rotate") {
    print(kRotationPrompt);
    command({word("rotate"), word("l"), enter(), qv::at(base), InputToken::pause()});
  } else if (answer == "Scale") {
    print(kScalePrompt);
    command({word("scale"), word("l"), enter(), qv::at(base), InputToken::pause()});
  } else if (answer == "Undo") {
    command({word("u")});
    command({word("redraw")});
  }
}

void insertAttributeSymbol(Insertion& ins) {
  const int attdia = sysInt("ATTDIA");
  setSysInt("ATTDIA", 1);
  command({word("-layer"), word("s"), word(ins.layerName), enter()});
  print(kRotationPrompt);
  insert(ins.path, ins.at, real(ins.scale), enter(), InputToken::pause());
  // The attribute dialog comes after the rotation: ATTDIA goes back once INSERT has ended.
  finishCommand();
  setSysInt("ATTDIA", attdia);
}

void insertOrdinary(Insertion& ins) {
  setSysInt("OSMODE", 33);
  if (ins.mode == 10) {
    insertScaled(ins);
  } else if (librarySettings().promptSwitch != "1") {
    if (getWorldPoint(nullptr, kPointPrompt, ins.at) != host::RTNORM) return;
    insertByMode(ins);
  } else {
    optionPrompt(ins);
  }
  if (ins.attributePending) {
    insertAttributeSymbol(ins);
  } else if (librarySettings().promptSwitch == "1" && ins.inserted) {
    editPrompt();
    ins.scale = 1;
  }
}

}  // namespace

}  // namespace qv::lib

void InsertLibraryBlock(const char* folder, const char* file, int mode, const char* layerCode) {
  using namespace qv::lib;
  if (!folder || !file || !layerCode) return;
  qv::runCommand({.guard = false}, [&] {
    Insertion ins;
    ins.file = file;
    ins.mode = mode;
    ins.path = qv::libraryBlockPath(folder, file);
    setlayer(layerCode, &ins.layerName);
    if (qv::isLibraryPlanSymbol(folder, file))
      insertPlanSymbol(ins.path, layerCode);
    else
      insertOrdinary(ins);
  });
}
