#include "host/editor/selection_prompt.h"

#include <optional>
#include <string>
#include <unordered_set>

#include "host/base/ascii_case.h"
#include "host/db/database.h"
#include "host/db/symbol_table.h"
#include "host/editor/answer_channel.h"
#include "host/editor/coord_trans.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/selection_filter.h"
#include "host/editor/selection_query.h"
#include "host/editor/selection_shapes.h"
#include "host/editor/session.h"
#include "host/editor/view_pixels.h"

namespace host::editor {

using db::ObjectId;
using geom::Point2d;
using geom::Point3d;

db::ObjectId currentSpace(Document& doc) {
  SysVars& vars = Session::current().sysvars();
  db::Database& db = doc.database();
  bool paper = vars.getShort(&doc, "TILEMODE", 1) == 0 && vars.getShort(&doc, "CVPORT", 2) == 1;
  return paper ? db.paperSpaceId() : db.modelSpaceId();
}

double pickAperture(Document& doc) {
  return pickBoxSize(&doc);
}

namespace {

// Coordinates typed at the prompt, read as point prompts read them.
std::optional<Point3d> parsePoint(const std::string& text) {
  Point3d p;
  if (!readTypedPoint(text, p)) return std::nullopt;
  return p;
}

enum class Keyword {
  kNone,
  kWindow,
  kCrossing,
  kWPolygon,
  kCPolygon,
  kFence,
  kLast,
  kPrevious,
  kAll,
  kRemove,
  kAdd,
  kUndo
};

Keyword keywordOf(std::string text) {
  text = upperAscii(text);
  if (!text.empty() && text.front() == '_') text.erase(0, 1);
  struct Entry {
    const char* abbrev;
    const char* full;
    Keyword k;
  };
  static const Entry entries[] = {
      {"W", "WINDOW", Keyword::kWindow},      {"C", "CROSSING", Keyword::kCrossing},
      {"WP", "WPOLYGON", Keyword::kWPolygon}, {"CP", "CPOLYGON", Keyword::kCPolygon},
      {"F", "FENCE", Keyword::kFence},        {"L", "LAST", Keyword::kLast},
      {"P", "PREVIOUS", Keyword::kPrevious},  {"ALL", "ALL", Keyword::kAll},
      {"R", "REMOVE", Keyword::kRemove},      {"A", "ADD", Keyword::kAdd},
      {"U", "UNDO", Keyword::kUndo}};
  for (const Entry& e : entries) {
    std::string_view full(e.full), abbrev(e.abbrev);
    if (text.size() >= abbrev.size() && full.starts_with(text) && text.starts_with(abbrev))
      return e.k;
  }
  return Keyword::kNone;
}

class SelectionPrompt {
 public:
  SelectionPrompt(Document& doc, const SelectionFilter* filter, SelectionPromptOptions options)
      : doc_(doc),
        session_(Session::current()),
        channel_(currentChannel()),
        query_(doc.database(), currentSpace(doc), filter),
        options_(options),
        ucs_(currentUcs()) {}

  int run(std::vector<SelectionInfo>& out) {
    while (true) {
      InputToken t = ask(removing_ ? "\nRemove objects: " : "\nSelect objects: ");
      if (t.kind == InputToken::Kind::kCancel) return RTCAN;
      if (t.isEnter()) break;
      std::vector<SelectionInfo> found;
      int rc = answer(t, found);
      if (rc == RTCAN || rc == RTERROR) return rc;
      if (rc != RTNORM) continue;
      apply(std::move(found));
      if (options_.single && !selection_.empty()) break;
    }
    out = std::move(selection_);
    return RTNORM;
  }

 private:
  // Shows the prompt and reads its answer, echoing a script's answer, as the other prompts
  // do; a module's call with CMDECHO 0 shows neither.
  InputToken ask(const char* prompt) {
    int echo = session_.sysvars().getShort(&doc_, "CMDECHO", 1);
    bool quiet = this->quiet();
    if (!quiet) session_.print(prompt);
    InputToken t = readPromptAnswer(channel_, prompt);
    if (!quiet && channel_.isScripted() && t.kind != InputToken::Kind::kCancel && echo == 1)
      session_.print(t.describe());
    return t;
  }

  // RTNORM with what the answer found; RTNONE for a mode switch or a rejected answer that
  // is asked again.
  int answer(const InputToken& t, std::vector<SelectionInfo>& found) {
    switch (t.kind) {
      case InputToken::Kind::kEntity:
        if (query_.accepts(t.entity)) {
          found.push_back(SelectionInfo::of(t.entity, t.hasPickPoint ? kPicked : kNotSpecific,
                                            t.hasPickPoint ? ucs_.toWorld(t.point) : Point3d()));
        }
        return RTNORM;
      case InputToken::Kind::kSelectionSet:
        for (ObjectId id : selectionMembers(t.selectionSet))
          if (query_.accepts(id)) found.push_back(SelectionInfo::of(id));
        return RTNORM;
      case InputToken::Kind::kPoint:
        return pickAt(t.point, found);
      case InputToken::Kind::kText:
        if (auto p = parsePoint(t.text)) return pickAt(*p, found);
        return keyword(keywordOf(t.text), found);
      default:
        return invalid();
    }
  }

