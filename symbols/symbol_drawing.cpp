/*
 * Makes entities for the symbol routines and asks their questions at the command line. Line,
 * circle and arc points come in UCS coordinates and are converted to WCS before the entity is
 * made. ensureLayers belongs before the drawing calls, because an entity naming a missing layer
 * lands on layer "0". paintLastEntity works on whatever entity is newest, so it has to follow
 * directly after the step that made it.
 */
#include "symbols/symbol_drawing.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "host/db/database.h"
#include "host/db/entity_data.h"
#include "host/editor/prompts.h"
#include "runtime/host_calls.h"
#include "runtime/lah_table.h"
#include "runtime/layer_setup.h"
#include "rxCoordSystems.h"
#include "rxDatabase.h"
#include "rxEntityMakers.h"
#include "rxGeometry.h"
#include "rxStringList.h"
#include "rxSymbolTables.h"
#include "rxSysVarStack.h"

namespace ed = host::editor;

namespace qv::symbols::draw {

void Line(const Point3d& a, const Point3d& b, const LayerColorPair& pen) {
  rxMakeLine(rxUcsToWcsPoint(a), rxUcsToWcsPoint(b), pen.GetLayer(), pen.GetColor());
}

void Circle(const Point3d& center, double radius, const LayerColorPair& pen) {
  rxMakeCircle(rxUcsToWcsPoint(center), radius, pen.GetLayer(), pen.GetColor());
}

void Arc3P(const Point3d& a, const Point3d& b, const Point3d& c, const LayerColorPair& pen) {
  rxMakeArc3P(rxUcsToWcsPoint(a), rxUcsToWcsPoint(b), rxUcsToWcsPoint(c), pen.GetLayer(),
              pen.GetColor());
}

bool Text(const std::string& style, const std::string& text, const Point3d& at, double height,
          int justification, const LayerColorPair& pen) {
  return rxMakeText(style, text, at, height, 0.0, justification, pen.GetLayer(), pen.GetColor()) ==
         host::ErrorStatus::eOk;
}

void ensureLayers(std::initializer_list<CodedLayer> layers) {
  // Filled at the first missing layer, so a drawing that has all its layers never reads the table.
  std::optional<std::vector<qv::LahRow>> rows;
  for (const CodedLayer& l : layers) {
    const std::string name = l.pair->GetLayer();
    if (name.empty() || rxHasLayer(name)) continue;
    if (!rows) rows = qv::readLahTable(qv::lahTablePath());
    const qv::LahRow* row = rows ? qv::findLahRow(*rows, l.code) : nullptr;
    if (row && rxMbsCompare(row->layer, name, false) == 0) setlayer(l.code);
  }
}

void paintLastEntity(const LayerColorPair& pen, bool layerToo) {
  host::db::Database* db = rxWorkingDatabase();
  if (!db) return;
  const host::db::ObjectId last = host::db::entlast(*db);
  if (last.isNull()) return;
  // A layer the drawing lacks is skipped, but the colour is still set.
  if (layerToo && rxHasLayer(pen.GetLayer())) rxSetEntityLayer(last, pen.GetLayer());
  if (host::db::Entity* e = rxOpenEntity(last, host::db::OpenMode::kForWrite)) {
    e->setColorIndex(pen.GetColor());
    rxCloseObject(e);
  }
}

int askPoint(const Point3d* base, const char* prompt, Point3d& out) {
  return ed::getPoint(base, prompt, out);
}

int askInt(const std::string& prompt, int& value) {
  // The prompt is used as a format and needs its one %d. `value` changes only on RTNORM, so a
  // cancel leaves the setting as it was.
  int answer = value;
  const int rc = ed::getInt(Format(prompt.c_str(), value), answer);
  if (rc == host::RTNORM) value = answer;
  return rc == host::RTNONE ? host::RTNORM : rc;
}

int askLine(const std::string& prompt, std::string& out) {
  out.clear();
  const int rc = ed::getString(true, prompt, out);
  return rc == host::RTNONE ? host::RTNORM : rc;
}

int drawingScale() {
  const double ltscale = qv::sysReal("LTSCALE");
  // Written as a negated test so that a NaN is refused too. Otherwise 50.7 gives 50, and 40000 is
  // held at 32767.
  if (!(ltscale >= 1)) {
    qv::print("\n<*ERROR*> 도면 축척(LTSCALE)이 1보다 작아 심볼을 그릴 수 없습니다.");
    return 0;
  }
  return ltscale >= SHRT_MAX ? SHRT_MAX : static_cast<int>(std::trunc(ltscale));
}

std::string Format(const char* format, int value) {
  char buf[256];
  // Text beyond 255 characters is cut off.
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

std::string Format(const char* format, const std::string& value) {
  std::string out = format;
  // Replaces the first "%s" by plain substitution, so a percent sign inside `value` is never read
  // as a format.
  const std::size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

}  // namespace qv::symbols::draw
