/*
 * Checks selection sets against a brute-force scan, then through their own calls and the
 * interactive prompt. The free functions at the top decide by plain geometry whether an entity
 * meets a window, polygon or fence, and SelectionTest fills a drawing from a seed and compares
 * ssGet with that scan, order included. Later tests use small drawings with known ids for modes,
 * layers, set operations, the limit on open sets and selection details. SelectionPromptTest queues
 * answers as input and checks members, prompts and messages.
 */
#include "host/editor/selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <random>

#include "host/db/arc.h"
#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/layer_table_record.h"
#include "host/db/line.h"
#include "host/db/lwpolyline.h"
#include "host/db/text.h"
#include "host/editor/osnap.h"
#include "host/editor/selection_prompt.h"
#include "host/editor/session.h"
#include "host/editor/tests/person_input.h"

namespace host::editor {
namespace {

using db::ObjectId;
using db::TypedValue;
using db::TypedValues;
using geom::Point2d;
using geom::Point3d;

// ---- a plain scan that states each selection method's definition -------------------------

bool segmentsCross(Point2d a, Point2d b, Point2d c, Point2d d) {
  // Sign of the cross product: 1 when r lies left of the line from p to q, -1 when it lies right,
  // 0 when the three are in line.
  auto orient = [](Point2d p, Point2d q, Point2d r) {
    double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
  };
  // A box test, which means "on the segment" only once orient has returned 0 for the same three
  // points.
  auto within = [](Point2d p, Point2d q, Point2d r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // Two segments cross when each has its ends on different sides of the other. Segments on one
  // line give four zeros and fail that test, so the box tests decide: for (0,0)-(2,0) and
  // (1,0)-(3,0), c = (1,0) lies within a and b, and they count as crossing.
  int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && within(a, b, c)) || (o2 == 0 && within(a, b, d)) ||
         (o3 == 0 && within(c, d, a)) || (o4 == 0 && within(c, d, b));
}

// Counts the edges that a ray going right from p passes through; an odd count means inside. In the
// square from (0,0) to (10,10), the point (5,5) meets just the right side, while (15,5) meets
// none. Comparing with > at both ends counts a vertex at ray height once and skips level edges, so
// the division never has a zero divisor.
bool insidePolygon(Point2d p, const std::vector<Point2d>& poly) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

// An entity as dense chains of points; texts as their box, which counts filled.
struct Outline {
  // Neighbouring points in a chain are joined by straight chords; a closed shape repeats its first
  // point at the end.
  std::vector<std::vector<Point2d>> chains;
  // Set for boxes: a polygon or fence lying wholly within one touches no chord and still has to
  // count as a hit.
  bool filled = false;
};

// Reduces each kind of entity to chords, so the scans need just one segment test. Kinds without a
// branch of their own fall back to their bounding box.
Outline outlineOf(const db::Entity& e) {
  Outline o;
  auto arcPoints = [](Point2d c, double r, double a0, double sweep) {
    std::vector<Point2d> pts;
    // Fine enough for random drawings: a full circle of radius 40, the largest made there, strays
    // from its chords by less than 0.0001 units.
    const int n = 1500;
    // Runs to n inclusive, giving 1501 points, so the end of the sweep is in the chain and a full
    // circle closes on its start.
    for (int k = 0; k <= n; ++k) {
      double t = a0 + sweep * k / n;
      pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    return pts;
  };
  if (auto* l = dynamic_cast<const db::Line*>(&e)) {
    o.chains.push_back({l->startPoint().to2d(), l->endPoint().to2d()});
  } else if (auto* a = dynamic_cast<const db::Arc*>(&e)) {
    o.chains.push_back(arcPoints(a->center().to2d(), a->radius(), a->startAngle(), a->sweep()));
  } else if (auto* c = dynamic_cast<const db::Circle*>(&e)) {
    o.chains.push_back(arcPoints(c->center().to2d(), c->radius(), 0, 2 * std::numbers::pi));
  } else if (auto* p = dynamic_cast<const db::LwPolyline*>(&e)) {
    std::vector<Point2d> pts = p->toPolyline2d().sample(std::numbers::pi / 2000);
    // anyChord joins neighbours and does not wrap round, so the closing edge needs the first point
    // again at the end.
    if (p->isClosed()) pts.push_back(pts.front());
    o.chains.push_back(pts);
  } else {
    geom::Extents3d ext;
    e.extents(ext);
    Point2d lo = ext.min().to2d(), hi = ext.max().to2d();
    // Five points for four sides; the chain also serves as the polygon that the filled test passes
    // to insidePolygon.
    o.chains.push_back({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}, lo});
    o.filled = true;
  }
  return o;
}

template <class F>
bool anyChord(const Outline& o, F f) {
  // Stops at the first chord that f accepts. Writing i + 1 < size() keeps empty and single-point
  // chains out without size() - 1 wrapping round.
  for (const auto& chain : o.chains)
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
      if (f(chain[i], chain[i + 1])) return true;
  return false;
}

bool crossesAnyEdge(Point2d a, Point2d b, const std::vector<Point2d>& pts, bool closed) {
  std::size_t n = pts.size();
  // With four points an open path has edges 0-1, 1-2 and 2-3; a closed one also runs i = 3, where
  // the remainder leads back to point 0. With no points the loop body is not entered, so the
  // remainder is not taken with n = 0.
  for (std::size_t i = 0; i + 1 < n || (closed && i < n); ++i)
    if (segmentsCross(a, b, pts[i], pts[(i + 1) % n])) return true;
  return false;
}

// All points inside is not enough: a notch in the polygon can cut through a chord whose two ends
// are both inside, so the chords are tested against the edges as well.
bool scanWindowPolygon(const db::Entity& e, const std::vector<Point2d>& poly) {
  Outline o = outlineOf(e);
  for (const auto& chain : o.chains)
    for (const Point2d& p : chain)
      if (!insidePolygon(p, poly)) return false;
  return !anyChord(o, [&](Point2d a, Point2d b) { return crossesAnyEdge(a, b, poly, true); });
}

bool scanCrossingPolygon(const db::Entity& e, const std::vector<Point2d>& poly) {
  Outline o = outlineOf(e);
  for (const auto& chain : o.chains)
    for (const Point2d& p : chain)
      if (insidePolygon(p, poly)) return true;
  if (anyChord(o, [&](Point2d a, Point2d b) { return crossesAnyEdge(a, b, poly, true); }))
    return true;
  // Reached when no chord meets an edge and no outline point is inside. What is left is a polygon
  // wholly inside the box or wholly outside it, so a single vertex settles it.
  return o.filled && insidePolygon(poly[0], o.chains[0]);
}

bool scanFence(const db::Entity& e, const std::vector<Point2d>& fence) {
  Outline o = outlineOf(e);
  if (anyChord(o, [&](Point2d a, Point2d b) { return crossesAnyEdge(a, b, fence, false); }))
    return true;
  // The same reasoning as for the crossing polygon: a fence that meets no side of the box is
  // entirely in or entirely out, and its first point tells which.
  return o.filled && insidePolygon(fence[0], o.chains[0]);
}

// ---- the random drawing ---------------------------------------------------------------------

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = &session.newDocument();
    db = &doc->database();
  }

