// The prompts: answers from the current channel checked and turned into values and picks.
#include "host/editor/prompts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "host/db/database.h"
#include "host/db/entity.h"
#include "host/db/spatial_index.h"
#include "host/editor/answer_channel.h"
#include "host/editor/coord_trans.h"
#include "host/editor/keyword_match.h"
#include "host/editor/ortho.h"
#include "host/editor/osnap.h"
#include "host/editor/point_syntax.h"
#include "host/editor/session.h"
#include "host/editor/units.h"
#include "host/editor/view_pixels.h"
#include "host/geom/angle.h"
#include "host/geom/finite.h"

namespace host::editor {

namespace {

struct InputControl {
  int bits = 0;
  std::string keywords;
};

// initGet's settings wait here for the next request of the same thread.
thread_local InputControl pendingControl;
thread_local std::string lastKeyword;

constexpr int kAskAgain = 0;  // not a result code: the request goes on

Session& session() {
  return Session::current();
}
Document* document() {
  return session().currentDocument();
}
int varShort(std::string_view name, int fallback) {
  return session().sysvars().getShort(document(), name, fallback);
}
double varReal(std::string_view name, double fallback) {
  return session().sysvars().getReal(document(), name, fallback);
}
void setVar(std::string_view name, const db::TypedValue& value) {
  session().sysvars().set(document(), name, value, true);
}
void setLastPoint(const geom::Point3d& p) {
  setVar("LASTPOINT", db::TypedValue(RT3DPOINT, p));
}
void setErrno(int value) {
  setVar("ERRNO", db::TypedValue(RTSHORT, value));
}

PointInputContext pointContext() {
  PointInputContext c;
  c.lastPoint = session().sysvars().getPoint(document(), "LASTPOINT");
  c.linearUnit = varShort("LUNITS", 2);
  c.angularUnit = varShort("AUNITS", 0);
  c.angleBase = varReal("ANGBASE", 0);
  c.clockwise = varShort("ANGDIR", 0) == 1;
  c.elevation = varReal("ELEVATION", 0);
  return c;
}

bool inPaperSpace() {
  return varShort("TILEMODE", 1) == 0 && varShort("CVPORT", 2) == 1;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// One request: its prompt, the input control taken for it, and the answers read.
class Request {
 public:
  // `text`: the prompt takes blanks (a script's or a person's whole line).
  explicit Request(std::string_view prompt, bool text = false)
      : prompt_(prompt),
        text_(text),
        control_(std::exchange(pendingControl, {})),
        keywords_(control_.keywords) {}

  int bits() const { return control_.bits; }
  bool has(int bit) const { return (control_.bits & bit) != 0; }
  const KeywordList& keywords() const { return keywords_; }

  // Prints the prompt (or a follow-up line of the same request) and reads an answer; a
  // scripted answer is echoed when CMDECHO is 1.
  InputToken read(const char* line = nullptr) {
    std::string shown = line ? std::string(line) : prompt_;
    AnswerChannel& channel = currentChannel();
    // A module's command call with CMDECHO 0 shows neither its prompts nor its answers.
    bool quiet = channel.isCommandCall() && varShort("CMDECHO", 1) == 0;
    if (!quiet) {
      if (again_ && !line && (shown.empty() || shown.front() != '\n')) session().print("\n");
      session().print(shown);
    }
    if (std::exchange(again_, false)) channel.askAgain();
    for (int pauses = 0;; ++pauses) {
      InputToken t = readPromptAnswer(channel, shown, text_);
      scripted_ = channel.isScripted();
      if (t.kind == InputToken::Kind::kPause && pauses < 8) continue;
      if (scripted_ && t.kind != InputToken::Kind::kCancel && varShort("CMDECHO", 1) == 1)
        session().print(t.describe());
      return t;
    }
  }

  // Refuses an answer with the host's message: a person is asked again (kAskAgain), a
  // script's prompt ends with RTERROR.
  int refuse(std::string_view message) {
    if (!message.empty()) session().print(message);
    if (scripted_) {
      std::string text(message.empty() ? "Empty answer refused at \"" + prompt_ + "\"" : message);
      std::erase(text, '\n');
      currentChannel().answerRejected(text);
      return RTERROR;
    }
    again_ = true;
    return kAskAgain;
  }

  // What every prompt with keywords treats alike: cancel, Enter, a transparent command and a
  // keyword. A result code, kAskAgain, or nothing when the answer is the prompt's to read.
  // `needed` says what the prompt needs when an empty answer is refused.
  std::optional<int> common(const InputToken& t, std::string_view needed) {
    if (t.kind == InputToken::Kind::kCancel) return RTCAN;
    // A script's refusal names the prompt; a person is told what it needs.
    if (t.kind == InputToken::Kind::kPause) return refuse(scripted_ ? std::string_view() : needed);
    if (t.isEnter()) return has(kNoNull) ? refuse(scripted_ ? std::string_view() : needed) : RTNONE;
    if (t.kind != InputToken::Kind::kText) return std::nullopt;
    if (t.text.size() > 1 && t.text.front() == '\'') {
      session().runCommand(std::string_view(t.text).substr(1));
      again_ = true;
      return kAskAgain;
    }
    if (auto kw = keywords_.match(t.text)) {
      lastKeyword = *kw;
      return RTKWORD;
    }
    return std::nullopt;
  }

  // Text the prompt could not read: returned as a keyword under bit 128, else refused.
  int unreadable(const InputToken& t, std::string_view message) {
    if (has(kArbitraryText) && t.kind == InputToken::Kind::kText) {
      lastKeyword = t.text;
      return RTKWORD;
    }
    return refuse(message);
  }

 private:
  std::string prompt_;
  bool text_ = false;
  InputControl control_;
  KeywordList keywords_;
  bool scripted_ = false;
  bool again_ = false;
};

// Zero and negative values refused by bits 2 and 4: the message, or nothing when allowed.
std::optional<std::string_view> valueRefusal(const Request& r, double v) {
  if (!geom::isFinite(v)) return "\nRequires numeric value.";  // infinite or NaN
  if (r.has(kNoZero) && v == 0) return "\nValue must be nonzero.";
  if (r.has(kNoNegative) && v < 0) return "\nValue must be positive.";
  return std::nullopt;
}

// ---- points ----

enum class PointAnswer { kNone, kPicked, kTyped };

// A point given as an answer: a point token, an entity token with its pick point (both are
// picks), or typed coordinates (exact).
PointAnswer pointOfToken(const InputToken& t, geom::Point3d& out) {
  switch (t.kind) {
    case InputToken::Kind::kPoint:
      out = t.point;
      return PointAnswer::kPicked;
    case InputToken::Kind::kEntity:
      if (!t.hasPickPoint) return PointAnswer::kNone;
      out = t.point;
      return PointAnswer::kPicked;
    case InputToken::Kind::kText:
      return parsePoint(t.text, pointContext(), out) ? PointAnswer::kTyped : PointAnswer::kNone;
    default:
      return PointAnswer::kNone;
  }
}

// Infinite or NaN coordinates (a relative point far out, LISP arithmetic) are no point.
PointAnswer pointOf(const InputToken& t, geom::Point3d& out) {
  PointAnswer answer = pointOfToken(t, out);
  return answer != PointAnswer::kNone && !geom::isFinite(out) ? PointAnswer::kNone : answer;
}

// The object snap of `modes` nearest a point of the UCS, in the UCS: entities are found in the
// world.
std::optional<geom::Point3d> objectSnap(const geom::Point3d& p, const geom::Point3d* base,
                                        int modes) {
  if (modes == 0 || (modes & kSnapsOff) || !document()) return std::nullopt;
  const geom::CoordSystem ucs = currentUcs();
  geom::Point3d worldBase = base ? ucs.toWorld(*base) : geom::Point3d();
  auto hit = findSnap(document()->database(), ucs.toWorld(p), modes, apertureSize(document()),
                      base ? &worldBase : nullptr, inPaperSpace());
  if (!hit) return std::nullopt;
  return ucs.fromWorld(hit->point);
}

// A picked point after the drawing aids: a one-time snap (`override`, 0 for none) or the
// running snaps; else, for a pick of the pointer, the snap grid and ortho from the base point.
geom::Point3d aidedPick(const geom::Point3d& pick, const geom::Point3d* base,
                        std::optional<int> override, bool fromPointer) {
  if (auto hit = objectSnap(pick, base, override ? *override : varShort("OSMODE", 0))) return *hit;
  if (!fromPointer) return pick;
  geom::Point3d p = pick;
  double snapAngle = varReal("SNAPANG", 0);
  if (varShort("SNAPMODE", 0) == 1) {
    p = gridPoint(session().sysvars().getPoint(document(), "SNAPBASE"),
                  session().sysvars().getPoint(document(), "SNAPUNIT"), p, snapAngle);
  }
  if (base && varShort("ORTHOMODE", 0) == 1) p = orthoPoint(*base, p, snapAngle);
  return p;
}

// OSNAPCOORD: 0 running snaps move typed coordinates too, 1 never, 2 only in scripts (the
// answers of a script file or of a module's call, not a person's).
bool typedCoordinatesSnap() {
  switch (varShort("OSNAPCOORD", 1)) {
    case 0:
      return true;
    case 2:
      return currentChannel().isScripted();
    default:
      return false;
  }
}

// Typed coordinates moved by a one-time snap typed before them, else by the running snaps
// when OSNAPCOORD says so (ortho never bends them).
geom::Point3d snappedTyped(const geom::Point3d& p, const geom::Point3d* base,
                           std::optional<int> override) {
  if (!override && !typedCoordinatesSnap()) return p;
  return objectSnap(p, base, override ? *override : varShort("OSMODE", 0)).value_or(p);
}

bool outsideLimits(const Request& r, const geom::Point3d& p) {
  if (r.has(kNoLimits) || varShort("LIMCHECK", 0) != 1) return false;
  geom::Point3d lo = session().sysvars().getPoint(document(), "LIMMIN");
  geom::Point3d hi = session().sysvars().getPoint(document(), "LIMMAX");
  // The limits are world coordinates.
  const geom::Point3d w = currentUcs().toWorld(p);
  return w.x < lo.x || w.y < lo.y || w.x > hi.x || w.y > hi.y;
}

// Reads a point answer for the request; handles one-time snap names typed before a pick.
// RTNORM with the point, or the result code of a keyword, Enter, cancel or a refusal;
// kAskAgain when the request must be asked again. `other` reads answers that are not
// points (numbers at distance and angle prompts): it returns nothing to refuse them.
struct PointStep {
  int code = kAskAgain;
  geom::Point3d point;
};

const char* kInvalidPoint = "\nInvalid point.";

template <class Other>
PointStep readPointAnswer(Request& r, const geom::Point3d* base, std::string_view invalid,
                          Other other, const char* line = nullptr) {
  std::optional<int> override;
  const char* ask = line;
  for (;;) {
    InputToken t = r.read(ask);
    if (auto code = r.common(t, invalid)) {
      if (*code == kAskAgain) {
        ask = line;
        continue;
      }
      return {*code, {}};
    }
    geom::Point3d p;
    PointAnswer kind = pointOf(t, p);
    if (kind == PointAnswer::kNone) {
      if (t.kind == InputToken::Kind::kText) {
        if (auto mode = osnapOverride(t.text)) {
          override = *mode;
          ask = " of ";
          continue;
        }
      }
      if (auto code = other(t)) return {*code, {}};
      int code = r.unreadable(t, invalid);
      if (code != kAskAgain) return {code, {}};
      ask = line;
      override.reset();
      continue;
    }
    // GCC 12 at -O2 and above takes the empty optional's value for an uninitialised read
    // once this is inlined (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    if (kind == PointAnswer::kPicked) p = aidedPick(p, base, override, t.fromPointer);
    if (kind == PointAnswer::kTyped) p = snappedTyped(p, base, override);
#pragma GCC diagnostic pop
    if (outsideLimits(r, p)) {
      int code = r.refuse("\n**Outside limits");
      if (code != kAskAgain) return {code, {}};
      ask = line;
      override.reset();
      continue;
    }
    setLastPoint(p);
    return {RTNORM, p};
  }
}

auto noOtherAnswers = [](const InputToken&) -> std::optional<int> { return std::nullopt; };

// ---- numbers ----

bool parseInteger(std::string_view s, long long& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// A number answer in the unit of angles (AUNITS) as radians.
double angleFromNumber(double n) {
  switch (varShort("AUNITS", 0)) {
    case 2:
      return n * geom::kPi / 200;
    case 3:
      return n;
    default:
      return geom::toRadians(n);
  }
}

// Angles: the direction from east counter-clockwise as given, returned from ANGBASE
// counter-clockwise (getAngle) or as is (getOrient).
int askAngle(const geom::Point3d* base, std::string_view prompt, double& out, bool fromBase) {
  Request r(prompt);
  double angleBase = varReal("ANGBASE", 0);
  bool clockwise = varShort("ANGDIR", 0) == 1;
  const char* invalid = base ? "\nRequires valid numeric angle or second point."
                             : "\nRequires valid numeric angle or two points.";
  for (;;) {
    std::optional<double> userAngle;
    auto other = [&](const InputToken& t) -> std::optional<int> {
      double a = 0;
      if (t.kind == InputToken::Kind::kReal)
        userAngle = angleFromNumber(t.real);
      else if (t.kind == InputToken::Kind::kInteger)
        userAngle = angleFromNumber(double(t.integer));
      else if (t.kind == InputToken::Kind::kText && angtof(t.text, -1, a))
        userAngle = a;
      return userAngle ? std::optional<int>(RTNORM) : std::nullopt;
    };
    PointStep first = readPointAnswer(r, base, invalid, other);
    if (first.code == kAskAgain) continue;
    if (first.code != RTNORM) return first.code;
    double direction;
    if (userAngle) {
      direction = directionOfUserAngle(*userAngle, angleBase, clockwise);
    } else {
      geom::Point3d from = first.point;
      geom::Point3d to = first.point;
      if (base) {
        from = *base;
      } else {
        PointStep second;
        do {
          second = readPointAnswer(r, &from, kInvalidPoint, noOtherAnswers, "\nSecond point: ");
        } while (second.code == kAskAgain);
        if (second.code == RTNONE) second.code = r.refuse(kInvalidPoint);
        if (second.code == kAskAgain) continue;
        if (second.code != RTNORM) return second.code == RTKWORD ? RTERROR : second.code;
        to = second.point;
      }
      direction = geom::angleFromTo(from, to);
    }
    double value = geom::normalizeAngle(fromBase ? direction - angleBase : direction);
    if (r.has(kNoZero) && value == 0) {
      int code = r.refuse("\nValue must be nonzero.");
      if (code == kAskAgain) continue;
      return code;
    }
    out = value;
    return RTNORM;
  }
}

// The entity under a pick: of those whose geometry meets the pick box, the nearest; of
// equally near ones the topmost (the last made).
db::ObjectId entityAt(const db::Database& db, const geom::Point3d& pick, double halfSize) {
  geom::Point2d lo{pick.x - halfSize, pick.y - halfSize}, hi{pick.x + halfSize, pick.y + halfSize};
  bool paper = inPaperSpace();
  db::ObjectId found;
  double best = 0;
  for (db::ObjectId id : db.spatialIndex().candidates(lo, hi)) {
    const db::Entity* e = db::objectCast<db::Entity>(db.peek(id));
    if (!e || e->inPaperSpace() != paper || !isPickable(db, *e) || !e->crossesRect(lo, hi))
      continue;
    double d = pickDistance(*e, pick);
    if (found.isNull() || d <= best + 1e-12) {
      best = found.isNull() ? d : std::min(best, d);
      found = id;
    }
  }
  return found;
}

}  // namespace

void initGet(int bits, std::string_view keywords) {
  pendingControl = {bits, std::string(keywords)};
}

int getInput(std::string& out) {
  out = lastKeyword;
  return RTNORM;
}

int getInt(std::string_view prompt, int& out) {
  Request r(prompt);
  for (;;) {
    InputToken t = r.read();
    if (auto code = r.common(t, "\nRequires an integer value.")) {
      if (*code == kAskAgain) continue;
      return *code;
    }
    std::optional<long long> value;
    long long n = 0;
    if (t.kind == InputToken::Kind::kInteger)
      value = t.integer;
    else if (t.kind == InputToken::Kind::kReal && t.real == std::trunc(t.real) &&
             std::fabs(t.real) < 1e15)
      value = static_cast<long long>(t.real);
    else if (t.kind == InputToken::Kind::kText && parseInteger(t.text, n))
      value = n;
    int code;
    if (!value) {
      code = r.unreadable(t, "\nRequires an integer value.");
    } else if (*value < -32768 || *value > 32767) {
      code = r.refuse("\nRequires an integer between -32768 and 32767.");
    } else if (auto why = valueRefusal(r, double(*value))) {
      code = r.refuse(*why);
    } else {
      out = int(*value);
      return RTNORM;
    }
    if (code != kAskAgain) return code;
  }
}

int getReal(std::string_view prompt, double& out) {
  Request r(prompt);
  for (;;) {
    InputToken t = r.read();
    if (auto code = r.common(t, "\nRequires numeric value.")) {
      if (*code == kAskAgain) continue;
      return *code;
    }
    std::optional<double> value;
    double v = 0;
    if (t.kind == InputToken::Kind::kReal)
      value = t.real;
    else if (t.kind == InputToken::Kind::kInteger)
      value = double(t.integer);
    else if (t.kind == InputToken::Kind::kText && parseDistance(t.text, 2, v))
      value = v;
    int code;
    if (!value) {
      code = r.unreadable(t, "\nRequires numeric value.");
    } else if (auto why = valueRefusal(r, *value)) {
      code = r.refuse(*why);
    } else {
      out = *value;
      return RTNORM;
    }
    if (code != kAskAgain) return code;
  }
}

int getDist(const geom::Point3d* base, std::string_view prompt, double& out,
            geom::Vector3d* shown) {
  Request r(prompt);
  const char* invalid = base ? "\nRequires numeric distance or second point."
                             : "\nRequires numeric distance or two points.";
  for (;;) {
    std::optional<double> number;
    auto other = [&](const InputToken& t) -> std::optional<int> {
      double v = 0;
      if (t.kind == InputToken::Kind::kReal)
        number = t.real;
      else if (t.kind == InputToken::Kind::kInteger)
        number = double(t.integer);
      else if (t.kind == InputToken::Kind::kText &&
               (distof(t.text, -1, v) || parseDistance(t.text, 2, v)))
        number = v;
      return number ? std::optional<int>(RTNORM) : std::nullopt;
    };
    PointStep first = readPointAnswer(r, base, invalid, other);
    if (first.code == kAskAgain) continue;
    if (first.code != RTNORM) return first.code;
    double value;
    geom::Vector3d way;
    if (number) {
      value = *number;
    } else if (base) {
      value = base->distanceTo(first.point);
      way = first.point - *base;
    } else {
      PointStep second;
      do {
        second =
            readPointAnswer(r, &first.point, kInvalidPoint, noOtherAnswers, "\nSecond point: ");
      } while (second.code == kAskAgain);
      if (second.code == RTNONE) second.code = r.refuse(kInvalidPoint);
      if (second.code == kAskAgain) continue;
      if (second.code != RTNORM) return second.code == RTKWORD ? RTERROR : second.code;
      value = first.point.distanceTo(second.point);
      way = second.point - first.point;
    }
    if (auto why = valueRefusal(r, value)) {
      int code = r.refuse(*why);
      if (code == kAskAgain) continue;
      return code;
    }
    out = value;
    if (shown) *shown = way;
    return RTNORM;
  }
}

int getAngle(const geom::Point3d* base, std::string_view prompt, double& out) {
  return askAngle(base, prompt, out, true);
}

int getOrient(const geom::Point3d* base, std::string_view prompt, double& out) {
  return askAngle(base, prompt, out, false);
}

int getPoint(const geom::Point3d* base, std::string_view prompt, geom::Point3d& out) {
  Request r(prompt);
  for (;;) {
    PointStep step = readPointAnswer(r, base, kInvalidPoint, noOtherAnswers);
    if (step.code == kAskAgain) continue;
    if (step.code == RTNORM) out = step.point;
    return step.code;
  }
}

bool readTypedPoint(std::string_view text, geom::Point3d& out) {
  return parsePoint(text, pointContext(), out);
}

int getCorner(const geom::Point3d& base, std::string_view prompt, geom::Point3d& out) {
  return getPoint(&base, prompt, out);
}

namespace {
int askString(bool allowSpaces, bool wholeLine, std::string_view prompt, std::string& out) {
  Request r(prompt, wholeLine);
  for (;;) {
    InputToken t = r.read();
    if (t.kind == InputToken::Kind::kCancel) return RTCAN;
    if (t.kind == InputToken::Kind::kPause) continue;
    std::string text = t.describe();
    if (!allowSpaces) {
      std::size_t blank = 0;
      while (blank < text.size() && !isBlank(text[blank]))
        ++blank;
      text.resize(blank);
    }
    out = std::move(text);
    return RTNORM;
  }
}

}  // namespace

int getString(bool allowSpaces, std::string_view prompt, std::string& out) {
  return askString(allowSpaces, allowSpaces, prompt, out);
}

int getName(std::string_view prompt, std::string& out) {
  return askString(true, false, prompt, out);
}

void printMessage(std::string_view text) {
  if (currentChannel().isCommandCall() && varShort("CMDECHO", 1) == 0) return;
  session().print(text);
}

void printFailure(std::string_view text) {
  AnswerChannel& channel = currentChannel();
  const bool program = channel.isCommandCall() && channel.isScripted();
  if (program) {
    std::string message(text);
    std::erase(message, '\n');
    channel.answerFailed(message);
  }
  if (!program || varShort("CMDECHO", 1) != 0) session().print(text);
}

int getKword(std::string_view prompt, std::string& out) {
  Request r(prompt);
  for (;;) {
    InputToken t = r.read();
    if (t.kind == InputToken::Kind::kInteger || t.kind == InputToken::Kind::kReal)
      t = InputToken::typed(t.describe());
    if (auto code = r.common(t, "\nInvalid option keyword.")) {
      if (*code == kAskAgain) continue;
      if (*code == RTNONE) out.clear();
      if (*code != RTKWORD) return *code;
      out = lastKeyword;
      return RTNORM;
    }
    if (r.has(kArbitraryText) && t.kind == InputToken::Kind::kText) {
      out = lastKeyword = t.text;
      return RTNORM;
    }
    int code = r.refuse("\nInvalid option keyword.");
    if (code != kAskAgain) return code;
  }
}

int entSel(std::string_view prompt, db::ObjectId& entity, geom::Point3d& pick) {
  Request r(prompt);
  for (;;) {
    InputToken t = r.read();
    if (t.isEnter()) {
      setErrno(52);
      return RTERROR;
    }
    if (auto code = r.common(t, "\nSelect an object.")) {
      if (*code == kAskAgain) continue;
      return *code;
    }
    if (!document()) return RTERROR;
    db::Database& db = document()->database();
    if (t.kind == InputToken::Kind::kEntity) {
      const db::Entity* e = db::objectCast<db::Entity>(db.peek(t.entity));
      if (!e || !isPickable(db, *e)) {
        setErrno(7);
        return RTERROR;
      }
      entity = t.entity;
      if (t.hasPickPoint) {
        pick = t.point;
      } else {
        // Without a pick point, a point of the entity near the middle of its box.
        geom::Extents3d box;
        geom::Point3d middle;
        if (e->extents(box)) middle = geom::midpoint(box.min(), box.max());
        pick = currentUcs().fromWorld(nearestPointOn(*e, middle).value_or(middle));
      }
      return RTNORM;
    }
    geom::Point3d p;
    if (pointOf(t, p) == PointAnswer::kNone) {
      int code = r.refuse(kInvalidPoint);
      if (code != kAskAgain) return code;
      continue;
    }
    double half = pickBoxSize(document());
    db::ObjectId found = entityAt(db, currentUcs().toWorld(p), half);
    if (found.isNull()) {
      setErrno(7);
      return RTERROR;
    }
    entity = found;
    pick = p;
    return RTNORM;
  }
}

}  // namespace host::editor
