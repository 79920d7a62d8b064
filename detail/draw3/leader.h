// The leader command's parts: the settings dialog, the end marks, the text lines and the seven
// leader shapes, on the host's drawing commands.
#pragma once

#include <string>
#include <vector>

#include "host/editor/input_token.h"
#include "host/geom/point.h"

namespace qv::detail {

namespace draw3 {

using host::geom::Point3d;

// The settings dialog "leader" of LEADER.DCL: its end status (0 when it could not be shown).
int showLeaderDialog();
// The leader type dialog "led_select" of LEADER.DCL by itself: its end status (0 when the file
// cannot be loaded, -1 when the dialog cannot be made).
int showLeaderTypeDialog();

// The values a leader is drawn with, read from the settings.
struct LeaderSizes {
  double mark = 0;    // m
  double height = 0;  // h
  double gap() const { return 0.3 * height; }
  double pitch() const { return 1.5 * height; }
};
LeaderSizes leaderSizes();

// Runs a host command; false when it did not end normally.
bool send(std::vector<host::editor::InputToken> answers);
// The leader (text) layer and colour made current; false when the colour could not be set.
bool leaderOn();
bool textOn();

// End marks with a straight first segment from p1 to p2 (the segment included), with an arc
// through p2 to p3, with a curve to p2, and the mark alone at a point (kind 1 becomes 4).
bool drawStraightMark(int kind, const Point3d& p1, const Point3d& p2, double direction);
bool drawArcMark(int kind, const Point3d& p1, const Point3d& p2, const Point3d& p3);
bool drawCurveMark(int kind, const Point3d& p1, const Point3d& p2);
bool drawMarkAlone(int& kind, const Point3d& at);

// One text line asked on the command line: typed, or "D" for the leader text library.
enum class LineReply { kText, kEmpty, kCancel };
LineReply askLeaderLine(std::string& text);
// "text" "j" justification point height rotation text, on the text layer.
bool placeLeaderLine(const char* justification, const Point3d& at, const std::string& text);

// The seven leader shapes.
void drawLeaderType(int type);

}  // namespace draw3

}  // namespace qv::detail
