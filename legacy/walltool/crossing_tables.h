// Two tables of crossings (an entity, one point of it, that point's distance from a reference
// point), sorted by distance, and the routines that draw wall segments between consecutive
// records, trim the new lines at the crossed entities and break crossed lines and circles.
#pragma once

#include <array>
#include <string>

#include "host/db/object_id.h"
#include "host/geom/point.h"

namespace qv::legacy {

inline constexpr int kCrossingRecords = 50;

struct CrossingRecord {
  host::db::ObjectId ename;
  host::geom::Point3d point;
  double distance = 0;
};

struct CrossingTables {
  std::array<CrossingRecord, kCrossingRecords> CrossingTable1, CrossingTable2;
};
CrossingTables& crossingTables();

// Entity i of the set with its start point (group 10) and that point's distance from `from`.
void CollectStartPoints1(const std::string& set, int count, const host::geom::Point3d& from);
void CollectStartPoints2(const std::string& set, int count, const host::geom::Point3d& from);
// Entity i with the crossing of segment from-to and its own segment (table 1), or of the two
// lines taken unbounded (table 2); an entity that is not crossed keeps `from` at an infinite
// distance, so that it sorts last.
void CollectSegmentCrossings(const host::geom::Point3d& from, const host::geom::Point3d& to,
                             const std::string& set, int count);
void CollectLineCrossings(const host::geom::Point3d& from, const host::geom::Point3d& to,
                          const std::string& set, int count);

// Records 0 to count - 1 by ascending distance, equal distances in the order they had.
void SortCrossingTable1(int count);
void SortCrossingTable2(int count);

// One wall segment per pair 0-1, 2-3, ... of table 1, the finish ends placed from table 2.
void DrawWallsBetweenCrossings(int count);
// Finish line ends from records i and i + 1 of table 2: side 1 the outer, 2 the inner, 3 both.
void PlaceFinishEnds(int side, int i);
// One wall segment per pair 0-1, 1-2, ... of table 1, each trimmed at its crossings.
void DrawTrimmedWallsBetweenCrossings(int count, const std::string& breakFirst);
void TrimSegmentAtCrossings(int i, const std::string& breakFirst);
// The circles of records i and i + 1 broken where the lines p-q and r-s enter them; table 1's
// only when the flag is "Y". A break point outside its circle is skipped.
void BreakCirclesOfTable2(const host::geom::Point3d& p, const host::geom::Point3d& q,
                          const host::geom::Point3d& r, const host::geom::Point3d& s, int i);
void BreakCirclesOfTable1(const std::string& flag, const host::geom::Point3d& p,
                          const host::geom::Point3d& q, const host::geom::Point3d& r,
                          const host::geom::Point3d& s, int i);
// Breaks the entities of table 1 between the wall faces; the first even number not below count.
int BreakCrossedLines1(int count);
// Breaks the entities of table 2 between the outermost wall lines, only when mode is 100.
void BreakCrossedLines2(int count, int mode);

}  // namespace qv::legacy
