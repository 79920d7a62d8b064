// A drawing made in a turned UCS, turned back and compared with the same work done in the world:
// the entity data lists of model space, group by group, within rounding.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/entity_data.h"
#include "host/editor/coord_trans.h"

namespace host::turned_drawing {

// The UCS commands that set the UCS the comparisons use: its origin at (1e6, 1e6), turned 30
// degrees about its Z axis.
inline const std::vector<const char*> kTurnedUcs = {"ucs", "o", "1000000,1000000", "ucs", "n",
                                                    "z",   "30"};

// The list without the optional groups that hold their default within rounding: turning a
// drawing back leaves a width factor of 1 as 0.9999999999999999, or a rotation of 0 as a full
// turn less a little, which the list then shows.
inline db::TypedValues withoutDefaults(const db::TypedValues& list) {
  db::TypedValues out;
  for (const db::TypedValue& v : list) {
    const bool atDefault =
        (v.code == 41 && v.isDouble() && std::abs(v.real() - 1) < 1e-9) ||
        ((v.code == 39 || v.code == 51) && v.isDouble() && std::abs(v.real()) < 1e-9) ||
        (v.code == 50 && v.isDouble() &&
         std::min(std::abs(v.real()), std::abs(v.real() - 2 * std::numbers::pi)) < 1e-9) ||
        (v.code == 210 && v.isPoint() && v.point().distanceTo(geom::Point3d(0, 0, 1)) < 1e-9);
    if (!atDefault) out.push_back(v);
  }
  return out;
}

// The entity data lists of model space, the drawing first turned back by the inverse of the
// current UCS when it is not the world.
inline std::vector<db::TypedValues> modelSpaceTurnedBack(db::Database& db) {
  const geom::CoordSystem ucs = editor::databaseUcs(&db);
  const geom::Matrix3d back = ucs.fromWorldMatrix();
  std::vector<db::TypedValues> out;
  for (db::ObjectId id : db.modelSpaceEntities()) {
    if (id.isErased()) continue;
    if (!ucs.isWorld()) {
      db::Entity* e = nullptr;
      EXPECT_EQ(db.open(e, id, db::OpenMode::kForWrite), ErrorStatus::eOk);
      if (e) {
        EXPECT_EQ(e->transformBy(back), ErrorStatus::eOk);
        e->close();
      }
    }
    db::TypedValues list;
    EXPECT_EQ(db::entget(id, list), ErrorStatus::eOk);
    out.push_back(withoutDefaults(list));
  }
  return out;
}

inline std::string numberText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// Why two groups differ, or empty when they agree: names, handles and owners are the run's own.
inline std::string difference(const db::TypedValue& a, const db::TypedValue& b) {
  const std::string where = "group " + std::to_string(a.code) + ": ";
  if (a.code != b.code) return "codes " + std::to_string(a.code) + " / " + std::to_string(b.code);
  if (a.code == -1 || a.code == 5 || a.code == 330 || a.code == 360 || a.isId() || a.isHandle())
    return {};
  constexpr double kTolerance = 1e-6;
  if (a.isPoint() && b.isPoint()) {
    if (a.point().distanceTo(b.point()) <= kTolerance) return {};
    const geom::Point3d p = a.point(), q = b.point();
    return where + "(" + numberText(p.x) + "," + numberText(p.y) + "," + numberText(p.z) + ") / (" +
           numberText(q.x) + "," + numberText(q.y) + "," + numberText(q.z) + ")";
  }
  if (a.isDouble() && b.isDouble()) {
    double d = std::abs(a.real() - b.real());
    // Angles (50 to 58) of a full turn apart are one angle.
    if (a.code >= 50 && a.code <= 58) d = std::min(d, std::abs(d - 2 * std::numbers::pi));
    if (d <= kTolerance) return {};
    return where + numberText(a.real()) + " / " + numberText(b.real());
  }
  if (a == b) return {};
  if (a.isString() && b.isString()) return where + "\"" + a.str() + "\" / \"" + b.str() + "\"";
  return where + "values differ";
}

inline std::string codesOf(const db::TypedValues& list) {
  std::string out;
  for (const db::TypedValue& v : list)
    out += std::to_string(v.code) + " ";
  return out;
}

// Both drawings hold the same entities in the same order, group by group.
inline void expectSameEntities(const std::vector<db::TypedValues>& world,
                               const std::vector<db::TypedValues>& turned) {
  ASSERT_EQ(world.size(), turned.size());
  for (std::size_t i = 0; i < world.size(); ++i) {
    SCOPED_TRACE(world[i].size() > 1 ? world[i][1].str() : "?");
    ASSERT_EQ(codesOf(world[i]), codesOf(turned[i]));
    for (std::size_t g = 0; g < world[i].size(); ++g)
      EXPECT_EQ(difference(world[i][g], turned[i][g]), "");
  }
}

}  // namespace host::turned_drawing