  // The three flags are independent, so a test can set up a layer that differs from a plain one in
  // a single respect.
  ObjectId addLayer(const char* name, bool off = false, bool frozen = false, bool locked = false) {
    auto layer = std::make_unique<db::LayerTableRecord>();
    layer->setName(name);
    layer->setOff(off);
    layer->setFrozen(frozen);
    layer->setLocked(locked);
    return db::addRecordTo(*db, db->layerTableId(), std::move(layer));
  }

  // Tests leave space at its null default for model space and pass paperSpaceId() for the other.
  // The returned id is what expected lists are built from.
  ObjectId add(std::unique_ptr<db::Entity> e, ObjectId space = ObjectId()) {
    ObjectId id;
    EXPECT_EQ(db->appendEntity(std::move(e), id, space), ErrorStatus::eOk);
    return id;
  }

  // The seed makes a failure repeatable. The five kinds take turns by i % 5, so 600 entities give
  // 120 of each, while place, size, layer, tag and erasing are random. The expected results are
  // scanned from the finished drawing and not written down.
  void randomDrawing(unsigned seed, int count) {
    const ObjectId layers[] = {addLayer("A-1"),
                               addLayer("A-2"),
                               addLayer("B-1"),
                               addLayer("OFF", true),
                               addLayer("FROZEN", false, true),
                               addLayer("LOCKED", false, false, true)};
    std::mt19937 rng(seed);
    // Subtracting 40 from size gives steps from -38 to 40, so lines and polylines run in all
    // directions.
    std::uniform_real_distribution<double> site(0, 1000), size(2, 80), turn(0, 6.283);
    for (int i = 0; i < count; ++i) {
      Point3d p(site(rng), site(rng));
      std::unique_ptr<db::Entity> e;
      switch (i % 5) {
        case 0:
          e = std::make_unique<db::Line>(p, Point3d(p.x + size(rng) - 40, p.y + size(rng) - 40));
          break;
        case 1: {
          double a = turn(rng);
          // The sweep lies between 0.3 and about 5.33 radians, short of a full turn of 6.28, so an
          // arc does not close on itself.
          e = std::make_unique<db::Arc>(p, size(rng) / 2, a, a + 0.3 + turn(rng) * 0.8);
          break;
        }
        case 2:
          e = std::make_unique<db::Circle>(p, size(rng) / 2);
          break;
        case 3: {
          auto pl = std::make_unique<db::LwPolyline>();
          // Two to five vertices.
          int n = 2 + int(rng() % 4);
          Point2d q = p.to2d();
          for (int k = 0; k < n; ++k) {
            pl->addVertex(q, rng() % 3 == 0 ? 0.5 : 0);
            q = {q.x + size(rng) - 40, q.y + size(rng) - 40};
          }
          pl->setClosed(rng() % 2 == 0);
          e = std::move(pl);
          break;
        }
        default: {
          auto t = std::make_unique<db::Text>();
          t->setPosition(p);
          t->setHeight(5 + size(rng) / 10);
          t->setTextString("ROOM " + std::to_string(i));
          e = std::move(t);
          break;
        }
      }
      // An index into layers, where 5 is the locked layer that the erase below leaves alone.
      const int layer = int(rng() % 6);
      e->setLayer(layers[layer]);
      // About one entity in five carries the data that the "tagged" filter choice looks for.
      if (rng() % 5 == 0) e->xdata().set("QV_TAG", {TypedValue(1000, "tag")});
      ObjectId id = add(std::move(e));
      if (rng() % 25 == 0 && layer != 5) erase(id);  // entities on locked layers stay
    }
    // Paper-space entities are never in a model-space selection.
    for (int i = 0; i < 10; ++i)
      add(std::make_unique<db::Circle>(Point3d(site(rng), site(rng)), 20), db->paperSpaceId());
  }

