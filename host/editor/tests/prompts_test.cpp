// The prompts as a script or a person meets them: bits, keywords, results and messages.
#include "host/editor/prompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/db/circle.h"
#include "host/db/database.h"
#include "host/db/line.h"
#include "host/editor/session.h"
#include "host/editor/tests/person_input.h"
#include "host/geom/angle.h"

namespace host::editor {
namespace {

using geom::Point3d;
using Answers = std::vector<InputToken>;

InputToken T(const char* text) {
  return InputToken::typed(text);
}
InputToken P(double x, double y, double z = 0) {
  return InputToken::of(Point3d(x, y, z));
}

// Answers typed by a person: refused answers are asked again.
using host::editor::PersonInput;

class PromptsTest : public ::testing::Test {
 protected:
  PromptsTest() : doc(s.newDocument()) {}

  // Runs one request with `answers` from a script (or a person) and the transcript it left.
  template <class F>
  int run(const Answers& answers, bool person, F request) {
    s.transcript().clear();
    QueueInput script;
    PersonInput typed;
    QueueInput& in = person ? typed : script;
    for (const InputToken& t : answers)
      in.push(t);
    s.pushInput(in);
    int code = request();
    s.popInput();
    left = in.size();
    return code;
  }
  void setVar(std::string_view name, const db::TypedValue& v) {
    ASSERT_EQ(s.sysvars().set(&doc, name, v, true), ErrorStatus::eOk) << name;
  }
  void setShort(std::string_view name, int v) { setVar(name, db::TypedValue(RTSHORT, v)); }
  void setReal(std::string_view name, double v) { setVar(name, db::TypedValue(RTREAL, v)); }
  std::string transcript() { return s.transcript().text(); }
  std::string keyword() {
    std::string k;
    getInput(k);
    return k;
  }
  db::ObjectId addLine(Point3d a, Point3d b) {
    db::ObjectId id;
    EXPECT_EQ(doc.database().appendEntity(std::make_unique<db::Line>(a, b), id), ErrorStatus::eOk);
    return id;
  }