  int invalid() {
    return reject(
        "\n*Invalid selection*\nExpects a point or "
        "Window/Last/Crossing/ALL/Fence/WPolygon/CPolygon/Add/Remove/Previous/Undo");
  }

  // A person is asked again (RTNONE); a script's answer ends the selection (RTERROR).
  int reject(const std::string& message) {
    session_.print(message);
    if (!channel_.isScripted()) {
      channel_.askAgain();
      return RTNONE;
    }
    channel_.answerRejected(message.substr(message.find_first_not_of('\n')));
    return RTERROR;
  }

  int keyword(Keyword k, std::vector<SelectionInfo>& found) {
    switch (k) {
      case Keyword::kWindow:
      case Keyword::kCrossing: {
        Point3d a, b;
        int rc = readPoint("\nSpecify first corner: ", a);
        if (rc == RTNORM) rc = readPoint("\nSpecify opposite corner: ", b);
        if (rc != RTNORM) return rc == RTNONE ? RTNONE : rc;
        box(a, b, k == Keyword::kCrossing, found);
        return RTNORM;
      }
      case Keyword::kWPolygon:
      case Keyword::kCPolygon:
      case Keyword::kFence: {
        std::vector<Point3d> pts;
        bool fence = k == Keyword::kFence;
        int rc = readChain(fence ? "\nFirst fence point: " : "\nFirst polygon point: ", pts);
        if (rc != RTNORM) return rc;
        std::vector<ObjectId> ids = fence ? query_.fence(planPoints(pts))
                                    : k == Keyword::kWPolygon
                                        ? query_.windowPolygon(planPoints(pts))
                                        : query_.crossingPolygon(planPoints(pts));
        int method = fence ? kFenced : k == Keyword::kWPolygon ? kWindowed : kCrossed;
        for (ObjectId id : ids)
          found.push_back(SelectionInfo::of(id, method, {}, pts));
        return RTNORM;
      }
      case Keyword::kLast:
        if (ObjectId id = query_.last()) found.push_back(SelectionInfo::of(id));
        return RTNORM;
      case Keyword::kPrevious:
        for (ObjectId id : previousSelection(doc_))
          if (query_.accepts(id)) found.push_back(SelectionInfo::of(id));
        return RTNORM;
      case Keyword::kAll: {
        std::vector<ObjectId> ids = query_.all();
        found.reserve(found.size() + ids.size());
        for (ObjectId id : ids)
          found.push_back(SelectionInfo::of(id));
        return RTNORM;
      }
      case Keyword::kRemove:
        removing_ = true;
        return RTNONE;
      case Keyword::kAdd:
        removing_ = false;
        return RTNONE;
      case Keyword::kUndo:
        if (history_.empty()) {
          session_.print("\nAll selection has been undone");
        } else {
          selection_ = std::move(history_.back());
          history_.pop_back();
          members_.clear();
          for (const SelectionInfo& i : selection_)
            members_.insert(i.entity);
        }
        return RTNONE;
      case Keyword::kNone:
        break;
    }
    return invalid();
  }

  // A point of the UCS: the entity under the pick box (or all of them with ":E"); an empty
  // pick opens a window to the right or a crossing to the left.
  int pickAt(const Point3d& corner, std::vector<SelectionInfo>& found) {
    const Point3d p = ucs_.toWorld(corner);
    double aperture = pickAperture(doc_);
    if (options_.everythingInBox) {
      Point2d lo{p.x - aperture, p.y - aperture}, hi{p.x + aperture, p.y + aperture};
      for (ObjectId id : query_.crossing(lo, hi))
        found.push_back(SelectionInfo::of(id, kPicked, p));
      return RTNORM;
    }
    if (ObjectId id = query_.pick(p.to2d(), aperture)) {
      found.push_back(SelectionInfo::of(id, kPicked, p));
      return RTNORM;
    }
    Point3d opposite;
    int rc = readPoint("\nSpecify opposite corner: ", opposite);
    if (rc != RTNORM) return rc;
    box(corner, opposite, opposite.x < corner.x, found);
    return RTNORM;
  }

  // The box of two corners of the UCS: a turned rectangle in the world when the UCS is turned.
  void box(const Point3d& a, const Point3d& b, bool crossing, std::vector<SelectionInfo>& found) {
    std::vector<Point3d> corners{a, {b.x, a.y, a.z}, b, {a.x, b.y, a.z}};
    std::vector<ObjectId> ids;
    if (ucs_.isWorld()) {
      ids = crossing ? query_.crossing(a.to2d(), b.to2d()) : query_.window(a.to2d(), b.to2d());
    } else {
      for (Point3d& c : corners)
        c = ucs_.toWorld(c);
      ids = crossing ? query_.crossingPolygon(planPoints(corners))
                     : query_.windowPolygon(planPoints(corners));
    }
    for (ObjectId id : ids)
      found.push_back(SelectionInfo::of(id, crossing ? kCrossed : kWindowed, {}, corners));
  }

