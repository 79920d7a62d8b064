/*
 * Puts finished dimensions into the drawing, gives them the current style and keeps track of the
 * latest one. addDimension stores the entity first, because applyCurrentStyle needs its database
 * to look up the style and the header variables. The variables that differ from the style become
 * overrides, and only then is the dimension's block rebuilt. The other functions serve the
 * prompts: they offer the measured text, collect the user's text or angle, and write it to the
 * dimension.
 */
#include "host/commands/dimension_helpers.h"

#include <cmath>
#include <map>

#include "host/commands/draw_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/database.h"
#include "host/db/dim_style_table_record.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/geom/angle.h"
#include "host/render/text_codes.h"

namespace host::commands {

namespace {

// The style a new dimension takes: DIMSTYLE's record, else STANDARD's.
db::ObjectId currentStyle(const db::Database& db) {
  db::ObjectId id = db.findRecord(db::Database::kDimStyleTable, db.header().string("DIMSTYLE"));
  // When neither record is found the id stays null, and setOverridesFromHeader compares with the
  // built-in defaults instead.
  if (id.isNull()) id = db.findRecord(db::Database::kDimStyleTable, "STANDARD");
  return id;
}

// The header's value of a variable in the form the style keeps it (records by id); false when
// the header has none or names a record the drawing lacks.
bool headerValue(const db::Database& db, const db::DimVarSpec& spec, db::TypedValue& out) {
  const db::TypedValue* v = db.header().find(spec.name);
  if (!v) return false;
  // The type of the default tells how the style keeps the variable: plain values are copied, while
  // names must be turned into record ids.
  if (!spec.defaultValue.isId()) {
    out = *v;
    return true;
  }
  if (!v->isString()) return false;
  db::ObjectId id;
  // An empty name is a valid setting and yields a null id. A name that is not found returns false,
  // so no override with a dangling reference is written.
  if (!v->str().empty()) {
    bool textStyle = std::string_view(spec.name) == "DIMTXSTY";
    id = db.findRecord(textStyle ? db::Database::kTextStyleTable : db::Database::kBlockTable,
                       v->str());
    if (id.isNull()) return false;
  }
  out = db::TypedValue(spec.code, id);
  return true;
}

bool sameValue(const db::TypedValue& a, const db::TypedValue& b) {
  if ((a.isDouble() || a.isInt()) && (b.isDouble() || b.isInt()))
    return std::abs(a.real() - b.real()) <= 1e-12 * std::max(1.0, std::abs(a.real()));
  if (a.isId() && b.isId()) return a.id() == b.id();
  if (a.isString() && b.isString()) return a.str() == b.str();
  return false;
}

// The header's DIM variables that differ from the style, as overrides.
void setOverridesFromHeader(const db::Database& db, db::Dimension& d) {
  // Old overrides go first, so those that now agree with the style do not linger.
  d.clearOverrides();
  auto* style = db::objectCast<db::DimStyleTableRecord>(db.peek(d.dimensionStyle()));
  for (const db::DimVarSpec& spec : db::DimStyleTableRecord::variables()) {
    db::TypedValue v;
    if (!headerValue(db, spec, v)) continue;
    const db::TypedValue* kept = style ? style->get(spec.code) : &spec.defaultValue;
    // If the style has text height 0.18 and the header 0.25, an override is written; at 0.18 in
    // both, none is, and the dimension goes on following its style.
    if (kept && sameValue(v, *kept)) continue;
    d.setDimVarOverride(spec.code, v);
  }
}

}  // namespace

std::string measurementOf(const db::Dimension& d) {
  return d.measurementText();
}

db::ObjectId addDimension(std::unique_ptr<db::Dimension> dimension) {
  editor::Session& session = editor::Session::current();
  db::Database* db = session.workingDatabase();
  if (!db) return {};
  db::ObjectId id = addFromUcs(std::move(dimension));
  if (id.isNull()) return id;
  db::Dimension* d = nullptr;
  // The entity is in the drawing by now, so its id is returned even if it cannot be opened; style,
  // message and lastDimension are then left out.
  if (db->open(d, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return id;
  applyCurrentStyle(*d);
  session.print("\nDimension text = " + render::plainTextOfText(d->measurementText()));
  d->close();
  // DIMBASELINE and DIMCONTINUE start from this id.
  lastDimension() = id;
  return id;
}

void applyCurrentStyle(db::Dimension& d) {
  db::Database* db = d.database();
  if (!db) return;
  d.setDimensionStyle(currentStyle(*db));
  setOverridesFromHeader(*db, d);
  d.recomputeDimensionBlock();
}

bool regenerateDimension(db::ObjectId id) {
  db::Database* db = id.database();
  db::Dimension* d = nullptr;
  if (!db || db->open(d, id, db::OpenMode::kForWrite) != ErrorStatus::eOk) return false;
  d->recomputeDimensionBlock();
  d->close();
  return true;
}

int askDimensionTextOption(const std::string& keyword, const std::string& measurement,
                           DimensionTextChoice& choice) {
  if (keyword == "Angle") {
    double angle = 0;
    int rc = editor::getAngle(nullptr, "\nSpecify angle of dimension text: ", angle);
    if (rc == RTNORM) choice.angle = angle;
    // Enter keeps the earlier choice and counts as success, so the caller goes on to its location
    // prompt again.
    return rc == RTNONE ? RTNORM : rc;
  }
  std::string text;
  int rc = editor::getString(true, "\nEnter dimension text <" + measurement + ">: ", text);
  if (rc == RTNORM) choice.text = text;
  return rc == RTNONE ? RTNORM : rc;
}

void applyTextChoice(db::Dimension& d, const DimensionTextChoice& choice) {
  d.setTextOverride(choice.text);
  d.setTextRotation(choice.angle);
}

db::ObjectId& lastDimension() {
  static std::map<const db::Database*, db::ObjectId> last;
  db::Database* db = editor::Session::current().workingDatabase();
  // Each drawing has its own entry, null at first. Map entries do not move, so the returned
  // reference stays valid for callers that assign through it.
  db::ObjectId& id = last[db];
  // The key is only an address, which a later database may reuse; an id that belongs to a
  // different database is therefore dropped.
  if (!id.isNull() && id.database() != db) id = db::ObjectId();
  return id;
}

}  // namespace host::commands