  // ASSERT_EQ leaves just this helper when the open fails, so o is not used while null, but the
  // calling test carries on.
  void erase(ObjectId id) {
    db::DbObject* o = nullptr;
    ASSERT_EQ(db->openObject(o, id, db::OpenMode::kForWrite), ErrorStatus::eOk);
    o->erase();
    o->close();
  }

  // Locked layers count as shown: their entities can be selected, as ModesAndLayers checks with
  // onLocked.
  bool layerShown(const db::Entity& e) {
    auto* layer = db::objectCast<db::LayerTableRecord>(db->peek(e.layerId()));
    return !layer->isOff() && !layer->isFrozen();
  }

  // Model-space entities in creation order on shown layers that pass `keep`.
  std::vector<ObjectId> scan(const std::function<bool(const db::Entity&)>& keep) {
    std::vector<ObjectId> out;
    for (ObjectId id : db->modelSpaceEntities()) {
      auto* e = db::objectCast<db::Entity>(db->peek(id));
      if (layerShown(*e) && keep(*e)) out.push_back(id);
    }
    return out;
  }

  // The members of a new set made by ssGet (RTERROR gives an empty list).
  std::vector<ObjectId> get(const char* mode, const std::vector<Point3d>& pts,
                            const TypedValues* filter = nullptr) {
    std::string name;
    int rc = ssGet(mode, pts, filter, name);
    // A query that finds nothing is a normal outcome here, but it has to be reported as RTERROR
    // and not as some other code.
    if (rc != RTNORM) {
      EXPECT_EQ(rc, RTERROR);
      return {};
    }
    std::vector<ObjectId> ids = selectionMembers(name);
    // Sets stay open until freed and their number is limited. WindowAndCrossingMatchAScan alone
    // can make 200 of them (4 filters, 25 rounds, 2 modes), so each is given back at once.
    EXPECT_EQ(ssFree(name), RTNORM);
    return ids;
  }

  Session session;
  Document* doc = nullptr;
  db::Database* db = nullptr;
};

// The same condition stated twice: list is what ssGet compiles, and keep is the plain predicate
// the scan uses. The two must be changed together, or the comparison fails for no fault in the
// selection.
struct FilterChoice {
  const char* what;
  TypedValues list;
  std::function<bool(const db::Entity&)> keep;
};

std::vector<FilterChoice> filterChoices() {
  TypedValue xdataMarker;
  xdataMarker.code = -3;
  return {
      {"no filter", {}, [](const db::Entity&) { return true; }},
      {"layers A-*", {{8, "A-*"}}, [](const db::Entity& e) { return e.layer().starts_with("A-"); }},
      {"curves not on B-1",
       {{0, "ARC,CIRCLE"}, {-4, "<NOT"}, {8, "B-1"}, {-4, "NOT>"}},
       [](const db::Entity& e) {
         std::string k = e.dxfName();
         return (k == "ARC" || k == "CIRCLE") && e.layer() != "B-1";
       }},
      {"tagged",
       {xdataMarker, {1001, "QV_TAG"}},
       [](const db::Entity& e) { return e.xdata().find("QV_TAG") != nullptr; }},
  };
}

