// One object picked at a prompt, read straight from the answer channel so that entity names,
// (entity point) pairs, points, keywords and snap names all reach the command.
#include "host/commands/object_pick.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/editor/answer_channel.h"
#include "host/editor/keyword_match.h"
#include "host/editor/osnap.h"
#include "host/editor/point_syntax.h"
#include "host/editor/selection_prompt.h"
#include "host/editor/selection_query.h"
#include "host/editor/session.h"

namespace host::commands {

namespace {

using settings::session;

int cmdecho() {
  return session().sysvars().getShort(session().currentDocument(), "CMDECHO", 1);
}

editor::InputToken readAnswer(std::string_view prompt) {
  editor::AnswerChannel& channel = editor::currentChannel();
  bool quiet = channel.isCommandCall() && cmdecho() == 0;
  if (!quiet) session().print(prompt);
  editor::InputToken t;
  for (int pauses = 0;; ++pauses) {
    t = editor::readPromptAnswer(channel, std::string(prompt));
    if (t.kind == editor::InputToken::Kind::kPause && pauses < 8) continue;
    break;
  }
  if (channel.isScripted() && t.kind != editor::InputToken::Kind::kCancel && cmdecho() == 1)
    session().print(t.describe());
  return t;
}

std::optional<geom::Point3d> pointOf(const editor::InputToken& t) {
  if (t.kind == editor::InputToken::Kind::kPoint) return t.point;
  if (t.kind != editor::InputToken::Kind::kText) return std::nullopt;
  editor::Document* doc = session().currentDocument();
  editor::PointInputContext c;
  c.lastPoint = session().sysvars().getPoint(doc, "LASTPOINT");
  c.elevation = session().sysvars().getReal(doc, "ELEVATION", 0);
  geom::Point3d p;
  if (editor::parsePoint(t.text, c, p)) return p;
  return std::nullopt;
}

// A point of the entity near `near`: the snap of `mode` when given, else the nearest point.
geom::Point3d pointOn(const db::Entity& e, const geom::Point3d& near, int mode) {
  if (mode > 0) {
    auto hits = editor::snapPointsOf(e, near, mode);
    if (!hits.empty()) {
      geom::Point3d best = hits.front().point;
      for (const auto& h : hits)
        if (h.point.distanceTo(near) < best.distanceTo(near)) best = h.point;
      return best;
    }
  }
  return editor::nearestPointOn(e, near).value_or(near);
}

// The entity nearest the point among those meeting the pick box; of equally near ones the
// last made.
db::ObjectId nearestAt(db::Database& db, editor::SelectionQuery& query, const geom::Point3d& p,
                       double aperture) {
  geom::Point2d lo{p.x - aperture, p.y - aperture}, hi{p.x + aperture, p.y + aperture};
  db::ObjectId best;
  double bestDistance = 0;
  for (db::ObjectId id : query.crossing(lo, hi)) {
    const auto* e = db::objectCast<db::Entity>(db.peek(id));
    auto on = e ? editor::nearestPointOn(*e, p) : std::nullopt;
    double d = on ? on->to2d().distanceTo(p.to2d()) : aperture;
    if (best.isNull() || d <= bestDistance) {
      best = id;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

int pickObject(std::string_view prompt, std::string_view keywords, PickedObject& out,
               std::string& keyword) {
  editor::Document* doc = session().currentDocument();
  if (!doc) return RTERROR;
  db::Database& db = doc->database();
  editor::KeywordList words(keywords);
  int snap = -1;
  std::string ask(prompt);
  for (;;) {
    editor::InputToken t = readAnswer(ask);
    ask = std::string(prompt);
    if (t.kind == editor::InputToken::Kind::kCancel) return RTCAN;
    if (t.isEnter()) return RTNONE;
    if (t.kind == editor::InputToken::Kind::kText) {
      if (t.text.size() > 1 && t.text.front() == '\'') {
        session().runCommand(std::string_view(t.text).substr(1));
        continue;
      }
      if (auto k = words.match(t.text)) {
        keyword = *k;
        return RTKWORD;
      }
      if (auto mode = editor::osnapOverride(t.text)) {
        snap = *mode;
        ask = " of ";
        continue;
      }
    }
    editor::SelectionQuery query(db, editor::currentSpace(*doc), nullptr);
    if (t.kind == editor::InputToken::Kind::kEntity) {
      const auto* e = db::objectCast<db::Entity>(db.peek(t.entity));
      if (!e || !query.accepts(t.entity)) continue;
      geom::Point3d near = ucsToWorld(t.point);
      if (!t.hasPickPoint) {
        geom::Extents3d box;
        if (e->extents(box)) near = geom::midpoint(box.min(), box.max());
      }
      out.entity = t.entity;
      out.point = t.hasPickPoint && snap < 0 ? near : pointOn(*e, near, snap);
      out.picked = t.hasPickPoint || snap > 0;
      return RTNORM;
    }
    auto p = pointOf(t);
    if (p) p = ucsToWorld(*p);
    if (!p) {
      if (!retryAfterRefusal("\n*Invalid selection*")) return RTERROR;
      snap = -1;
      continue;
    }
    db::ObjectId found = nearestAt(db, query, *p, editor::pickAperture(*doc));
    if (found.isNull()) {
      snap = -1;
      continue;
    }
    out.entity = found;
    out.point = snap > 0 ? pointOn(*db::objectCast<db::Entity>(db.peek(found)), *p, snap) : *p;
    out.picked = true;
    return RTNORM;
  }
}

}  // namespace host::commands
