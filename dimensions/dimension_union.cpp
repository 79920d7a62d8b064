#include "dimensions/dimension_union.h"

#include <cmath>
#include <vector>

#include "dimensions/dimension_helpers.h"
#include "dimensions/linear_dimension.h"
#include "host/db/block_table_record.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/line.h"
#include "host/geom/tolerance.h"
#include "runtime/entity_helpers.h"
#include "runtime/host_calls.h"
#include "rxDatabase.h"

namespace qv::dim {

namespace {

using host::ErrorStatus;
using host::db::Dimension;
using host::db::ObjectId;
using host::db::OpenMode;

struct Member {
  ObjectId id;
  LinearDimension points;
};

// The two points a pair keeps when it shares one: `own` of the first, `other` of the second.
struct Shared {
  Point3d own, other;
};

// The first of the four pairings that holds, in their order.
bool sharedPoint(const LinearDimension& d1, const LinearDimension& d2, Shared& out) {
  using host::geom::isEqual;
  if (isEqual(d1.p1, d2.p1))
    out = {d1.p2, d2.p2};
  else if (isEqual(d1.p1, d2.p2))
    out = {d1.p2, d2.p1};
  else if (isEqual(d1.p2, d2.p1))
    out = {d1.p1, d2.p2};
  else if (isEqual(d1.p2, d2.p2))
    out = {d1.p1, d2.p1};
  else
    return false;
  return true;
}

bool overlapping(const LinearDimension& a, const LinearDimension& b) {
  return IsOverlappingDim(a.p1, a.p2, a.p3, b.p1, b.p2) ||
         IsOverlappingDim(b.p1, b.p2, b.p3, a.p1, a.p2);
}

bool readMember(ObjectId id, LinearDimension& out) {
  Dimension* d = nullptr;
  if (rxOpenDbObjectOf(d, id, OpenMode::kForRead) != ErrorStatus::eOk) return false;
  const bool linear = readLinearDimension(*d, out);
  rxCloseObject(d);
  return linear;
}

bool pictureLines(ObjectId id, int& count) {
  Dimension* d = nullptr;
  if (rxOpenDbObjectOf(d, id, OpenMode::kForRead) != ErrorStatus::eOk) return false;
  const ObjectId block = d->dimBlock();
  rxCloseObject(d);
  return CountBlockLines(block, count);
}

// The survivor spans from its own free point to the other's and shows the measured value.
bool stretch(Member& survivor, const Point3d& own, const Point3d& other) {
  Dimension* d = nullptr;
  if (rxOpenDbObjectOf(d, survivor.id, OpenMode::kForWrite) != ErrorStatus::eOk) return false;
  d->setPoint(13, own);
  d->setPoint(14, other);
  d->setTextOverride("");
  d->setFlags(d->flags() & ~Dimension::kUserTextPosition);
  rxCloseObject(d);
  return readMember(survivor.id, survivor.points);
}

enum class Joined { kNone, kFirstKept, kFirstGone, kFailed };

Joined join(Member& d1, Member& d2) {
  Shared shared;
  if (!sharedPoint(d1.points, d2.points, shared) || overlapping(d1.points, d2.points))
    return Joined::kNone;
  int lines1 = 0, lines2 = 0;
  if (!pictureLines(d1.id, lines1) || !pictureLines(d2.id, lines2)) return Joined::kFailed;
  const bool firstKept = lines1 >= lines2;
  Member& survivor = firstKept ? d1 : d2;
  const ObjectId gone = firstKept ? d2.id : d1.id;
  const Point3d own = firstKept ? shared.own : shared.other;
  const Point3d other = firstKept ? shared.other : shared.own;
  if (!stretch(survivor, own, other) || !eraseEntity(gone)) return Joined::kFailed;
  return firstKept ? Joined::kFirstKept : Joined::kFirstGone;
}

// One pass over the members; false when a failure ends the tool.
bool joinPass(std::vector<Member>& members, bool& joined) {
  std::size_t i = 0;
  while (i < members.size()) {
    bool firstGone = false;
    for (std::size_t j = 0; j < members.size() && !firstGone;) {
      if (j == i) {
        ++j;
        continue;
      }
      const Joined result = join(members[i], members[j]);
      if (result == Joined::kFailed) return false;
      if (result == Joined::kNone) {
        ++j;
        continue;
      }
      joined = true;
      if (result == Joined::kFirstKept) {
        members.erase(members.begin() + std::ptrdiff_t(j));
        if (j < i) --i;
      } else {
        // The member after the one gone takes its place.
        members.erase(members.begin() + std::ptrdiff_t(i));
        firstGone = true;
      }
    }
    if (!firstGone) ++i;
  }
  return true;
}

}  // namespace

bool IsOverlappingDim(const Point3d& a1, const Point3d& a2, const Point3d& aLine, const Point3d& b1,
                      const Point3d& b2) {
  const Point3d m{(a1.x + a2.x) / 2, (a1.y + a2.y) / 2, (a1.z + a2.z) / 2};
  const double reach = 100 * a1.distanceTo(a2);
  const double toward = lineAngle(a2, aLine);
  return IntersectInsideSegment(polar(m, toward, reach), polar(m, toward + kPi, reach), b1, b2) !=
         -1;
}

bool CountBlockLines(ObjectId block, int& count) {
  host::db::BlockTableRecord* record = nullptr;
  if (rxOpenDbObjectOf(record, block, OpenMode::kForRead) != ErrorStatus::eOk) return false;
  count = 0;
  const host::db::Database* db = block.database();
  for (ObjectId id : record->entities()) {
    const auto* line = dynamic_cast<const host::db::Line*>(db->peek(id));
    if (line && !line->isErased()) ++count;
  }
  rxCloseObject(record);
  return true;
}

void UnionDimensions() {
  print("\n>> Dimension Union...");
  std::vector<ObjectId> ids;
  if (!selectDimensions(ids) || ids.size() < 2) return;
  std::vector<Member> members;
  for (ObjectId id : ids) {
    Member m{id, {}};
    Dimension* d = nullptr;
    if (rxOpenDbObjectOf(d, id, OpenMode::kForRead) != ErrorStatus::eOk) return;
    const bool linear = readLinearDimension(*d, m.points);
    rxCloseObject(d);
    if (linear) members.push_back(m);
  }
  for (bool joined = true; joined;) {
    joined = false;
    if (!joinPass(members, joined)) return;
  }
}

}  // namespace qv::dim