TEST_F(SelectionTest, WindowAndCrossingMatchAScan) {
  randomDrawing(7, 600);
  std::mt19937 rng(11);
  // Reaches 50 units past the area where entities are placed, so some rectangles take in the rim
  // of the drawing.
  std::uniform_real_distribution<double> site(-50, 1050);
  for (const FilterChoice& f : filterChoices()) {
    std::size_t found = 0;
    for (int q = 0; q < 25; ++q) {
      Point3d a(site(rng), site(rng)), b(site(rng), site(rng));
      // a and b go to ssGet as drawn, in any order, while the scan needs a sorted box. The
      // comparison therefore also checks that any two opposite corners work.
      Point2d lo{std::min(a.x, b.x), std::min(a.y, b.y)};
      Point2d hi{std::max(a.x, b.x), std::max(a.y, b.y)};
      // An empty list is passed as null, so the first choice runs ssGet with no filter at all.
      const TypedValues* filter = f.list.empty() ? nullptr : &f.list;
      auto window = get("_W", {a, b}, filter);
      found += window.size();
      // A window needs the whole bounding box inside it, with touching edges allowed. The two
      // vectors are compared element by element, so the members must also come in creation order.
      EXPECT_EQ(window, scan([&](const db::Entity& e) {
                  geom::Extents3d ext;
                  return e.extents(ext) && ext.min().x >= lo.x && ext.min().y >= lo.y &&
                         ext.max().x <= hi.x && ext.max().y <= hi.y && f.keep(e);
                }))
          << f.what << " window " << q;
      EXPECT_EQ(get("C", {a, b}, filter),
                scan([&](const db::Entity& e) { return e.crossesRect(lo, hi) && f.keep(e); }))
          << f.what << " crossing " << q;
    }
    // Two empty results would compare equal, so each filter has to have found something for its
    // rounds to prove anything.
    EXPECT_GT(found, 10u) << f.what;
  }
}

TEST_F(SelectionTest, PolygonsAndFencesMatchAScan) {
  randomDrawing(3, 400);
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> centre(150, 850), radius(40, 350), site(0, 1000);
  int hits = 0;
  for (const FilterChoice& f : filterChoices()) {
    const TypedValues* filter = f.list.empty() ? nullptr : &f.list;
    for (int q = 0; q < 12; ++q) {
      // A star-shaped polygon: vertices at increasing angles around a centre.
      Point2d c{centre(rng), centre(rng)};
      int n = 4 + int(rng() % 5);
      std::vector<Point3d> poly;
      std::vector<Point2d> poly2;
      for (int k = 0; k < n; ++k) {
        // The random part is at most 0.792 of a step, so the angles keep rising with k. With four
        // vertices the widest gap is 1.792 quarter turns, about 161 degrees; being under 180, it
        // keeps the centre inside and the edges from crossing each other.
        double t = 2 * std::numbers::pi * (k + 0.8 * (rng() % 100) / 100.0) / n;
        double r = radius(rng);
        // poly goes to ssGet and poly2 holds the same vertices in 2D for the scan.
        poly.emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
        poly2.push_back(poly.back().to2d());
      }
      auto wp = get("_WP", poly, filter);
      EXPECT_EQ(wp,
                scan([&](const db::Entity& e) { return scanWindowPolygon(e, poly2) && f.keep(e); }))
          << f.what << " window polygon " << q;
      auto cp = get("_CP", poly, filter);
      EXPECT_EQ(
          cp, scan([&](const db::Entity& e) { return scanCrossingPolygon(e, poly2) && f.keep(e); }))
          << f.what << " crossing polygon " << q;
      std::vector<Point3d> fence;
      std::vector<Point2d> fence2;
      // The bound is drawn again on each pass. The first two points always fit, a third needs a
      // draw of 1 or 2, a fourth needs a 2 and a fifth is impossible, so a fence has two to four
      // points.
      for (int k = 0; k < 2 + int(rng() % 3); ++k) {
        fence.emplace_back(site(rng), site(rng));
        fence2.push_back(fence.back().to2d());
      }
      auto fe = get("_F", fence, filter);
      EXPECT_EQ(fe, scan([&](const db::Entity& e) { return scanFence(e, fence2) && f.keep(e); }))
          << f.what << " fence " << q;
      hits += int(wp.size() + cp.size() + fe.size());
    }
  }
  EXPECT_GT(hits, 200);  // the queries found something to compare
}

