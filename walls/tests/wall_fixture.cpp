/*
 * Loads the wall module for the wall tests and supplies what they compare and type. Arcs read from
 * the drawing are matched against arcs built at the fixture's offset, in any order but one for
 * one. The rest makes the sites, their test names and the dialog answers.
 */
#include "walls/tests/wall_fixture.h"

#include <cmath>
#include <cstdio>

#include "host/db/arc.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "host/geom/ucs.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"

namespace walltest {

using host::geom::Point3d;

void WallDrawTest::SetUp() {
  ASSERT_EQ(host.load("Qv90WallDraw"), "");
}

std::vector<ArcSeg> WallDrawing::arcs() {
  std::vector<ArcSeg> out;
  for (host::db::ObjectId id : test_.host.db().modelSpaceEntities()) {
    const auto* arc = dynamic_cast<const host::db::Arc*>(test_.host.db().peek(id));
    if (arc && !id.isErased())
      out.push_back({arc->layer(), host::geom::ocsToWcs(arc->center(), arc->normal()),
                     arc->radius(), arc->startPoint(), arc->endPoint()});
  }
  return out;
}

ArcSeg WallDrawing::arc(const std::string& layer, double cx, double cy, double r, double x1,
                        double y1, double x2, double y2) const {
  return {layer, test_.pt(cx, cy), r, test_.pt(x1, y1), test_.pt(x2, y2)};
}

namespace {

// The ends match either way round, so the two halves of one circle compare equal; only the count
// kept in SameArcs tells a full ring from a single half.
bool sameArc(const ArcSeg& a, const ArcSeg& b, double tol) {
  if (a.layer != b.layer || a.center.distanceTo(b.center) > tol ||
      std::abs(a.radius - b.radius) > tol)
    return false;
  return (a.a.distanceTo(b.a) <= tol && a.b.distanceTo(b.b) <= tol) ||
         (a.a.distanceTo(b.b) <= tol && a.b.distanceTo(b.a) <= tol);
}

std::string arcText(const ArcSeg& s) {
  char buf[224];
  std::snprintf(buf, sizeof buf, "%s c(%.4f, %.4f) r %.4f (%.4f, %.4f)-(%.4f, %.4f)",
                s.layer.c_str(), s.center.x, s.center.y, s.radius, s.a.x, s.a.y, s.b.x, s.b.y);
  return buf;
}

}  // namespace

::testing::AssertionResult SameArcs(const std::vector<ArcSeg>& actual,
                                    const std::vector<ArcSeg>& expected, double tol) {
  // An actual arc can serve one expected arc only, so an arc drawn twice is reported as extra.
  std::vector<bool> used(actual.size(), false);
  std::string missing;
  for (const ArcSeg& e : expected) {
    bool found = false;
    for (std::size_t i = 0; i < actual.size() && !found; ++i)
      if (!used[i] && sameArc(actual[i], e, tol)) used[i] = found = true;
    if (!found) missing += "\n  missing " + arcText(e);
  }
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (!used[i]) missing += "\n  extra   " + arcText(actual[i]);
  if (missing.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << missing;
}

std::vector<Site> Sites(const std::vector<double>& turns, const std::vector<double>& offsets) {
  std::vector<Site> out;
  for (double t : turns)
    for (double o : offsets)
      out.push_back({t, o});
  return out;
}

// An offset is named by its power of ten, 1e6 giving "at6"; 0 has no logarithm and becomes
// "origin". Turns are cut to whole degrees, so 22 and 22.5 would collide, and GoogleTest needs
// unique names.
std::string SiteName(const ::testing::TestParamInfo<Site>& info) {
  const Site& s = info.param;
  std::string name = s.turn == 0 ? "" : "turn" + std::to_string(int(s.turn)) + "_";
  return name + (s.offset == 0 ? std::string("origin")
                               : "at" + std::to_string(int(std::lround(std::log10(s.offset)))));
}

// The extra directives follow the defaults, so "#set 648 20" replaces the 0 set before it. They
// must end in a newline, or "#close 1" runs into their last line.
std::string WallDialog(int typeRow, int position, const std::string& extra) {
  return "#dialog 129\n#select 644 " + std::to_string(typeRow) + "\n#select 622 " +
         std::to_string(position) + "\n#set 648 0\n#set 621 0\n#set 620 0\n" + extra + "#close 1\n";
}

}  // namespace walltest