  // RTNORM with a point, RTNONE for Enter, RTCAN, RTERROR for a script's bad answer.
  int readPoint(const char* prompt, Point3d& out) {
    while (true) {
      InputToken t = ask(prompt);
      if (t.kind == InputToken::Kind::kCancel) return RTCAN;
      if (t.isEnter()) return RTNONE;
      if (t.kind == InputToken::Kind::kPoint) {
        out = t.point;
        return RTNORM;
      }
      if (t.kind == InputToken::Kind::kText) {
        if (auto p = parsePoint(t.text)) {
          out = *p;
          return RTNORM;
        }
      }
      if (reject("\nInvalid point.") == RTERROR) return RTERROR;
    }
  }

  // Points until Enter; "U" drops the last one.
  int readChain(const char* first, std::vector<Point3d>& pts) {
    while (true) {
      InputToken t = ask(pts.empty() ? first : "\nSpecify endpoint of line or [Undo]: ");
      if (t.kind == InputToken::Kind::kCancel) return RTCAN;
      if (t.isEnter()) return RTNORM;
      if (t.kind == InputToken::Kind::kText && keywordOf(t.text) == Keyword::kUndo) {
        if (!pts.empty()) pts.pop_back();
        continue;
      }
      std::optional<Point3d> p;
      if (t.kind == InputToken::Kind::kPoint) p = t.point;
      if (t.kind == InputToken::Kind::kText) p = parsePoint(t.text);
      if (p) {
        pts.push_back(ucs_.toWorld(*p));
        continue;
      }
      if (reject("\nInvalid point.") == RTERROR) return RTERROR;
    }
  }

  // A module's call with CMDECHO 0: no prompts, answers or counts are shown.
  bool quiet() const {
    return channel_.isCommandCall() && session_.sysvars().getShort(&doc_, "CMDECHO", 1) == 0;
  }

  // The count follows the answer on its line: "Select objects: all 4 found".
  void separate() {
    const std::string& line = session_.transcript().text();
    if (!line.empty() && line.back() != ' ' && line.back() != '\n') session_.print(" ");
  }

  void apply(std::vector<SelectionInfo>&& found) {
    history_.push_back(selection_);
    std::size_t before = selection_.size();
    int n = int(found.size());
    if (removing_) {
      int removed = 0;
      for (const SelectionInfo& f : found) {
        if (!members_.erase(f.entity)) continue;
        std::erase_if(selection_, [&](const SelectionInfo& i) { return i.entity == f.entity; });
        ++removed;
      }
      if (quiet()) return;
      separate();
      session_.transcript().printf("%d found, %d removed, %d total", n, removed,
                                   int(selection_.size()));
      return;
    }
    members_.reserve(before + found.size());
    const int duplicates =
        int(selection_.empty() ? keepFirstOfEach(found) : appendNew(std::move(found)));
    std::string text = std::to_string(n) + " found";
    if (duplicates) text += " (" + std::to_string(duplicates) + " duplicate)";
    if (before > 0) text += ", " + std::to_string(selection_.size()) + " total";
    if (quiet()) return;
    separate();
    session_.print(text);
  }

  // The first answer: its entities become the selection in place, each once.
  std::size_t keepFirstOfEach(std::vector<SelectionInfo>& found) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < found.size(); ++i)
      if (members_.insert(found[i].entity).second) {
        if (kept != i) found[kept] = std::move(found[i]);
        ++kept;
      }
    const std::size_t duplicates = found.size() - kept;
    found.erase(found.begin() + std::ptrdiff_t(kept), found.end());
    selection_ = std::move(found);
    return duplicates;
  }

  std::size_t appendNew(std::vector<SelectionInfo>&& found) {
    std::size_t duplicates = 0;
    selection_.reserve(selection_.size() + found.size());
    for (SelectionInfo& f : found) {
      if (members_.insert(f.entity).second)
        selection_.push_back(std::move(f));
      else
        ++duplicates;
    }
    return duplicates;
  }

  Document& doc_;
  Session& session_;
  AnswerChannel& channel_;
  SelectionQuery query_;
  SelectionPromptOptions options_;
  // Points are answered in the UCS; picks, windows and fences are found in the world.
  geom::CoordSystem ucs_;
  bool removing_ = false;
  std::vector<SelectionInfo> selection_;
  std::unordered_set<ObjectId> members_;
  std::vector<std::vector<SelectionInfo>> history_;
};

}  // namespace

int promptSelection(Document& doc, const SelectionFilter* filter,
                    const SelectionPromptOptions& options, std::vector<SelectionInfo>& out) {
  return SelectionPrompt(doc, filter, options).run(out);
}

}  // namespace host::editor