TEST_F(SelectionTest, PickLastAllEverythingAndPrevious) {
  randomDrawing(9, 300);
  // Half the side of the pick box in drawing units, taken from the document so that the scan looks
  // under the same box as the pick.
  const double aperture = pickAperture(*doc);
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> site(0, 1000);
  int picked = 0;
  for (int q = 0; q < 40; ++q) {
    Point3d p(site(rng), site(rng));
    Point2d lo{p.x - aperture, p.y - aperture}, hi{p.x + aperture, p.y + aperture};
    auto under = scan([&](const db::Entity& e) { return e.crossesRect(lo, hi); });
    // A pick takes the entity nearest the point; of equally near ones the last made.
    std::vector<ObjectId> nearest;
    // The start value is not compared with anything: while nearest is empty, the test below takes
    // the first entity whatever its distance.
    double best = 0;
    for (ObjectId id : under) {
      double d = pickDistance(*db::objectCast<db::Entity>(db->peek(id)), p);
      if (nearest.empty() || d <= best) best = d, nearest = {id};
    }
    auto got = get("", {p});
    EXPECT_EQ(got, nearest);
    picked += !got.empty();
    // Selections that succeed become the previous selection.
    if (!got.empty()) {
      // get() has already freed its set by now, so the previous selection has to outlive the set
      // it came from.
      EXPECT_EQ(get("_P", {}), got);
    }
  }
  EXPECT_GT(picked, 5);

  auto shown = scan([](const db::Entity&) { return true; });
  // "ALL" takes the entities of layers that are off too, never those of frozen ones.
  std::vector<ObjectId> thawed;
  for (ObjectId id : db->modelSpaceEntities()) {
    auto* e = db::objectCast<db::Entity>(db->peek(id));
    auto* layer = db::objectCast<db::LayerTableRecord>(db->peek(e->layerId()));
    if (!e->isErased() && !layer->isFrozen()) thawed.push_back(id);
  }
  EXPECT_EQ(get("ALL", {}), thawed);
  // The last entity is the newest one that is shown, so anything added later on an off or frozen
  // layer, or in paper space, is passed over.
  EXPECT_EQ(get("_L", {}), std::vector<ObjectId>{shown.back()});

  // "X" takes the whole drawing: every layer, both spaces.
  TypedValues circles{{0, "CIRCLE"}};
  std::vector<ObjectId> everyCircle;
  // Walking the slots reaches both spaces and every layer. Slots that hold something else, such as
  // a layer record, cast to null and are skipped.
  for (std::uint32_t slot = 0; slot < db->slotCount(); ++slot) {
    auto* e = db::objectCast<db::Entity>(db->peekMutable(ObjectId(db, slot)));
    if (e && !e->isErased() && std::string(e->dxfName()) == "CIRCLE")
      everyCircle.push_back(e->objectId());
  }
  EXPECT_EQ(get("_X", {}, &circles), everyCircle);
  // Strictly more, because the ten circles in paper space are in the first list and cannot be in
  // the model-space scan.
  EXPECT_GT(everyCircle.size(),
            scan([](const db::Entity& e) { return std::string(e.dxfName()) == "CIRCLE"; }).size());
}

TEST_F(SelectionTest, ModesAndLayers) {
  ObjectId off = addLayer("OFF", true);
  ObjectId frozen = addLayer("FROZEN", false, true);
  ObjectId locked = addLayer("LOCKED", false, false, true);
  auto lineOn = [&](ObjectId layer, double y) {
    auto l = std::make_unique<db::Line>(Point3d(0, y), Point3d(100, y));
    l->setLayer(layer);
    return add(std::move(l));
  };
  ObjectId onOff = lineOn(off, 0);
  ObjectId onFrozen = lineOn(frozen, 100);
  ObjectId onLocked = lineOn(locked, 200);
  ObjectId onZero = lineOn(db->layerZero(), 300);
  // The window encloses all four lines; the off and frozen ones drop out, and the locked one
  // stays.
  EXPECT_EQ(get("_W", {Point3d(-10, -10), Point3d(110, 310)}), (std::vector{onLocked, onZero}));
  // "all" skips frozen layers only; "X" takes every layer.
  EXPECT_EQ(get("_A", {}), (std::vector{onOff, onLocked, onZero}));
  EXPECT_EQ(get("_X", {}), (std::vector{onOff, onFrozen, onLocked, onZero}));
  // A crossing of zero size at a point on a line.
  EXPECT_EQ(get("_C", {Point3d(50, 300), Point3d(50, 300)}), std::vector{onZero});
  // Nothing found: RTERROR and no set.
  std::string name;
  Point3d a(500, 500), b(600, 600);
  EXPECT_EQ(ssGet("_W", &a, &b, nullptr, name), RTERROR);
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(openSelectionSets(*doc), 0);
  // Bad modes, missing points and bad filters.
  EXPECT_EQ(ssGet("_Q", nullptr, nullptr, nullptr, name), RTERROR);
  // A window with one corner and a window polygon with two points are both refused, as is a filter
  // whose OR is not closed.
  EXPECT_EQ(ssGet("_W", &a, nullptr, nullptr, name), RTERROR);
  EXPECT_EQ(ssGet("_WP", {a, b}, nullptr, name), RTERROR);
  TypedValues unbalanced{{-4, "<OR"}, {0, "LINE"}};
  EXPECT_EQ(ssGet("ALL", nullptr, nullptr, &unbalanced, name), RTERROR);
  // Implied: the pick-first set, filtered.
  EXPECT_EQ(ssGet("_I", nullptr, nullptr, nullptr, name), RTERROR);
  // onZero is given first although it was made last, which shows that the implied set keeps its
  // own order and not creation order.
  setImpliedSelection(*doc, {onZero, onLocked});
  EXPECT_EQ(get("_I", {}), (std::vector{onZero, onLocked}));
  TypedValues zero{{8, "0"}};
  EXPECT_EQ(get("_I", {}, &zero), std::vector{onZero});
  // Filtering _I narrows the result and leaves the stored pick-first set as it was.
  EXPECT_EQ(impliedSelection(*doc).size(), 2u);
}

