// What the modify tools share of the host: answers of scripted host commands, reals written
// for them, polar points, the last entity and a line's data.
#pragma once

#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/editor/input_token.h"
#include "host/geom/point.h"

namespace mtool {

using host::editor::InputToken;
using host::geom::Point3d;

inline InputToken Word(std::string text) {
  return InputToken::typed(std::move(text));
}
inline InputToken Pt(const Point3d& p) {
  return InputToken::of(p);
}
inline InputToken Ent(host::db::ObjectId id) {
  return InputToken::of(id);
}
inline InputToken Set(const std::string& set) {
  return InputToken::selection(set);
}
inline InputToken Enter() {
  return InputToken::enter();
}
int Command(std::vector<InputToken> answers);

// Up to 25 significant digits, as the tools write reals.
std::string RealText(double value);
Point3d Polar(const Point3d& from, double angle, double distance);
Point3d Middle(const Point3d& a, const Point3d& b);
host::db::ObjectId LastEntity();
void SetOsmode(int value);

// A LINE's data as the tools read its entity list.
struct LineData {
  host::db::ObjectId id;
  Point3d start, end;
  std::string layer;
  std::string linetype = "bylayer";  // "bylayer" when the list has none
  int color = 256;                   // 256 when the list has none
};
// False for anything but a LINE.
bool ReadLineData(host::db::ObjectId id, LineData& out);
// The entity's kind ("LINE", "ARC" ...) and layer; false when it cannot be read.
bool ReadKindAndLayer(host::db::ObjectId id, std::string& kind, std::string& layer);

}  // namespace mtool
