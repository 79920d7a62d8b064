/*
 * Implements the fixture that module tests use to drive a host and read the drawing back. Tests
 * place geometry in local coordinates, which pt turns and moves; at and seg both go through pt, so
 * typed points and expected segments agree. Scripts go in through run, and the results come back
 * from model space or the system variables of the current document.
 */
#include "testing/drawing_test.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "runtime/host_calls.h"
#include "rxEntityMakers.h"
#include "rxSymbolTables.h"

namespace qvtest {

// A script that stops half-way fails the test but does not end it, and the transcript up to there
// is still returned. Taking the output empties it, so the next run returns only its own text.
std::string DrawingTest::run(const std::string& script) {
  std::string error;
  EXPECT_TRUE(host.runScript(script, &error)) << error;
  return host.takeOutput();
}

std::vector<Seg> DrawingTest::lines() {
  std::vector<Seg> out;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    // The cast gives null for other kinds of entity, and erased ids are passed over, so only live
    // lines are collected.
    const auto* line = dynamic_cast<const host::db::Line*>(host.db().peek(id));
    if (line && !id.isErased())
      out.push_back({line->layer(), line->startPoint(), line->endPoint()});
  }
  return out;
}

std::vector<Seg> DrawingTest::linesOn(const std::string& layer) {
  std::vector<Seg> out;
  for (const Seg& s : lines())
    if (s.layer == layer) out.push_back(s);
  return out;
}

int DrawingTest::count(const std::string& kind) {
  int n = 0;
  for (host::db::ObjectId id : host.db().modelSpaceEntities()) {
    const host::db::DbObject* o = host.db().peek(id);
    if (o && !id.isErased() && kind == o->dxfName()) ++n;
  }
  return n;
}

host::db::ObjectId DrawingTest::fixtureLine(const std::string& layer, double x1, double y1,
                                            double x2, double y2, bool restoreCurrentLayer) {
  if (!rxHasLayer(layer)) {
    // The current layer's name has to be read before the new layer is made, or there would be
    // nothing to go back to.
    const std::string current = restoreCurrentLayer ? qv::sysString("CLAYER") : std::string();
    rxMakeLayer(layer, 2, "CONTINUOUS");
    if (restoreCurrentLayer) rxSetCurrentLayer(current);
  }
  Seg s = seg(layer, x1, y1, x2, y2);
  host::db::ObjectId id;
  EXPECT_EQ(rxMakeLineId(id, s.a, s.b, layer, 256), host::ErrorStatus::eOk);
  return id;
}

// Turns first, then moves: with turn 90 and offset 10, the local point (5, 0) becomes (10, 15) to
// rounding.
host::geom::Point3d DrawingTest::pt(double x, double y) const {
  if (turn == 0) return {x + offset, y + offset, 0};
  const double a = turn * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  return {x * c - y * s + offset, x * s + y * c + offset, 0};
}

std::string DrawingTest::at(double x, double y) const {
  char buf[96];
  const host::geom::Point3d p = pt(x, y);
  // Seventeen significant digits bring a double back exactly, so a turned point is typed just as
  // pt computed it. Without a turn, four decimals are typed, and 1/3 goes in as 0.3333.
  std::snprintf(buf, sizeof buf, turn == 0 ? "%.4f,%.4f" : "%.17g,%.17g", p.x, p.y);
  return buf;
}

Seg DrawingTest::seg(const std::string& layer, double x1, double y1, double x2, double y2) const {
  return {layer, pt(x1, y1), pt(x2, y2)};
}

int DrawingTest::sysInt(const char* name) {
  return host.session().sysvars().getShort(host.session().currentDocument(), name, -1);
}

double DrawingTest::sysReal(const char* name) {
  return host.session().sysvars().getReal(host.session().currentDocument(), name);
}

std::string DrawingTest::sysString(const char* name) {
  return host.session().sysvars().getString(host.session().currentDocument(), name);
}

void DrawingTest::setString(const char* name, const std::string& value) {
  host.session().sysvars().set(host.session().currentDocument(), name,
                               host::db::TypedValue(host::editor::RTSTR, value));
}

void DrawingTest::setReal(const char* name, double value) {
  host.session().sysvars().set(host.session().currentDocument(), name,
                               host::db::TypedValue(host::editor::RTREAL, value));
}

void DrawingTest::freshDrawing() {
  host.session().newDocument();
}

// The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice in
// "aaa".
std::size_t Occurrences(const std::string& out, const std::string& text) {
  std::size_t n = 0;
  for (std::size_t p = out.find(text); p != std::string::npos; p = out.find(text, p + 1))
    ++n;
  return n;
}

}  // namespace qvtest