TEST_F(SelectionTest, SetOperations) {
  ObjectId l1 = add(std::make_unique<db::Line>(Point3d(0, 0), Point3d(1, 0)));
  ObjectId l2 = add(std::make_unique<db::Line>(Point3d(0, 1), Point3d(1, 1)));
  ObjectId l3 = add(std::make_unique<db::Line>(Point3d(0, 2), Point3d(1, 2)));
  std::string ss, again;
  // A null id with an empty set name makes a new, empty set.
  ASSERT_EQ(ssAdd(ObjectId(), "", ss), RTNORM);
  EXPECT_TRUE(ss.starts_with("<Selection set: ")) << ss;
  std::int64_t length = -1;
  EXPECT_EQ(ssLength(ss, length), RTNORM);
  EXPECT_EQ(length, 0);
  // Members keep the order they came in; adding one twice changes nothing.
  for (ObjectId id : {l3, l1, l3, l2})
    EXPECT_EQ(ssAdd(id, ss, again), RTNORM);
  EXPECT_EQ(again, ss);
  EXPECT_EQ(selectionMembers(ss), (std::vector{l3, l1, l2}));
  ObjectId at;
  // Positions count from 0. The set holds l3, l1, l2, so 1 gives l1, and both 3 and -1 are out of
  // range.
  EXPECT_EQ(ssName(ss, 1, at), RTNORM);
  EXPECT_EQ(at, l1);
  EXPECT_EQ(ssName(ss, 3, at), RTERROR);
  EXPECT_EQ(ssName(ss, -1, at), RTERROR);
  EXPECT_EQ(ssMember(l2, ss), RTNORM);
  EXPECT_EQ(ssDel(l1, ss), RTNORM);
  EXPECT_EQ(ssMember(l1, ss), RTERROR);
  // Removing an entity that is no longer a member is an error, not a silent success.
  EXPECT_EQ(ssDel(l1, ss), RTERROR);
  EXPECT_EQ(selectionMembers(ss), (std::vector{l3, l2}));
  // A new set with one entity; erased entities and unknown sets are refused.
  std::string one;
  ASSERT_EQ(ssAdd(l2, "", one), RTNORM);
  EXPECT_NE(one, ss);
  EXPECT_EQ(selectionMembers(one), std::vector{l2});
  erase(l3);
  std::string none;
  EXPECT_EQ(ssAdd(l3, "", none), RTERROR);
  EXPECT_EQ(ssAdd(l1, "<Selection set: ffffff>", none), RTERROR);
  EXPECT_EQ(ssFree(ss), RTNORM);
  EXPECT_EQ(ssLength(ss, length), RTERROR);
  EXPECT_EQ(ssFree(ss), RTERROR);
  EXPECT_EQ(ssFree(one), RTNORM);
  // Both sets made here are freed, so a count of 0 also shows that the refused ssAdd calls left no
  // set open.
  EXPECT_EQ(openSelectionSets(*doc), 0);
}

TEST_F(SelectionTest, AtMost128SetsAreOpen) {
  ObjectId line = add(std::make_unique<db::Line>(Point3d(0, 0), Point3d(1, 0)));
  // Filled exactly to the limit, so the next attempt through either ssAdd or ssGet has to fail and
  // leave the name empty.
  std::vector<std::string> sets(kMaxOpenSelectionSets);
  for (std::string& ss : sets)
    ASSERT_EQ(ssAdd(line, "", ss), RTNORM);
  std::string more;
  EXPECT_EQ(ssAdd(ObjectId(), "", more), RTERROR);
  EXPECT_EQ(ssGet("ALL", nullptr, nullptr, nullptr, more), RTERROR);
  EXPECT_TRUE(more.empty());
  // Freeing one makes room; names are never given twice.
  ASSERT_EQ(ssFree(sets[5]), RTNORM);
  ASSERT_EQ(ssGet("ALL", nullptr, nullptr, nullptr, more), RTNORM);
  // sets still holds the name freed from position 5, so a count of 0 rules that old name out too.
  EXPECT_EQ(std::count(sets.begin(), sets.end(), more), 0);
  EXPECT_EQ(openSelectionSets(*doc), kMaxOpenSelectionSets);
}

TEST_F(SelectionTest, InformationSaysHowEachMemberWasSelected) {
  ObjectId l1 = add(std::make_unique<db::Line>(Point3d(0, 0), Point3d(100, 0)));
  ObjectId l2 = add(std::make_unique<db::Line>(Point3d(0, 200), Point3d(100, 200)));
  std::string ss;
  Point3d a(-10, -10), b(110, 10);
  ASSERT_EQ(ssGet("_W", &a, &b, nullptr, ss), RTNORM);
  std::vector<SelectionInfo> info;
  ASSERT_EQ(ssNameX(ss, 0, info), RTNORM);
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].entity, l1);
  EXPECT_EQ(info[0].method, kWindowed);
  // The two corners given are expanded to all four, going round from a: (-10,-10), (110,-10),
  // (110,10), (-10,10).
  EXPECT_EQ(info[0].outline, (std::vector<Point3d>{a, {110, -10}, b, {-10, 10}}));
  std::string added;
  ASSERT_EQ(ssAdd(l2, ss, added), RTNORM);
  // Index -1 asks for all members. The vector is replaced and not added to: it held one entry
  // before this call and holds two after it, not three.
  ASSERT_EQ(ssNameX(ss, -1, info), RTNORM);
  ASSERT_EQ(info.size(), 2u);
  // An entity put in through ssAdd has no window or pick behind it, so it is listed without a
  // specific method.
  EXPECT_EQ(info[1].method, kNotSpecific);
  EXPECT_EQ(ssNameX(ss, 2, info), RTERROR);

  Point3d at(50, 200);
  ASSERT_EQ(ssGet("", &at, nullptr, nullptr, ss), RTNORM);
  ASSERT_EQ(ssNameX(ss, 0, info), RTNORM);
  EXPECT_EQ(info[0].entity, l2);
  EXPECT_EQ(info[0].method, kPicked);
  // The point given is kept as it was and not moved onto the entity; here the two coincide, since
  // the line runs along y = 200.
  EXPECT_EQ(info[0].pickPoint, at);

  // An upright fence at x = 50 that passes through both lines, at y = 0 and y = 200. Each member
  // then reports the whole fence as its outline.
  std::vector<Point3d> fence{{50, -50}, {50, 250}};
  ASSERT_EQ(ssGet("_F", fence, nullptr, ss), RTNORM);
  ASSERT_EQ(ssNameX(ss, -1, info), RTNORM);
  ASSERT_EQ(info.size(), 2u);
  EXPECT_EQ(info[0].method, kFenced);
  EXPECT_EQ(info[1].outline, fence);
}

