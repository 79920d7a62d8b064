// The steps the commands of module Qv90SymDraw1 share: host commands that
// tell the entity they made, group values of an entity's data list, text heights and angles.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/db/typed_value.h"
#include "host/editor/input_token.h"
#include "host/geom/point.h"
#include "runtime/command_frame.h"
#include "runtime/host_calls.h"

namespace qv::symbols::symdraw1 {

using host::editor::InputToken;
using host::geom::Point3d;

inline constexpr const char* kDialogNotMade = "\n<*ERROR*> 대화상자를 초기화 할 수 없습니다.";

// Sends a host command with snaps off; `made` gets the last entity when the command added one,
// else null.
int commandMaking(std::vector<InputToken> answers, host::db::ObjectId& made);
// "line" a, b, Enter; `made` gets the line.
int lineMaking(const Point3d& a, const Point3d& b, host::db::ObjectId& made);
int DrawLine(const Point3d& a, const Point3d& b);

// The direction from a to b.
double AngleOf(const Point3d& a, const Point3d& b);
inline constexpr double kQuarter = 1.57079632679489661923;
inline constexpr double kHalfTurn = 3.14159265358979323846;

// The entity's data list with the first value of `code` replaced (added when the list has
// none), written back. False when the entity cannot be read or changed.
bool setEntityGroup(host::db::ObjectId entity, int code, const host::db::TypedValue& value);
// The point of group `code` (10 start, 11 end of a line) replaced by the UCS point `point`
// and written back.
bool SetEntityPoint(host::db::ObjectId entity, const Point3d& point, int code);

// The fixed height of the style (the current one when empty); 0 when the style asks for one.
double fixedTextHeight(const std::string& style = {});

// A distance or real in the decimal form of the drawing's precision, as a prompt's default.
std::string DecimalText(double value, int precision = -1);

// Angles are equal within the drawing tolerance.
bool SameAngle(double a, double b);

}  // namespace qv::symbols::symdraw1
