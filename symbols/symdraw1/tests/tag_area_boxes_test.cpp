// Room area boxes: the room measured by corners or by a boundary (also none, and the older
// host's C:bpoly), the box with its band, divider and the area texts of each kind, turned.
#include <cmath>

#include "host/editor/session.h"
#include "symbols/symdraw1/tag_symbols.h"
#include "symbols/symdraw1/tests/tag_fixture.h"

namespace tagtest {
namespace {

constexpr const char* kRoom3x4 = "p\n0,0\n3000,0\n3000,4000\n0,4000\n\n";

Point3d BoxPoint(const Point3d& p0, double x, double y, double degrees) {
  const double a = degrees * M_PI / 180;
  return {p0.x + x * std::cos(a) - y * std::sin(a), p0.y + x * std::sin(a) + y * std::cos(a), 0};
}

class TagAreaBoxes : public TagTest {
 protected:
  void roomWalls() {
    userLine({0, 0, 0}, {3000, 0, 0});
    userLine({3000, 0, 0}, {3000, 4000, 0});
    userLine({3000, 4000, 0}, {0, 4000, 0});
    userLine({0, 4000, 0}, {0, 0, 0});
  }
  void setVersion(const char* version) {
    host.session().sysvars().set(nullptr, "ACADVER",
                                 host::db::TypedValue(5005, std::string(version)), true);
  }
};

TEST_F(TagAreaBoxes, BothAreasOfARoomByItsCorners) {
  std::string out = draw(17, std::string(kRoom3x4) + "10000,0\n\n\n회의실\n");
  EXPECT_NE(out.find("\n좌표 입력(P)/<경계선 추출(B)>: "), std::string::npos) << out;
  EXPECT_EQ(sysInt("OSMODE"), 0);
  auto texts = this->texts();
  ASSERT_EQ(texts.size(), 8u) << out;
  const Point3d p0{10000, 0, 0};
  struct Expected {
    const char* text;
    double x, height;
    int horz, vert;
  } expected[] = {{"12.", -1024, 240, 2, 2}, {"000", -990, 144, 0, 0}, {"M", -400, 224, 4, 0},
                  {"2", -240, 144, 0, 0},    {"3.", 896, 240, 2, 2},   {"630", 960, 144, 0, 0},
                  {"Py", 1600, 224, 4, 0}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    symtest::TextE t = TextNamed(texts, e.text);
    EXPECT_TRUE(Near(t.at, BoxPoint(p0, e.x, -720, 0))) << t.at.x << "," << t.at.y;
    EXPECT_DOUBLE_EQ(t.height, e.height);
    EXPECT_EQ(t.horz, e.horz);
    EXPECT_EQ(t.vert, e.vert);
    EXPECT_EQ(t.layer, "TEX");
  }
  symtest::TextE name = TextNamed(texts, "회의실");
  EXPECT_TRUE(Near(name.at, {10000, 360, 0}));
  EXPECT_DOUBLE_EQ(name.height, 360);
  EXPECT_TRUE(symtest::SameLines(lines(), {{{8080, -1080, 0}, {11920, -1080, 0}},
                                           {{11920, -1080, 0}, {11920, 1080, 0}},
                                           {{11920, 1080, 0}, {8080, 1080, 0}},
                                           {{8080, 1080, 0}, {8080, -1080, 0}},
                                           {{8080, -360, 0}, {11920, -360, 0}},
                                           {{10000, -360, 0}, {10000, -1080, 0}}}));
  EXPECT_EQ(lines()[0].layer, "LEADER");
}

TEST_F(TagAreaBoxes, OneAreaKindsAndATurnedBox) {
  struct Case {
    int kind;
    double angle;
    std::vector<std::string> texts;
  } cases[] = {{18, 0, {"12.", "000", "M", "2"}},
               {19, 0, {"3.", "630", "Py"}},
               {18, 90, {"12.", "000", "M", "2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    host.session().newDocument();
    setLtscale(100);
    const std::string angle = c.angle == 0 ? "" : "90";
    std::string out = draw(c.kind, std::string(kRoom3x4) + "0,0\n" + angle + "\n\nROOM\n");
    auto texts = this->texts();
    ASSERT_EQ(texts.size(), c.texts.size() + 1) << out;
    for (const std::string& t : c.texts)
      TextNamed(texts, t);
    EXPECT_EQ(count("LINE"), 5);  // no divider
    const Point3d p0{0, 0, 0};
    symtest::TextE whole = TextNamed(texts, c.kind == 19 ? "3." : "12.");
    EXPECT_TRUE(Near(whole.at, BoxPoint(p0, -1730 + 1676, -720, c.angle), 1e-6));
    EXPECT_NEAR(rotationOf("ROOM"), c.angle, 1e-9);
    EXPECT_TRUE(Near(TextNamed(texts, "ROOM").at, BoxPoint(p0, 0, 360, c.angle), 0.01));
    bool corner = false;
    for (const symtest::LineE& l : lines())
      corner = corner || Near(l.a, BoxPoint(p0, -1730, -1080, c.angle), 0.01);
    EXPECT_TRUE(corner);
  }
}

TEST_F(TagAreaBoxes, BoundaryAroundAnInsidePoint) {
  roomWalls();
  std::string out = draw(18, "\n1500,2000\n20000,0\n\n\nROOM\n");
  EXPECT_NE(out.find("\n내부점 입력: "), std::string::npos) << out;
  TextNamed(texts(), "12.");
  EXPECT_EQ(count("LWPOLYLINE") + count("POLYLINE"), 0);  // the boundary is erased again
  EXPECT_EQ(count("LINE"), 4 + 5);

  // No boundary around the point: the message, nothing measured or erased.
  host.session().newDocument();
  setLtscale(100);
  userLine({0, 0, 0}, {1000, 0, 0});
  out = draw(17, "b\n50000,50000\n");
  EXPECT_NE(out.find("\n<*ERROR*> 경계선을 찾을 수 없습니다."), std::string::npos) << out;
  EXPECT_EQ(kindsInOrder(), (std::vector<std::string>{"LINE"}));
}

// A pick that no boundary holds is told once, in the command's words: the host's own refusal
// of the point stays out of the command's conversation.
TEST_F(TagAreaBoxes, NoBoundaryIsToldOnceInKorean) {
  roomWalls();
  for (const char* pick : {"50000,50000", "3000,2000"}) {
    SCOPED_TRACE(pick);
    const std::string out = draw(17, "b\n" + std::string(pick) + "\n");
    const std::string prompt = "\n내부점 입력: ";
    const std::string said = out.substr(out.rfind(prompt) + prompt.size());
    EXPECT_EQ(said.substr(said.find('\n')), "\n<*ERROR*> 경계선을 찾을 수 없습니다.") << out;
  }
  EXPECT_EQ(count("LWPOLYLINE") + count("POLYLINE"), 0);
}

TEST_F(TagAreaBoxes, OlderHostsBoundaryThroughBpoly) {
  setVersion("12.0");
  userLine({50000, 0, 0}, {51000, 0, 0});
  for (int kind : {17, 18, 19}) {
    std::string out = draw(kind, "\n1500,2000\n");
    EXPECT_NE(out.find("\n<*ERROR*> 경계선을 찾을 수 없습니다."), std::string::npos) << out;
  }
  EXPECT_EQ(kindsInOrder(), (std::vector<std::string>{"LINE"}));
  roomWalls();
  std::string out = draw(19, "\n1500,2000\n20000,0\n\n\nROOM\n");
  TextNamed(texts(), "3.");
  EXPECT_EQ(count("LWPOLYLINE") + count("POLYLINE"), 0) << out;
  EXPECT_EQ(count("LINE"), 1 + 4 + 5);
}

// A boundary the host's AREA finds no area in (a C:bpoly that leaves a line) ends the routine:
// no box is asked for with an area measured before, and the measuring line goes again.
TEST_F(TagAreaBoxes, ABoundaryWithoutAnAreaEndsTheRoutine) {
  setVersion("12.0");
  roomWalls();
  host.lisp("(defun c:bpoly (p) (command \"line\" p \"0,0\" \"\") (princ))");
  const std::string out = draw(17, "\n1500,2000\n");
  EXPECT_NE(out.find("\nSelected object does not have an area."), std::string::npos) << out;
  EXPECT_EQ(out.find("실명 박스 기준점"), std::string::npos) << out;
  EXPECT_EQ(count("LINE"), 4) << out;
}

TEST(TagAreaText, ValuesSplitAtTheirPoint) {
  struct Case {
    const char* written;
    const char* whole;
    const char* decimals;
  } cases[] = {{"12.000", "12.", "000"}, {"3.630", "3.", "630"}, {"12", "12.", "00"}};
  for (const Case& c : cases) {
    std::string whole, decimals;
    qv::symbols::tags::splitDecimals(c.written, whole, decimals);
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(decimals, c.decimals);
  }
}

}  // namespace
}  // namespace tagtest