// ---- the "Select objects:" prompt -----------------------------------------------------------

// Answers a person types: bad ones are asked again.
using host::editor::PersonInput;

// Runs the same calls with answers queued as input instead of points passed in, on three entities
// far enough apart for a pick to reach one at a time.
class SelectionPromptTest : public SelectionTest {
 protected:
  void SetUp() override {
    // The base class sets doc and db, which add() needs, so it has to run first.
    SelectionTest::SetUp();
    // The pick box is 30 units either side (PICKBOX 3 at VIEWSIZE 10000).
    bottom = add(std::make_unique<db::Line>(Point3d(0, 0), Point3d(100, 0)));
    middle = add(std::make_unique<db::Line>(Point3d(0, 100), Point3d(100, 100)));
    circle = add(std::make_unique<db::Circle>(Point3d(300, 300), 20));
  }

  // Runs an interactive ssGet over the answers; the members, or nothing when it fails.
  int select(InputSource& in, std::vector<ObjectId>& members, const char* mode = "") {
    // The source is popped straight after ssGet, before the result is looked at, so a cancelled or
    // failed selection does not leave it behind for the next one.
    session.pushInput(in);
    std::string ss;
    int rc = ssGet(mode, {}, nullptr, ss);
    session.popInput();
    members = rc == RTNORM ? selectionMembers(ss) : std::vector<ObjectId>{};
    return rc;
  }

  ObjectId bottom, middle, circle;
};

TEST_F(SelectionPromptTest, PicksWindowsRemoveAndAdd) {
  // The pick at (50,5) finds bottom, and the window from (250,250) to (350,350) encloses the
  // circle, making two. In remove mode the same pick takes bottom out again, and middle is then
  // given directly as an entity. That leaves circle before middle.
  QueueInput in{InputToken::of(Point3d(50, 5)),
                InputToken::typed("W"),
                InputToken::of(Point3d(250, 250)),
                InputToken::of(Point3d(350, 350)),
                InputToken::typed("r"),
                InputToken::of(Point3d(50, 5)),
                InputToken::typed("A"),
                InputToken::of(middle),
                InputToken::enter()};
  std::vector<ObjectId> got;
  ASSERT_EQ(select(in, got), RTNORM);
  EXPECT_EQ(got, (std::vector{circle, middle}));
  EXPECT_TRUE(in.empty());
  // One prompt for each of the nine answers. The "r" is still typed at "Select objects:" and the
  // "A" at "Remove objects:", so the text changes one answer after the keyword.
  const std::deque<std::string> prompts{
      "\nSelect objects: ",          "\nSelect objects: ", "\nSpecify first corner: ",
      "\nSpecify opposite corner: ", "\nSelect objects: ", "\nRemove objects: ",
      "\nRemove objects: ",          "\nSelect objects: ", "\nSelect objects: "};
  EXPECT_EQ(in.prompts(), prompts);
  const std::string& text = session.transcript().text();
  for (const char* message :
       {"1 found", "1 found, 2 total", "1 found, 1 removed, 1 total", "1 found, 2 total"})
    EXPECT_NE(text.find(message), std::string::npos) << message;
  // The selection became the previous one.
  EXPECT_EQ(previousSelection(*doc), got);
}

TEST_F(SelectionPromptTest, EmptyPicksOpenAWindowOrACrossing) {
  // Left to right: a window; right to left: a crossing.
  QueueInput in{InputToken::of(Point3d(200, 200)), InputToken::of(Point3d(400, 400)),
                InputToken::typed("150,110"), InputToken::typed("50,90"), InputToken::enter()};
  std::vector<ObjectId> got;
  // The first pair runs left to right and encloses the circle. The second runs from x = 150 to x =
  // 50, so middle counts although its left end at x = 0 sticks out; as a window that pair would
  // have found nothing.
  ASSERT_EQ(select(in, got), RTNORM);
  EXPECT_EQ(got, (std::vector{circle, middle}));
  EXPECT_EQ(in.prompts()[1], "\nSpecify opposite corner: ");
}