  Session s;
  Document& doc;
  std::size_t left = 0;  // answers the request did not take
};

// A case of a numeric prompt: answers, control, and what comes back.
struct NumberCase {
  const char* what;
  int bits;
  const char* keywords;
  Answers answers;
  bool person;
  int code;
  double value;
  const char* message;  // expected in the transcript ("" for none)
  const char* keyword = "";
};

void checkCase(const NumberCase& c, int code, double value, const std::string& transcript,
               const std::string& keyword) {
  SCOPED_TRACE(c.what);
  EXPECT_EQ(code, c.code);
  if (code == RTNORM) {
    EXPECT_NEAR(value, c.value, 1e-9);
  }
  if (*c.message) {
    EXPECT_NE(transcript.find(c.message), std::string::npos) << transcript;
  } else {
    EXPECT_EQ(transcript.find("Requires"), std::string::npos) << transcript;
  }
  if (code == RTKWORD) {
    EXPECT_EQ(keyword, c.keyword);
  }
}

TEST_F(PromptsTest, IntegerPromptUnderEachBit) {
  const char* kNotInt = "\nRequires an integer value.";
  const NumberCase cases[] = {
      {"integer text", 0, "", {T("12")}, false, RTNORM, 12, ""},
      {"negative text", 0, "", {T("-3")}, false, RTNORM, -3, ""},
      {"integer token", 0, "", {InputToken::of(7)}, false, RTNORM, 7, ""},
      {"whole real token", 0, "", {InputToken::of(4.0)}, false, RTNORM, 4, ""},
      {"fractional real token", 0, "", {InputToken::of(4.5)}, false, RTERROR, 0, kNotInt},
      {"fraction text", 0, "", {T("12.5")}, false, RTERROR, 0, kNotInt},
      {"letters", 0, "", {T("abc")}, false, RTERROR, 0, kNotInt},
      {"point token", 0, "", {P(1, 2)}, false, RTERROR, 0, kNotInt},
      {"a person is asked again", 0, "", {T("abc"), T("5")}, true, RTNORM, 5, kNotInt},
      {"out of range",
       0,
       "",
       {T("40000")},
       false,
       RTERROR,
       0,
       "\nRequires an integer between -32768 and 32767."},
      {"lowest", 0, "", {T("-32768")}, false, RTNORM, -32768, ""},
      {"Enter", 0, "", {T("")}, false, RTNONE, 0, ""},
      {"Enter refused", kNoNull, "", {T("")}, false, RTERROR, 0, ""},
      {"Enter refused, person told why", kNoNull, "", {T(""), T("4")}, true, RTNORM, 4, kNotInt},
      {"zero refused", kNoZero, "", {T("0")}, false, RTERROR, 0, "\nValue must be nonzero."},
      {"negative refused",
       kNoNegative,
       "",
       {T("-1")},
       false,
       RTERROR,
       0,
       "\nValue must be positive."},
      {"zero is not negative", kNoNegative, "", {T("0")}, false, RTNORM, 0, ""},
      {"any text", kArbitraryText, "", {T("abc")}, false, RTKWORD, 0, "", "abc"},
      {"any text, number", kArbitraryText, "", {T("12")}, false, RTNORM, 12, ""},
      {"keyword", 0, "Yes No", {T("n")}, false, RTKWORD, 0, "", "No"},
      {"global keyword", 0, "Ja Nein _Yes No", {T("j")}, false, RTKWORD, 0, "", "Yes"},
      {"cancel", 0, "", {InputToken::cancel()}, false, RTCAN, 0, ""},
  };
  for (const NumberCase& c : cases) {
    int value = -999;
    int code = run(c.answers, c.person, [&] {
      initGet(c.bits, c.keywords);
      return getInt("\nCount: ", value);
    });
    checkCase(c, code, value, transcript(), keyword());
  }
}

TEST_F(PromptsTest, RealPromptUnderEachBit) {
  const char* kNotNumber = "\nRequires numeric value.";
  const NumberCase cases[] = {
      {"decimal", 0, "", {T("2.5")}, false, RTNORM, 2.5, ""},
      {"exponent", 0, "", {T("1e3")}, false, RTNORM, 1000, ""},
      {"leading point", 0, "", {T("-.5")}, false, RTNORM, -0.5, ""},
      {"real token", 0, "", {InputToken::of(0.25)}, false, RTNORM, 0.25, ""},
      {"integer token", 0, "", {InputToken::of(3)}, false, RTNORM, 3, ""},
      {"letters", 0, "", {T("abc")}, false, RTERROR, 0, kNotNumber},
      {"point token", 0, "", {P(1, 2)}, false, RTERROR, 0, kNotNumber},
      {"a person is asked again", 0, "", {T("x1"), T("7")}, true, RTNORM, 7, kNotNumber},
      {"Enter", 0, "", {T("")}, false, RTNONE, 0, ""},
      {"Enter refused", kNoNull, "", {T("")}, false, RTERROR, 0, ""},
      {"Enter refused, person told why", kNoNull, "", {T(""), T("2")}, true, RTNORM, 2, kNotNumber},
      {"zero refused", kNoZero, "", {T("0.0")}, false, RTERROR, 0, "\nValue must be nonzero."},
      {"negative refused",
       kNoNegative,
       "",
       {T("-0.1")},
       false,
       RTERROR,
       0,
       "\nValue must be positive."},
      {"any text", kArbitraryText, "", {T("1,2")}, false, RTKWORD, 0, "", "1,2"},
      {"keyword", 0, "Auto Manual", {T("m")}, false, RTKWORD, 0, "", "Manual"},
      {"cancel", 0, "", {InputToken::cancel()}, false, RTCAN, 0, ""},
  };
  for (const NumberCase& c : cases) {
    double value = -999;
    int code = run(c.answers, c.person, [&] {
      initGet(c.bits, c.keywords);
      return getReal("\nScale: ", value);
    });
    checkCase(c, code, value, transcript(), keyword());
  }
}

TEST_F(PromptsTest, DistancePromptWithAndWithoutBase) {
  const Point3d base(1, 1, 0);
  struct DistCase {
    NumberCase c;
    bool withBase;
  };
  const DistCase cases[] = {
      {{"number", 0, "", {T("5")}, false, RTNORM, 5, ""}, false},
      {{"number token", 0, "", {InputToken::of(2.5)}, false, RTNORM, 2.5, ""}, true},
      {{"picked point from the base", 0, "", {P(4, 5)}, false, RTNORM, 5, ""}, true},
      {{"typed point from the base", 0, "", {T("1,4")}, false, RTNORM, 3, ""}, true},
      {{"two points", 0, "", {T("0,0"), T("3,4")}, false, RTNORM, 5, "\nSecond point: "}, false},
      {{"second point relative to the first", 0, "", {T("2,2"), T("@0,6")}, false, RTNORM, 6, ""},
       false},
      {{"two points in 3-D", 0, "", {P(0, 0, 0), P(2, 3, 6)}, false, RTNORM, 7, ""}, false},
      {{"letters",
        0,
        "",
        {T("abc")},
        false,
        RTERROR,
        0,
        "\nRequires numeric distance or two points."},
       false},
      {{"letters with a base",
        0,
        "",
        {T("abc")},
        false,
        RTERROR,
        0,
        "\nRequires numeric distance or second point."},
       true},
      {{"Enter", 0, "", {T("")}, false, RTNONE, 0, ""}, true},
      {{"Enter refused", kNoNull, "", {T("")}, false, RTERROR, 0, ""}, true},
      {{"zero refused", kNoZero, "", {P(1, 1)}, false, RTERROR, 0, "\nValue must be nonzero."},
       true},
      {{"negative refused",
        kNoNegative,
        "",
        {T("-2")},
        false,
        RTERROR,
        0,
        "\nValue must be positive."},
       false},
      {{"negative allowed", 0, "", {T("-2")}, false, RTNORM, -2, ""}, false},
      {{"keyword", 0, "Multiple", {T("m")}, false, RTKWORD, 0, "", "Multiple"}, false},
      {{"a person is asked again",
        kNoZero,
        "",
        {T("0"), T("3")},
        true,
        RTNORM,
        3,
        "\nValue must be nonzero."},
       false},
  };
  for (const DistCase& dc : cases) {
    double value = -999;
    int code = run(dc.c.answers, dc.c.person, [&] {
      initGet(dc.c.bits, dc.c.keywords);
      return getDist(dc.withBase ? &base : nullptr, "\nLength: ", value);
    });
    checkCase(dc.c, code, value, transcript(), keyword());
  }
}

TEST_F(PromptsTest, DistancesInArchitecturalUnits) {
  setShort("LUNITS", 4);
  double value = 0;
  EXPECT_EQ(run({T("1'6")}, false, [&] { return getDist(nullptr, "\nLength: ", value); }), RTNORM);
  EXPECT_DOUBLE_EQ(value, 18);
  EXPECT_EQ(run({T("2'-3 1/2\"")}, false, [&] { return getDist(nullptr, "\nLength: ", value); }),
            RTNORM);
  EXPECT_DOUBLE_EQ(value, 27.5);
  EXPECT_EQ(run({T("2.5")}, false, [&] { return getDist(nullptr, "\nLength: ", value); }), RTNORM);
  EXPECT_DOUBLE_EQ(value, 2.5);
}

TEST_F(PromptsTest, AnglesAndOrientations) {
  const double deg = geom::kPi / 180;
  const Point3d origin(0, 0, 0);
  struct AngleCase {
    const char* what;
    double angbase;  // degrees
    int angdir;
    Answers answers;
    bool withBase;
    int code;
    double angle, orient;  // degrees
  };
  const AngleCase cases[] = {
      {"degrees", 0, 0, {T("90")}, false, RTNORM, 90, 90},
      {"fraction of a degree", 0, 0, {T("45.5")}, false, RTNORM, 45.5, 45.5},
      {"negative is turned into a circle", 0, 0, {T("-90")}, false, RTNORM, 270, 270},
      {"number token", 0, 0, {InputToken::of(30.0)}, false, RTNORM, 30, 30},
      {"point from the base", 0, 0, {P(0, 5)}, true, RTNORM, 90, 90},
      {"two points", 0, 0, {T("1,1"), T("0,2")}, false, RTNORM, 135, 135},
      // North as zero, clockwise (the host's documented example).
      {"north clockwise 0", 90, 1, {T("0")}, false, RTNORM, 0, 90},
      {"north clockwise -90", 90, 1, {T("-90")}, false, RTNORM, 90, 180},
      {"north clockwise 180", 90, 1, {T("180")}, false, RTNORM, 180, 270},
      {"north clockwise 90", 90, 1, {T("90")}, false, RTNORM, 270, 0},
      {"points ignore the convention", 90, 1, {P(-3, 0)}, true, RTNORM, 90, 180},
      {"letters", 0, 0, {T("abc")}, false, RTERROR, 0, 0},
      {"Enter", 0, 0, {T("")}, false, RTNONE, 0, 0},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.what);
    setReal("ANGBASE", c.angbase * deg);
    setShort("ANGDIR", c.angdir);
    double angle = -1, orient = -1;
    int code = run(c.answers, false,
                   [&] { return getAngle(c.withBase ? &origin : nullptr, "\nAngle: ", angle); });
    EXPECT_EQ(code, c.code);
    int code2 = run(c.answers, false, [&] {
      return getOrient(c.withBase ? &origin : nullptr, "\nRotation: ", orient);
    });
    EXPECT_EQ(code2, c.code);
    if (c.code != RTNORM) continue;
    EXPECT_NEAR(angle, c.angle * deg, 1e-9);
    EXPECT_NEAR(orient, c.orient * deg, 1e-9);
  }
  setReal("ANGBASE", 0);
  setShort("ANGDIR", 0);
  double angle = 0;
  initGet(kNoZero);
  EXPECT_EQ(run({T("0")}, false, [&] { return getAngle(nullptr, "\nAngle: ", angle); }), RTERROR);
  EXPECT_NE(transcript().find("\nValue must be nonzero."), std::string::npos);
  EXPECT_EQ(run({T("abc")}, false, [&] { return getAngle(&origin, "\nAngle: ", angle); }), RTERROR);
  EXPECT_NE(transcript().find("\nRequires valid numeric angle or second point."),
            std::string::npos);
  // Grads as the unit.
  setShort("AUNITS", 2);
  EXPECT_EQ(run({T("50")}, false, [&] { return getOrient(nullptr, "\nAngle: ", angle); }), RTNORM);
  EXPECT_NEAR(angle, 45 * deg, 1e-12);
}

struct PointPromptCase {
  const char* what;
  int bits;
  const char* keywords;
  Answers answers;
  bool person;
  int code;
  Point3d point;
  const char* message;
  const char* keyword = "";
};

TEST_F(PromptsTest, PointPromptForms) {
  const PointPromptCase cases[] = {
      {"x,y", 0, "", {T("1,2")}, false, RTNORM, {1, 2, 0}, ""},
      {"x,y,z", 0, "", {T("1,2,3")}, false, RTNORM, {1, 2, 3}, ""},
      {"relative to the last point", 0, "", {T("@1,1")}, false, RTNORM, {6, 6, 0}, ""},
      {"relative 3-D", 0, "", {T("@1,1,1")}, false, RTNORM, {6, 6, 1}, ""},
      {"relative polar", 0, "", {T("@2<90")}, false, RTNORM, {5, 7, 0}, ""},
      {"absolute polar", 0, "", {T("2<180")}, false, RTNORM, {-2, 0, 0}, ""},
      {"point token", 0, "", {P(7, 8, 9)}, false, RTNORM, {7, 8, 9}, ""},
      {"entity with its pick point",
       0,
       "",
       {InputToken::pick(db::ObjectId(), {3, 4})},
       false,
       RTNORM,
       {3, 4, 0},
       ""},
      {"bad text", 0, "", {T("1;2")}, false, RTERROR, {}, "\nInvalid point."},
      {"a number alone", 0, "", {T("5")}, false, RTERROR, {}, "\nInvalid point."},
      {"a person is asked again",
       0,
       "",
       {T("x"), T("4,4")},
       true,
       RTNORM,
       {4, 4, 0},
       "\nInvalid point."},
      {"Enter", 0, "", {T("")}, false, RTNONE, {}, ""},
      {"Enter refused", kNoNull, "", {T("")}, false, RTERROR, {}, ""},
      {"Enter refused, person told why",
       kNoNull,
       "",
       {T(""), T("0,1")},
       true,
       RTNORM,
       {0, 1, 0},
       "\nInvalid point."},
      {"keyword", 0, "Close Undo", {T("c")}, false, RTKWORD, {}, "", "Close"},
      {"any text", kArbitraryText, "", {T("hello")}, false, RTKWORD, {}, "", "hello"},
      {"cancel", 0, "", {InputToken::cancel()}, false, RTCAN, {}, ""},
  };
  for (const PointPromptCase& c : cases) {
    SCOPED_TRACE(c.what);
    setVar("LASTPOINT", db::TypedValue(RT3DPOINT, Point3d(5, 5, 0)));
    Point3d p{-1, -1, -1};
    int code = run(c.answers, c.person, [&] {
      initGet(c.bits, c.keywords);
      return getPoint(nullptr, "\nFrom point: ", p);
    });
    EXPECT_EQ(code, c.code);
    if (*c.message) {
      EXPECT_NE(transcript().find(c.message), std::string::npos) << transcript();
    }
    if (code == RTKWORD) {
      EXPECT_EQ(keyword(), c.keyword);
    }
    if (code != RTNORM) continue;
    EXPECT_NEAR(p.x, c.point.x, 1e-9);
    EXPECT_NEAR(p.y, c.point.y, 1e-9);
    EXPECT_NEAR(p.z, c.point.z, 1e-9);
    EXPECT_EQ(s.sysvars().getPoint(&doc, "LASTPOINT"), p);  // the point becomes LASTPOINT
  }
}

TEST_F(PromptsTest, RunningSnapsApplyToPicksOnly) {
  addLine({0, 0}, {10, 0});
  setVar("VIEWSIZE", db::TypedValue(RTREAL, 100.0));  // aperture 10 px = 1 unit
  setShort("OSMODE", 1);
  Point3d p;
  ASSERT_EQ(run({P(9.6, 0.3)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(10, 0, 0));
  // Typed coordinates are exact.
  ASSERT_EQ(run({T("9.6,0.3")}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(9.6, 0.3, 0));
  // Outside the aperture the pick stays where it is.
  ASSERT_EQ(run({P(5, 3)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(5, 3, 0));
  // 16384 suspends the running snaps.
  setShort("OSMODE", 1 | 16384);
  ASSERT_EQ(run({P(9.6, 0.3)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(9.6, 0.3, 0));
}

// Nearest and perpendicular running snaps take a pick only when their point lies within the
// aperture; a pick with nothing there is taken as given (a line drawn from a picked point and a
// point picked square to a line rely on both).
TEST_F(PromptsTest, NearestAndPerpendicularSnapOnlyWithinTheAperture) {
  addLine({0, 0}, {10, 0});
  setVar("VIEWSIZE", db::TypedValue(RTREAL, 100.0));  // aperture 10 px = 1 unit
  const Point3d base(3, 6, 0);
  const struct {
    const char* name;
    int osmode;
    Point3d pick;
    Point3d expected;
  } cases[] = {
      {"nearest within", 512, {4.2, 0.6, 0}, {4.2, 0, 0}},
      {"nearest outside", 512, {4.2, 1.6, 0}, {4.2, 1.6, 0}},
      {"perpendicular within", 128, {3.4, 0.5, 0}, {3, 0, 0}},
      {"perpendicular foot outside", 128, {7, 0.5, 0}, {7, 0.5, 0}},
      {"nearest when the foot is outside", 128 | 512, {7, 0.5, 0}, {7, 0, 0}},
      {"nothing near", 128 | 512, {5, 4, 0}, {5, 4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setShort("OSMODE", c.osmode);
    Point3d p;
    ASSERT_EQ(run({P(c.pick.x, c.pick.y)}, false, [&] { return getPoint(&base, "\nPoint: ", p); }),
              RTNORM);
    EXPECT_NEAR(p.distanceTo(c.expected), 0, 1e-12) << p.x << "," << p.y;
  }
}

// OSNAPCOORD: 1 (the default) keeps typed coordinates exact, 0 snaps them, 2 snaps those of
// scripts but not a person's.
TEST_F(PromptsTest, TypedCoordinatesSnapOnlyAsOsnapcoordSays) {
  addLine({0, 0}, {100, 0});
  setShort("OSMODE", 1);
  // The default view: an aperture of 10 pixels is 100 units, so 150,50 lies within it of
  // the line's end at 100,0.
  const struct {
    int osnapcoord;
    bool person;
    Point3d expected;
  } cases[] = {
      {1, false, {150, 50}}, {1, true, {150, 50}}, {0, false, {100, 0}},
      {0, true, {100, 0}},   {2, false, {100, 0}}, {2, true, {150, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.osnapcoord);
    SCOPED_TRACE(c.person);
    setShort("OSNAPCOORD", c.osnapcoord);
    Point3d p;
    ASSERT_EQ(run({T("150,50")}, c.person, [&] { return getPoint(nullptr, "\nPoint: ", p); }),
              RTNORM);
    EXPECT_EQ(p, c.expected);
  }
}

// The aperture is pixels of the view: zoomed in to a view 100 units high it is 1 unit, and
// a notional screen of 500 pixels makes each pixel twice as large.
TEST_F(PromptsTest, ApertureFollowsTheViewAndTheScreen) {
  addLine({0, 0}, {10, 0});
  setShort("OSMODE", 1);
  setVar("VIEWSIZE", db::TypedValue(RTREAL, 100.0));
  Point3d p;
  ASSERT_EQ(run({P(11.5, 0)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(11.5, 0, 0));
  setVar("SCREENSIZE", db::TypedValue(RTPOINT, Point3d(666, 500)));
  ASSERT_EQ(run({P(11.5, 0)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(10, 0, 0));
}

TEST_F(PromptsTest, SnapOverrideTypedBeforeAPick) {
  addLine({0, 0}, {10, 0});
  setVar("VIEWSIZE", db::TypedValue(RTREAL, 100.0));
  Point3d p;
  ASSERT_EQ(run({T("mid"), P(4.5, 0.4)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }),
            RTNORM);
  EXPECT_EQ(p, Point3d(5, 0, 0));
  EXPECT_EQ(transcript(), "\nPoint: mid of 4.5,0.4,0");
  // The override is for one pick: the same pick without it stays put.
  ASSERT_EQ(run({P(4.5, 0.4)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(4.5, 0.4, 0));
  // Perpendicular from the prompt's base point.
  const Point3d base(3, 6, 0);
  ASSERT_EQ(run({T("per"), P(3.2, 0.5)}, false, [&] { return getPoint(&base, "\nTo: ", p); }),
            RTNORM);
  EXPECT_EQ(p, Point3d(3, 0, 0));
  // "non" switches the running snaps off for the next pick.
  setShort("OSMODE", 1);
  ASSERT_EQ(run({T("non"), P(9.6, 0.3)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }),
            RTNORM);
  EXPECT_EQ(p, Point3d(9.6, 0.3, 0));
  // A keyword of the prompt comes before a snap name.
  initGet(0, "ENd Start");
  ASSERT_EQ(run({T("end")}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTKWORD);
}

TEST_F(PromptsTest, OrthoFromTheBasePoint) {
  setShort("ORTHOMODE", 1);
  const Point3d base(1, 1, 0);
  Point3d p;
  ASSERT_EQ(run({P(6, 2)}, false, [&] { return getPoint(&base, "\nTo: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(6, 1, 0));
  ASSERT_EQ(run({P(0, 9)}, false, [&] { return getCorner(base, "\nCorner: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(1, 9, 0));
  // Typed coordinates and prompts without a base are not bent.
  ASSERT_EQ(run({T("6,2")}, false, [&] { return getPoint(&base, "\nTo: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(6, 2, 0));
  ASSERT_EQ(run({P(6, 2)}, false, [&] { return getPoint(nullptr, "\nTo: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(6, 2, 0));
  // The snap angle turns the axes.
  setReal("SNAPANG", geom::kPi / 4);
  ASSERT_EQ(run({P(4, 2)}, false, [&] { return getPoint(&base, "\nTo: ", p); }), RTNORM);
  EXPECT_NEAR(p.x, 3, 1e-12);
  EXPECT_NEAR(p.y, 3, 1e-12);
}

TEST_F(PromptsTest, SnapsAndPicksOfATurnedUcsAnswerInIt) {
  // The UCS at (100, 0) turned a quarter: UCS (x, y) is world (100 - y, x).
  ASSERT_EQ(doc.database().header().set("UCSORG", db::TypedValue(10, Point3d(100, 0, 0))),
            ErrorStatus::eOk);
  ASSERT_EQ(doc.database().header().set("UCSXDIR", db::TypedValue(10, Point3d(0, 1, 0))),
            ErrorStatus::eOk);
  ASSERT_EQ(doc.database().header().set("UCSYDIR", db::TypedValue(10, Point3d(-1, 0, 0))),
            ErrorStatus::eOk);
  db::ObjectId line = addLine({100, 0}, {100, 10});  // UCS (0,0) to (10,0)
  setVar("VIEWSIZE", db::TypedValue(RTREAL, 100.0));
  Point3d p;
  ASSERT_EQ(run({T("end"), P(9.6, 0.3)}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }),
            RTNORM);
  EXPECT_LT(p.distanceTo(Point3d(10, 0, 0)), 1e-9);
  db::ObjectId picked;
  ASSERT_EQ(run({P(5, 0.2)}, false, [&] { return entSel("\nSelect: ", picked, p); }), RTNORM);
  EXPECT_EQ(picked, line);
  EXPECT_EQ(p, Point3d(5, 0.2, 0));
  // Ortho bends along the UCS axes.
  setShort("ORTHOMODE", 1);
  const Point3d base(0, 0, 0);
  ASSERT_EQ(run({P(6, 2)}, false, [&] { return getPoint(&base, "\nTo: ", p); }), RTNORM);
  EXPECT_EQ(p, Point3d(6, 0, 0));
}

TEST_F(PromptsTest, LimitsCheckedWhenAsked) {
  setShort("LIMCHECK", 1);
  setVar("LIMMIN", db::TypedValue(RTPOINT, Point3d(0, 0)));
  setVar("LIMMAX", db::TypedValue(RTPOINT, Point3d(12, 9)));
  Point3d p;
  EXPECT_EQ(run({T("20,1")}, false, [&] { return getPoint(nullptr, "\nPoint: ", p); }), RTERROR);
  EXPECT_NE(transcript().find("\n**Outside limits"), std::string::npos);
  EXPECT_EQ(run({T("20,1"), T("2,1")}, true, [&] { return getPoint(nullptr, "\nPoint: ", p); }),
            RTNORM);
  EXPECT_EQ(p, Point3d(2, 1, 0));
  // Bit 8 lets a point outside the limits through.
  EXPECT_EQ(run({T("20,1")}, false,
                [&] {
                  initGet(kNoLimits);
                  return getPoint(nullptr, "\nPoint: ", p);
                }),
            RTNORM);
}

TEST_F(PromptsTest, StringPrompt) {
  struct StringCase {
    bool allowSpaces;
    Answers answers;
    int code;
    const char* out;
  };
  const StringCase cases[] = {
      {false, {T("hello world")}, RTNORM, "hello"},
      {true, {T("hello world")}, RTNORM, "hello world"},
      {false, {T("")}, RTNORM, ""},
      {true, {T("'notACommand")}, RTNORM, "'notACommand"},
      {false, {InputToken::of(12)}, RTNORM, "12"},
      {false, {InputToken::cancel()}, RTCAN, ""},
  };
  for (const StringCase& c : cases) {
    std::string out = "unchanged";
    // The control bits do not apply to text.
    int code = run(c.answers, false, [&] {
      initGet(kNoNull, "Yes No");
      return getString(c.allowSpaces, "\nText: ", out);
    });
    EXPECT_EQ(code, c.code);
    if (code == RTNORM) {
      EXPECT_EQ(out, c.out);
    }
  }
}

TEST_F(PromptsTest, KeywordPrompt) {
  struct KwordCase {
    const char* what;
    int bits;
    Answers answers;
    bool person;
    int code;
    const char* out;
    const char* message;
  };
  const KwordCase cases[] = {
      {"short form", 0, {T("y")}, false, RTNORM, "Yes", ""},
      {"whole word any case", 0, {T("NO")}, false, RTNORM, "No", ""},
      {"Enter", 0, {T("")}, false, RTNONE, "", ""},
      {"Enter refused", kNoNull, {T("")}, false, RTERROR, "", ""},
      {"not a keyword", 0, {T("maybe")}, false, RTERROR, "", "\nInvalid option keyword."},
      {"a person is asked again",
       0,
       {T("maybe"), T("n")},
       true,
       RTNORM,
       "No",
       "\nInvalid option keyword."},
      {"any text", kArbitraryText, {T("maybe")}, false, RTNORM, "maybe", ""},
      {"cancel", 0, {InputToken::cancel()}, false, RTCAN, "", ""},
  };
  for (const KwordCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out = "unchanged";
    int code = run(c.answers, c.person, [&] {
      initGet(c.bits, "Yes No");
      return getKword("\nSave changes? [Yes/No]: ", out);
    });
    EXPECT_EQ(code, c.code);
    if (code == RTNORM || code == RTNONE) {
      EXPECT_EQ(out, c.out);
    }
    if (*c.message) {
      EXPECT_NE(transcript().find(c.message), std::string::npos) << transcript();
    }
  }
}

TEST_F(PromptsTest, InputControlLastsOneRequest) {
  int value = 0;
  initGet(kNoNull, "Yes");
  ASSERT_EQ(run({T("3")}, false, [&] { return getInt("\nN: ", value); }), RTNORM);
  // The next request has neither the bit nor the keyword.
  EXPECT_EQ(run({T("")}, false, [&] { return getInt("\nN: ", value); }), RTNONE);
  EXPECT_EQ(run({T("yes")}, false, [&] { return getInt("\nN: ", value); }), RTERROR);
}

TEST_F(PromptsTest, EntityPicks) {
  setVar("VIEWSIZE", db::TypedValue(RTREAL, 100.0));  // pick box 3 px = 0.3 units
  db::ObjectId first = addLine({0, 0}, {10, 0});
  db::ObjectId over = addLine({5, -5}, {5, 5});
  db::ObjectId circle;
  ASSERT_EQ(doc.database().appendEntity(std::make_unique<db::Circle>(Point3d(20, 0), 2), circle),
            ErrorStatus::eOk);
  struct PickCase {
    const char* what;
    Answers answers;
    int code;
    db::ObjectId entity;
    int errnoValue;
  };
  const PickCase cases[] = {
      {"entity token", {InputToken::of(first)}, RTNORM, first, 0},
      {"entity with pick point", {InputToken::pick(circle, {22, 0})}, RTNORM, circle, 0},
      {"point on a line", {P(2, 0.1)}, RTNORM, first, 0},
      {"typed point on a line", {T("2,0.1")}, RTNORM, first, 0},
      {"where two cross, the later one", {P(5, 0)}, RTNORM, over, 0},
      {"on the circle, not inside it", {P(20, 0)}, RTERROR, {}, 7},
      {"a miss", {P(3, 3)}, RTERROR, {}, 7},
      {"Enter", {T("")}, RTERROR, {}, 52},
      {"keyword", {T("u")}, RTKWORD, {}, 0},
      {"cancel", {InputToken::cancel()}, RTCAN, {}, 0},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    setShort("ERRNO", 0);
    db::ObjectId picked;
    Point3d at;
    int code = run(c.answers, false, [&] {
      initGet(0, "Undo");
      return entSel("\nSelect object: ", picked, at);
    });
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(s.sysvars().getShort(&doc, "ERRNO"), c.errnoValue);
    if (code == RTNORM) {
      EXPECT_EQ(picked, c.entity);
    }
  }
  // Without a pick point the host gives a point on the entity.
  db::ObjectId picked;
  Point3d at;
  ASSERT_EQ(
      run({InputToken::of(circle)}, false, [&] { return entSel("\nSelect object: ", picked, at); }),
      RTNORM);
  EXPECT_NEAR(at.distanceTo({20, 0, 0}), 2, 1e-9);
}

TEST_F(PromptsTest, PromptsPrintAndScriptedAnswersEcho) {
  int value = 0;
  run({T("12")}, false, [&] { return getInt("\nCount: ", value); });
  EXPECT_EQ(transcript(), "\nCount: 12");
  // A person's answer is on the screen already.
  run({T("12")}, true, [&] { return getInt("\nCount: ", value); });
  EXPECT_EQ(transcript(), "\nCount: ");
  // A refused answer and the prompt again.
  run({T("x"), T("3")}, true, [&] { return getInt("\nCount: ", value); });
  EXPECT_EQ(transcript(), "\nCount: \nRequires an integer value.\nCount: ");
  // A prompt without a leading new line is asked again on a line of its own, after the reason
  // an empty answer was refused.
  run({T(""), T("3")}, true, [&] {
    initGet(kNoNull);
    return getInt("Count: ", value);
  });
  EXPECT_EQ(transcript(), "Count: \nRequires an integer value.\nCount: ");
  setShort("CMDECHO", 0);
  run({T("12")}, false, [&] { return getInt("\nCount: ", value); });
  EXPECT_EQ(transcript(), "\nCount: ");
}

TEST_F(PromptsTest, TransparentCommandAndThePromptAgain) {
  int runs = 0;
  ASSERT_EQ(s.commands().addCommand("TEST", "TCMD", "TCMD", kCmdTransparent,
                                    [&] {
                                      ++runs;
                                      Session::current().print("<tcmd>");
                                    }),
            ErrorStatus::eOk);
  int value = 0;
  ASSERT_EQ(run({T("'tcmd"), T("5")}, false, [&] { return getInt("\nCount: ", value); }), RTNORM);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(runs, 1);
  std::string text = transcript();
  EXPECT_NE(text.find("<tcmd>"), std::string::npos) << text;
  EXPECT_LT(text.find("<tcmd>"), text.rfind("\nCount: ")) << text;
  // At a point prompt too.
  Point3d p;
  ASSERT_EQ(run({T("'tcmd"), T("1,1")}, false, [&] { return getPoint(nullptr, "\nP: ", p); }),
            RTNORM);
  EXPECT_EQ(runs, 2);
}

TEST_F(PromptsTest, AnswersOfAScriptedCommandCall) {
  int code = 0, value = 0;
  ASSERT_EQ(s.commands().addCommand("TEST", "NCMD", "NCMD", kCmdModal,
                                    [&] {
                                      initGet(kNoZero);
                                      code = getInt("\nN: ", value);
                                    }),
            ErrorStatus::eOk);
  EXPECT_EQ(s.command({T("NCMD"), InputToken::of(4)}), RTNORM);
  EXPECT_EQ(code, RTNORM);
  EXPECT_EQ(value, 4);
  // A refused answer ends the prompt and the call.
  EXPECT_EQ(s.command({T("NCMD"), T("0")}), RTERROR);
  EXPECT_EQ(code, RTERROR);
  EXPECT_NE(transcript().find("\nValue must be nonzero."), std::string::npos);
}

}  // namespace
}  // namespace host::editor
