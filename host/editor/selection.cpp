/*
 * Keeps named selection sets per document and fills new ones from a mode with points and a filter,
 * or from a prompt. A registry attached to the document as an extension holds its sets plus two
 * plain id lists, the previous and the implied selection. ssGet gathers members, stores them under
 * a fresh name and then replaces the previous selection; selectObjectsWithInfo does the same
 * without storing a set. The caller holds just the name, which the other ss functions resolve
 * again through findSet on each call, so a set stays reachable when another document becomes
 * current, until ssFree drops it.
 */
#include "host/editor/selection.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <unordered_set>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/symbol_table.h"
#include "host/editor/document.h"
#include "host/editor/selection_filter.h"
#include "host/editor/selection_prompt.h"
#include "host/editor/selection_query.h"
#include "host/editor/selection_shapes.h"
#include "host/editor/session.h"

namespace host::editor {

using db::ObjectId;
using geom::Point2d;
using geom::Point3d;

namespace {

// The vector gives members their order and index, the hash set answers membership. Both must hold
// the same entities, so a change to one needs the matching change to the other.
struct StoredSet {
  std::vector<SelectionInfo> members;
  std::unordered_set<ObjectId> ids;

  bool add(SelectionInfo info) {
    // A repeated entity leaves the first entry, with its method and points, as it was.
    if (!ids.insert(info.entity).second) return false;
    members.push_back(std::move(info));
    return true;
  }
};

// The sets of one document, its previous selection and its pick-first set.
struct SelectionRegistry {
  std::map<std::string, StoredSet, std::less<>> sets;
  std::vector<ObjectId> previous;
  std::vector<ObjectId> implied;
};

SelectionRegistry& registryOf(Document& doc) {
  return doc.extension<SelectionRegistry>();
}

Document* currentDocument() {
  return Session::exists() ? Session::current().currentDocument() : nullptr;
}

// Names are never reused, so a freed set's name cannot reach a newer set.
std::string newSetName() {
  // Atomic, so two threads cannot draw the same number. It is printed in hex: the tenth set is
  // "<Selection set: a>".
  static std::atomic<unsigned long long> counter{0};
  char buf[64];
  std::snprintf(buf, sizeof buf, "<Selection set: %llx>", ++counter);
  return buf;
}

// A set by name: the current document's first, then the other documents'.
StoredSet* findSet(std::string_view name, SelectionRegistry** owner = nullptr) {
  if (!Session::exists()) return nullptr;
  Session& s = Session::current();
  std::vector<Document*> docs = s.documents();
  if (Document* cur = s.currentDocument()) docs.insert(docs.begin(), cur);
  for (Document* doc : docs) {
    SelectionRegistry& reg = registryOf(*doc);
    auto it = reg.sets.find(name);
    if (it != reg.sets.end()) {
      if (owner) *owner = &reg;
      // Map nodes do not move when other sets come or go, so this pointer holds until this very
      // set is erased.
      return &it->second;
    }
  }
  return nullptr;
}

bool isLiveEntity(ObjectId id) {
  db::Database* db = id.database();
  auto* e = db ? db::objectCast<db::Entity>(db->peek(id)) : nullptr;
  return e && !e->isErased();
}

// Stores a new set in the document; false at the limit.
bool storeSet(Document& doc, std::vector<SelectionInfo> members, std::string& name) {
  SelectionRegistry& reg = registryOf(doc);
  // The limit counts the sets of this document alone; `name` is untouched when it is reached.
  if (int(reg.sets.size()) >= kMaxOpenSelectionSets) return false;
  // The members are kept in place, each entity once.
  StoredSet set;
  set.ids.reserve(members.size());
  std::size_t kept = 0;
  // Compacts in place, the first entry of an entity winning. For A, B, A, C the second A is
  // refused, C moves from slot 3 to slot 2, kept ends at 3 and the tail is erased. The kept != i
  // test avoids moving an element onto itself, which could empty it.
  for (std::size_t i = 0; i < members.size(); ++i)
    if (set.ids.insert(members[i].entity).second) {
      if (kept != i) members[kept] = std::move(members[i]);
      ++kept;
    }
  members.erase(members.begin() + std::ptrdiff_t(kept), members.end());
  set.members = std::move(members);
  name = newSetName();
  reg.sets.emplace(name, std::move(set));
  return true;
}

std::vector<ObjectId> idsOf(const std::vector<SelectionInfo>& infos) {
  std::vector<ObjectId> ids;
  ids.reserve(infos.size());
  for (const SelectionInfo& i : infos)
    ids.push_back(i.entity);
  return ids;
}

// The selection of a non-interactive mode; RTERROR for an unknown mode or missing points.
int selectByMode(Document& doc, const std::string& mode, const std::vector<Point3d>& pts,
                 const SelectionFilter& filter, std::vector<SelectionInfo>& out) {
  db::Database& db = doc.database();
  const bool everything = mode == "X";
  // Mode X alone gives the query a null space and the everything flag; A and ALL reach the same
  // query.all() below, but on a query made for the current space.
  SelectionQuery query(db, everything ? ObjectId() : currentSpace(doc), &filter, everything);
  auto add = [&](const std::vector<ObjectId>& ids, int method, std::vector<Point3d> outline) {
    for (ObjectId id : ids)
      out.push_back(SelectionInfo::of(id, method, {}, outline));
  };
  // ssGet sends an empty mode here only with points, and exactly one is accepted. A pick that hits
  // nothing is still RTNORM with `out` empty; ssGet turns that into RTERROR.
  if (mode.empty()) {  // a pick at one point
    if (pts.size() != 1) return RTERROR;
    if (ObjectId id = query.pick(pts[0].to2d(), pickAperture(doc)))
      out.push_back(SelectionInfo::of(id, kPicked, pts[0]));
    return RTNORM;
  }
  if (mode == "W" || mode == "C") {
    if (pts.size() != 2) return RTERROR;
    const Point3d& a = pts[0];
    const Point3d& b = pts[1];
    // The two given points are opposite corners: (0,0) and (4,3) give (0,0), (4,0), (4,3), (0,3).
    // The two derived corners take the first point's z.
    std::vector<Point3d> corners{a, {b.x, a.y, a.z}, b, {a.x, b.y, a.z}};
    if (mode == "W")
      add(query.window(a.to2d(), b.to2d()), kWindowed, corners);
    else
      add(query.crossing(a.to2d(), b.to2d()), kCrossed, corners);
    return RTNORM;
  }
  if (mode == "WP" || mode == "CP") {
    if (pts.size() < 3) return RTERROR;
    if (mode == "WP")
      add(query.windowPolygon(planPoints(pts)), kWindowed, pts);
    else
      add(query.crossingPolygon(planPoints(pts)), kCrossed, pts);
    return RTNORM;
  }
  if (mode == "F") {
    if (pts.size() < 2) return RTERROR;
    add(query.fence(planPoints(pts)), kFenced, pts);
    return RTNORM;
  }
  if (mode == "L") {
    if (ObjectId id = query.last()) out.push_back(SelectionInfo::of(id));
    return RTNORM;
  }
  std::vector<ObjectId> ids;
  if (mode == "P") {
    ids = registryOf(doc).previous;
  } else if (mode == "I") {
    ids = registryOf(doc).implied;
  } else if (mode == "X" || mode == "A" || mode == "ALL") {
    for (ObjectId id : query.all())
      out.push_back(SelectionInfo::of(id));
    return RTNORM;
  } else {
    return RTERROR;
  }
  // These ids were saved by an earlier call, so they are put to this call's query and filter
  // before they count.
  for (ObjectId id : ids)
    if (query.accepts(id)) out.push_back(SelectionInfo::of(id));
  return RTNORM;
}

// ":S", ":E" and their combinations; false for anything else.
bool parsePromptOptions(const std::string& mode, SelectionPromptOptions& options) {
  // Reads pairs of colon and letter: ":S:E" sets both options, ":S:" fails at index 2 for want of
  // a letter. An empty mode passes with the options unchanged, which is the plain prompt.
  for (std::size_t i = 0; i < mode.size(); i += 2) {
    if (mode[i] != ':' || i + 1 >= mode.size()) return false;
    if (mode[i + 1] == 'S')
      options.single = true;
    else if (mode[i + 1] == 'E')
      options.everythingInBox = true;
    else
      return false;
  }
  return true;
}

}  // namespace

int ssAdd(ObjectId entity, std::string_view set, std::string& result) {
  // An empty name asks for a new set, and a null entity then makes an empty one. `result` stays
  // empty on failure.
  if (set.empty()) {
    result.clear();
    Document* doc = currentDocument();
    if (!doc || (!entity.isNull() && !isLiveEntity(entity))) return RTERROR;
    std::vector<SelectionInfo> members;
    if (!entity.isNull()) members.push_back(SelectionInfo::of(entity));
    return storeSet(*doc, std::move(members), result) ? RTNORM : RTERROR;
  }
  StoredSet* s = findSet(set);
  if (!s) return RTERROR;
  result = std::string(set);
  // With a null entity the call just confirms that the set exists and hands back its name.
  if (entity.isNull()) return RTNORM;
  if (!isLiveEntity(entity)) return RTERROR;
  // The return value is ignored: adding an entity that is already a member also answers RTNORM.
  s->add(SelectionInfo::of(entity));
  return RTNORM;
}

int ssDel(ObjectId entity, std::string_view set) {
  StoredSet* s = findSet(set);
  // Erasing from ids doubles as the membership test, so the scan of members runs only for a real
  // member. Later members move down one index, which matters to a caller deleting while it loops
  // over ssName. No liveness is asked, so an erased entity can still be taken out.
  if (!s || !s->ids.erase(entity)) return RTERROR;
  std::erase_if(s->members, [&](const SelectionInfo& i) { return i.entity == entity; });
  return RTNORM;
}

int ssLength(std::string_view set, std::int64_t& length) {
  StoredSet* s = findSet(set);
  if (!s) return RTERROR;
  // Counts members as stored, including entities erased since they were added.
  length = std::int64_t(s->members.size());
  return RTNORM;
}

int ssMember(ObjectId entity, std::string_view set) {
  StoredSet* s = findSet(set);
  return s && s->ids.count(entity) ? RTNORM : RTERROR;
}

int ssName(std::string_view set, std::int64_t index, ObjectId& entity) {
  // Cleared first, so a bad name or index leaves a null id rather than the caller's old value.
  entity = ObjectId();
  StoredSet* s = findSet(set);
  if (!s || index < 0 || index >= std::int64_t(s->members.size())) return RTERROR;
  entity = s->members[std::size_t(index)].entity;
  return RTNORM;
}

int ssFree(std::string_view set) {
  SelectionRegistry* reg = nullptr;
  if (!findSet(set, &reg)) return RTERROR;
  // findSet has just found the name in this registry, so find cannot return end(), which erase
  // must not be given.
  reg->sets.erase(reg->sets.find(set));
  return RTNORM;
}

int ssNameX(std::string_view set, std::int64_t index, std::vector<SelectionInfo>& out) {
  out.clear();
  StoredSet* s = findSet(set);
  if (!s) return RTERROR;
  // Index -1 asks for the whole set and succeeds even when it is empty; other negative indexes are
  // errors.
  if (index == -1) {
    out = s->members;
    return RTNORM;
  }
  if (index < 0 || index >= std::int64_t(s->members.size())) return RTERROR;
  out.push_back(s->members[std::size_t(index)]);
  return RTNORM;
}

// An unknown name and an empty set both give an empty vector; ssLength tells them apart.
std::vector<ObjectId> selectionMembers(std::string_view set) {
  StoredSet* s = findSet(set);
  return s ? idsOf(s->members) : std::vector<ObjectId>();
}

int openSelectionSets(const Document& doc) {
  return int(const_cast<Document&>(doc).extension<SelectionRegistry>().sets.size());
}

int ssGet(std::string_view modeText, const std::vector<Point3d>& points,
          const db::TypedValues* filterList, std::string& set) {
  set.clear();
  Document* doc = currentDocument();
  if (!doc) return RTERROR;
  SelectionFilter filter;
  if (filterList && !ok(SelectionFilter::compile(*filterList, filter))) return RTERROR;
  // Checked before any prompt, so nobody picks objects for a set that could not be stored.
  // storeSet checks again when it adds.
  if (openSelectionSets(*doc) >= kMaxOpenSelectionSets) return RTERROR;

  std::string mode = upperAscii(modeText);
  // One leading underscore is dropped, so "_w" becomes "W" and "_" alone becomes the empty mode.
  if (!mode.empty() && mode.front() == '_') mode.erase(0, 1);
  std::vector<SelectionInfo> found;
  SelectionPromptOptions options;
  int rc;
  // Prompts for an empty mode without points or for a mode starting with a colon, where any points
  // given are ignored.
  if ((mode.empty() && points.empty()) || (!mode.empty() && mode.front() == ':')) {
    if (!parsePromptOptions(mode, options)) return RTERROR;
    rc = promptSelection(*doc, &filter, options, found);
  } else {
    rc = selectByMode(*doc, mode, points, filter, found);
  }
  if (rc != RTNORM) return rc;
  // Finding nothing is an error: no set is stored and the previous selection stays.
  if (found.empty()) return RTERROR;
  // Taken before the move empties `found`, but made the previous selection only once the set is
  // stored.
  std::vector<ObjectId> ids = idsOf(found);
  if (!storeSet(*doc, std::move(found), set)) return RTERROR;
  registryOf(*doc).previous = std::move(ids);
  return RTNORM;
}

int ssGet(std::string_view mode, const Point3d* pt1, const Point3d* pt2,
          const db::TypedValues* filter, std::string& set) {
  std::vector<Point3d> points;
  if (pt1) points.push_back(*pt1);
  // A second point without a first is dropped, so an empty mode then prompts.
  if (pt1 && pt2) points.push_back(*pt2);
  return ssGet(mode, points, filter, set);
}

int selectObjectsWithInfo(const db::TypedValues* filterList, std::vector<SelectionInfo>& out,
                          bool single) {
  out.clear();
  Document* doc = currentDocument();
  if (!doc) return RTERROR;
  SelectionFilter filter;
  if (filterList && !ok(SelectionFilter::compile(*filterList, filter))) return RTERROR;
  SelectionPromptOptions options;
  options.single = single;
  int rc = promptSelection(*doc, &filter, options, out);
  if (rc != RTNORM) return rc;
  if (out.empty()) return RTERROR;
  registryOf(*doc).previous = idsOf(out);
  return RTNORM;
}

int selectObjects(const db::TypedValues* filterList, std::vector<ObjectId>& out) {
  out.clear();
  // Gathered locally, so `out` stays empty when the selection fails.
  std::vector<SelectionInfo> found;
  int rc = selectObjectsWithInfo(filterList, found);
  if (rc == RTNORM) out = idsOf(found);
  return rc;
}

// Refers to the registry's own list: a later setImpliedSelection changes what the caller sees, so
// copy it to keep it.
const std::vector<ObjectId>& impliedSelection(Document& doc) {
  return registryOf(doc).implied;
}
void setImpliedSelection(Document& doc, std::vector<ObjectId> ids) {
  registryOf(doc).implied = std::move(ids);
}
const std::vector<ObjectId>& previousSelection(Document& doc) {
  return registryOf(doc).previous;
}
// The ids are stored as given; mode P filters them when it reads them.
void setPreviousSelection(Document& doc, std::vector<ObjectId> ids) {
  registryOf(doc).previous = std::move(ids);
}

}  // namespace host::editor