TEST_F(SelectionPromptTest, KeywordsPolygonsUndoAndSets) {
  std::string previous;
  Point3d p(50, 0);
  ASSERT_EQ(ssGet("", &p, nullptr, nullptr, previous), RTNORM);  // bottom, now "previous"
  std::string other;
  // Adding to a set by ssAdd must not replace the previous selection: the "P" below still has to
  // bring back bottom.
  ASSERT_EQ(ssAdd(circle, "", other), RTNORM);
  // After "u" withdraws (-10,500), the fence runs from (-10,-20) to (110,130) and meets bottom at
  // x = 6 and middle at x = 86. With that point kept it would pass left of both lines. Bottom is
  // already a member, hence two found with one duplicate. The first Enter ends the fence and the
  // second ends the selection.
  QueueInput in{InputToken::typed("_Crossing"),
                InputToken::typed("50,90"),
                InputToken::typed("60,110"),   // middle
                InputToken::typed("U"),        // drops it again
                InputToken::typed("P"),        // bottom
                InputToken::selection(other),  // circle
                InputToken::typed("F"),
                InputToken::typed("-10,-20"),
                InputToken::typed("-10,500"),
                InputToken::typed("u"),
                InputToken::typed("110,130"),
                InputToken::enter(),  // bottom again, middle
                InputToken::enter()};
  std::vector<ObjectId> got;
  ASSERT_EQ(select(in, got), RTNORM);
  // Bottom keeps the place it got from "P"; finding it again does not move it to the end.
  EXPECT_EQ(got, (std::vector{bottom, circle, middle}));
  EXPECT_NE(session.transcript().text().find("2 found (1 duplicate), 3 total"), std::string::npos);
}

TEST_F(SelectionPromptTest, CancelEmptyAndBadAnswers) {
  std::vector<ObjectId> got;
  // A cancel wins over what was picked before it: the line is under the first pick, yet no set is
  // made.
  QueueInput cancelled{InputToken::of(Point3d(50, 0)), InputToken::cancel()};
  EXPECT_EQ(select(cancelled, got), RTCAN);
  QueueInput nothing{InputToken::enter()};
  EXPECT_EQ(select(nothing, got), RTERROR);
  EXPECT_EQ(openSelectionSets(*doc), 0);
  // A script's bad answer ends the selection; a person gets the message and is asked again.
  QueueInput scripted{InputToken::typed("WINDOWS"), InputToken::of(Point3d(50, 0)),
                      InputToken::enter()};
  EXPECT_EQ(select(scripted, got), RTERROR);
  // Just the bad answer has been used up; the point and the Enter remain in the queue.
  EXPECT_EQ(scripted.size(), 2u);
  PersonInput person{InputToken::typed("WINDOWS"), InputToken::of(Point3d(50, 0)),
                     InputToken::enter()};
  // The same three answers succeed here because the prompt comes back after the message and takes
  // the point next.
  ASSERT_EQ(select(person, got), RTNORM);
  EXPECT_EQ(got, std::vector{bottom});
  EXPECT_NE(session.transcript().text().find("*Invalid selection*"), std::string::npos);
}

TEST_F(SelectionPromptTest, SingleAndEverythingInTheBox) {
  auto extra = std::make_unique<db::Line>(Point3d(0, 10), Point3d(100, 10));
  ObjectId close = add(std::move(extra));
  std::vector<ObjectId> got;
  // ":S" ends after the first selection that finds something.
  QueueInput single{InputToken::of(Point3d(500, 500)), InputToken::of(Point3d(600, 600)),
                    InputToken::of(Point3d(300, 320))};
  ASSERT_EQ(select(single, got, "_:S"), RTNORM);
  EXPECT_EQ(got, std::vector{circle});
  EXPECT_TRUE(single.empty());
  // A plain pick takes the nearest entity under the box, the newest of equally near ones;
  // ":E" takes all under the box.
  for (auto [y, want] : {std::pair{2.0, bottom}, {8.0, close}, {5.0, close}, {-3.0, bottom}}) {
    // bottom lies at y = 0 and close at y = 10, both under the 30-unit box each time. At 2 the
    // distances are 2 and 8, so bottom wins; at 5 they are equal, and close wins as the newer one.
    QueueInput pick{InputToken::of(Point3d(50, y)), InputToken::enter()};
    ASSERT_EQ(select(pick, got), RTNORM);
    EXPECT_EQ(got, std::vector{want}) << y;
  }
  QueueInput everything{InputToken::of(Point3d(50, 5)), InputToken::enter()};
  // The box spans y from -25 to 35, which takes in both lines and stays clear of middle at y =
  // 100.
  ASSERT_EQ(select(everything, got, ":E"), RTNORM);
  EXPECT_EQ(got, (std::vector{bottom, close}));
}

}  // namespace
}  // namespace host::editor
