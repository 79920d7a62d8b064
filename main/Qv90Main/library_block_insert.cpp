// bkin: inserts a block drawing of the library (Libr folder) on the layer of a code, by
// insertion point with the scale and rotation its mode asks for, or as a door or window
// opening placed by two points.
#include <strings.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/base/ascii_case.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/os/text_columns.h"
#include "main/Qv90Main/main_module.h"
#include "runtime/command_environment.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"
#include "runtime/layer_setup.h"
#include "runtime/library_block_path.h"

namespace qv::main {

namespace {

using host::editor::InputToken;
using host::geom::Point3d;

// Turns a library block and a few user picks into the answers of one insert command. bkin finds
// the path and sets the layer, then takes either the opening way, with two points, or the mode's
// way, with point, scale and rotation. Both end in insert, and a cancelled point or scale prompt
// returns before it. Enter tokens accept the command's default, and pause tokens leave that answer
// to the user.
constexpr const char* kPointPrompt = "\n삽입점: ";
constexpr const char* kRotationPrompt = "\n회전 각도 <0.00>: ";
constexpr const char* kScalePrompt = "\n축척 <1>: ";

// The answers must follow the command's own prompt order: file, insertion point, X scale, Y scale,
// rotation. Enter at the Y scale repeats the X scale.
void insert(std::vector<InputToken> answers) {
  answers.insert(answers.begin(), InputToken::typed("insert"));
  command(std::move(answers));
}

// The opening's place, asked by its two points: the first point, the direction towards the
// second and the distance between them.
struct Opening {
  Point3d point, second;
  double angle = 0;   // radians
  double length = 0;  // the opening's width
  double shift = 0;   // moved along the angle when flipped
  bool flipped = false;
};

bool askOpening(Opening& o) {
  if (host::editor::getPoint(nullptr, "\n개구부 첫째 점: ", o.point) != host::RTNORM) return false;
  if (host::editor::getPoint(&o.point, "\n개구부 둘째 점: ", o.second) != host::RTNORM)
    return false;
  // From (0,0) to (0,900) this gives an angle of pi/2 and a length of 900. The order of the picks
  // matters, since swapping them turns the opening by half a turn.
  o.angle = std::atan2(o.second.y - o.point.y, o.second.x - o.point.x);
  o.length = std::hypot(o.second.x - o.point.x, o.second.y - o.point.y);
  return true;
}

void insertOpening(const std::string& path, const std::string& layerCode) {
  Opening o;
  if (!askOpening(o)) return;
  setlayer(layerCode.c_str());
  // Upper case serves only the name tests below; the insert itself gets the path as it came.
  std::string name = host::os::upperCp949(path);
  Point3d at = o.point;
  double angle = o.angle;
  bool window = name.find("/WIND/") != std::string::npos;
  // This block sits at the middle of the opening: points (0,0) and (900,0) place it at (450,0). A
  // 2P-W3 window goes to the second point, and everything else stays at the first.
  if (name.find("2P-D305.DWG") != std::string::npos) {
    at = polar(at, angle, o.length / 2);
  } else if (window && name.find("2P-W3") != std::string::npos) {
    at = o.second;
  }
  if ((!window || name.find("2P-W3") != std::string::npos) && o.flipped) {
    at = polar(at, angle, o.shift);
    angle += std::numbers::pi;
  }
  // The angle is kept in radians for polar, while the command takes degrees: pi/2 is sent as 90.
  insert({InputToken::typed(path), InputToken::of(at), InputToken::enter(), InputToken::enter(),
          InputToken::of(angle * 180.0 / std::numbers::pi)});
}

// Mode 4 and 5 scale; false when the prompt was cancelled.
bool askScale(double enterValue, double& scale) {
  double answer = 0;
  int rc = host::editor::getReal(kScalePrompt, answer);
  // Enter alone is a valid answer and not a cancel, so it must be told apart before the general
  // failure test.
  if (rc == host::RTNONE) {
    scale = enterValue;
    return true;
  }
  if (rc != host::RTNORM) return false;
  scale = answer;
  return true;
}

void insertAtPoint(const std::string& path, const std::string& file, int mode,
                   const std::string& layerCode) {
  // Object snap is set before the first point is asked, so that it applies to the picks below.
  qv::setSysInt("OSMODE", 33);
  double ltScale = savedLtScale();
  Point3d at;
  if (mode == 10) {
    if (host::editor::getPoint(nullptr, kPointPrompt, at) != host::RTNORM) return;
    char prompt[80];
    std::snprintf(prompt, sizeof prompt, "\n축척 <%.0f>: ", ltScale);
    double scale = 0;
    int rc = host::editor::getReal(prompt, scale);
    if (rc == host::RTNONE)
      scale = ltScale;  // Enter takes the value the prompt shows
    else if (rc != host::RTNORM)
      return;
    print(kRotationPrompt);
    insert({InputToken::typed(path), InputToken::of(at), InputToken::of(scale), InputToken::enter(),
            InputToken::pause()});
    return;
  }
  // Mode 10 has already returned, so any other mode outside 1 to 5 ends here, before the user is
  // asked anything.
  if (mode < 1 || mode > 5) return;
  if (host::editor::getPoint(nullptr, kPointPrompt, at) != host::RTNORM) return;
  InputToken where = InputToken::of(at), file_ = InputToken::typed(path);
  // Modes 1 to 3 need no scale worked out here: 1 fixes scale 1 and rotation 0, 2 leaves the
  // rotation to the user, 3 leaves the scale. Modes 4 and 5 go on below the switch.
  switch (mode) {
    case 1:
      insert({file_, where, InputToken::of(1.0), InputToken::enter(), InputToken::of(0.0)});
      return;
    case 2:
      print(kRotationPrompt);
      insert({file_, where, InputToken::of(1.0), InputToken::of(1.0), InputToken::pause()});
      return;
    case 3:
      print(kScalePrompt);
      insert({file_, where, InputToken::pause(), InputToken::enter(), InputToken::of(0.0)});
      return;
    default:
      break;
  }
  double scale = 1.0;
  if (mode == 4) {
    // Mode 4 asks for a scale only as a last resort: an LTSCALE of 50 is used unasked, a value of
    // 1 brings the prompt, and this one file stays at 1 whatever the value.
    if (host::sameIgnoringAsciiCase(file, "2p-s120.dwg"))
      scale = 1.0;
    else if (ltScale != 1.0)
      scale = ltScale;
    else if (!askScale(1.0, scale))
      return;
  } else {
    if (!askScale(ltScale, scale)) return;
    // A block cannot be inserted at scale 0, so a zero becomes 1.
    if (scale == 0) scale = 1.0;
  }
  if (mode == 4 && isLibraryAttributeSymbol(file)) {
    // With ATTDIA at 1 the insert command asks attribute values in a dialog. setlayer then hands
    // back the layer's name, which is made current by command; the last Enter closes the -layer
    // prompt.
    qv::setSysInt("ATTDIA", 1);
    std::string layer;
    setlayer(layerCode.c_str(), &layer);
    command({InputToken::typed("-layer"), InputToken::typed("s"), InputToken::typed(layer),
             InputToken::enter()});
  }
  print(kRotationPrompt);
  insert({file_, where, InputToken::of(scale), InputToken::enter(), InputToken::pause()});
}

}  // namespace

void bkin(const std::string& category, const std::string& file, int mode,
          const std::string& layerCode) {
  runCommand({.guard = false}, [&] {
    std::string path = libraryBlockPath(category, file);
    setlayer(layerCode.c_str());
    // A plan symbol takes its place and rotation from two points, so its mode is not used.
    if (isLibraryPlanSymbol(category, file))
      insertOpening(path, layerCode);
    else
      insertAtPoint(path, file, mode, layerCode);
  });
}

}  // namespace qv::main
