// HATCH and BHATCH as the modules send them: the pattern file, the hatch's loops and pattern
// lines, the lines EXPLODE gives (clipped exactly to the boundary and its islands), the
// refusal of a pattern too fine for its area, and the hatch in the DXF (a user-defined one
// with its spacing as group 41, read back by us and by ezdxf).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "host/commands/draw_helpers.h"
#include "host/commands/hatch_lines.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/db/database.h"
#include "host/db/hatch.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/hatch_pattern_file.h"
#include "host/dxf/linetype_file.h"
#include "host/dxf/tests/ezdxf_runner.h"
#include "host/geom/polygon.h"
#include "host/os/file_search.h"

namespace host::commands::testing {
namespace {

using Tokens = std::vector<InputToken>;

// Damaged input costs only the line it stands on. The line of words, the one with an infinite
// offset and the one with no spacing (1,0) are dropped, so MINE keeps two families. The last star
// has no name and starts no pattern. Names come out in capitals, and a number may begin with a
// plus sign or a point.
TEST(HatchPatternFile, ReadsNamesFamiliesAndSkipsDamage) {
  const char* text =
      ";; a comment\n"
      "*MINE, my own pattern ; trailing comment\n"
      "45, 0,0, 0,3.175\n"
      "0, +.5,1, 2,4, 1,-0.5,0\n"
      "not, numbers, at, all, 1\n"
      "30, 0,0, 0,inf\n"
      "30, 0,0, 1,0\n"
      "*other\n"
      "90,0,0,0,1\n"
      "*\n";
  std::vector<dxf::HatchPattern> patterns = dxf::parsePatternFile(text);
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(patterns[0].name, "MINE");
  EXPECT_EQ(patterns[0].description, "my own pattern");
  ASSERT_EQ(patterns[0].families.size(), 2u);
  EXPECT_EQ(patterns[0].families[1].x, 0.5);
  EXPECT_EQ(patterns[0].families[1].dashes, (std::vector<double>{1, -0.5, 0}));
  EXPECT_EQ(patterns[1].name, "OTHER");
  ASSERT_EQ(patterns[1].families.size(), 1u);

  // The pattern turned and scaled: ANSI31-like 45 degree lines at scale 10, turned 45 more.
  std::vector<db::HatchPatternLine> lines =
      dxf::patternLines(patterns[0], 10, std::numbers::pi / 4);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].angle, std::numbers::pi / 2, 1e-12);
  // The offset 0,3.175 is given in the line's own frame. Scaled by 10 it is 31.75 across the line,
  // and at 45 + 45 = 90 degrees across points along negative x. The dashes scale too, and a dot of
  // length 0 stays 0.
  EXPECT_NEAR(lines[0].offset.x, -31.75, 1e-9);
  EXPECT_NEAR(lines[0].offset.y, 0, 1e-9);
  EXPECT_EQ(lines[1].dashes, (std::vector<double>{10, -5, 0}));
}

TEST(HatchPatternFile, TheHostsFileHoldsThePatternsTheModulesName) {
  std::vector<dxf::HatchPattern> patterns = dxf::readPatternFile(os::findSupportFile("acad.pat"));
  for (const char* name : {"SOLID", "ANSI31", "ANSI32", "ANSI37", "NET", "RCONC", "GRANI", "BRICK1",
                           "LINE", "BOX", "STEEL", "INSUL", "EARTH"}) {
    SCOPED_TRACE(name);
    std::optional<dxf::HatchPattern> p = dxf::findHatchPattern(name);
    ASSERT_TRUE(p.has_value());
    EXPECT_FALSE(p->families.empty());
  }
  // Lookup ignores case, and an unknown name gives an empty optional.
  EXPECT_TRUE(dxf::findHatchPattern("ansi31").has_value());
  EXPECT_FALSE(dxf::findHatchPattern("NOSUCH").has_value());
}

// A 4000 x 3000 room as a closed polyline with a 1000 x 1000 column inside, and a square of
// four lines far away.
struct HatchHost : DrawHarness {
  // Each id is taken straight after its polyline is drawn, because lastEntity() gives the newest
  // object. The four lines come last, so a test that makes no hatch finds a line there.
  HatchHost() {
    EXPECT_TRUE(runTyped({"pline", "0,0", "4000,0", "4000,3000", "0,3000", "c"}));
    room = db().lastEntity();
    EXPECT_TRUE(runTyped({"pline", "1000,1000", "2000,1000", "2000,2000", "1000,2000", "c"}));
    column = db().lastEntity();
    const Point3d c[] = {{10000, 0}, {11000, 0}, {11000, 1000}, {10000, 1000}};
    // The remainder closes the square: for i = 3 the line runs from the last corner back to corner
    // 0.
    for (int i = 0; i < 4; ++i)
      addToCurrentSpace(std::make_unique<db::Line>(c[i], c[(i + 1) % 4]));
  }
  db::Database& db() { return session().currentDocument()->database(); }
  // Null when the newest entity is not a hatch, so tests check it before use. The database keeps
  // ownership of the object.
  const db::Hatch* lastHatch() {
    return dynamic_cast<const db::Hatch*>(db().peek(db().lastEntity()));
  }
  db::ObjectId room, column;
};

double degreesOf(double radians) {
  return radians * 180 / std::numbers::pi;
}

TEST(HatchCommand, ModuleSequences) {
  struct Case {
    const char* name;
    // A function and not a ready list, because the ids of the room and the column exist only once
    // a HatchHost has been built.
    std::function<std::vector<Answer>(HatchHost&)> answers;
    const char* pattern;
    int type;
    std::size_t loops;
    std::size_t families;
    double firstAngle;  // degrees
    double spacing;     // of the first family
  };
  // The spacing is the pattern's own times the scale: ANSI31 has 3.175 between its lines, so scale
  // 10 gives 31.75 and scale 20 gives 63.5. For a user-defined pattern the number typed is the
  // spacing itself.
  const Case cases[] = {
      {"predefined by ename",
       [](HatchHost& h) {
         return std::vector<Answer>{"_.hatch", "ansi31", 10.0, 0.0, Answer(h.room), ""};
       },
       "ANSI31", db::Hatch::kPredefined, 1, 1, 45, 31.75},
      {"user-defined with style, crossed",
       [](HatchHost& h) {
         // The Y asks for crossed lines, which adds a second family; the first keeps the 30
         // degrees.
         return std::vector<Answer>{"hatch", "U,N", "30", "100", "Y", Answer(h.room), ""};
       },
       "U", db::Hatch::kUserDefined, 1, 2, 30, 100},
      {"user-defined, Enter at the double question",
       [](HatchHost& h) {
         return std::vector<Answer>{"HATCH", "U", "45", "250", "", Answer(h.room), ""};
       },
       "U", db::Hatch::kUserDefined, 1, 1, 45, 250},
      {"object picked by a point on its edge",
       [](HatchHost&) {
         // The point lies on the room's lower edge, which runs from 0,0 to 4000,0, so it picks the
         // room.
         return std::vector<Answer>{"hatch", "net", 100.0, "30", Point3d(2000, 0), ""};
       },
       "NET", db::Hatch::kPredefined, 1, 2, 30, 317.5},
      {"angle left at its default, two boundaries",
       [](HatchHost& h) {
         return std::vector<Answer>{"hatch",        "ansi37",         "50", "",
                                    Answer(h.room), Answer(h.column), ""};
       },
       "ANSI37", db::Hatch::kPredefined, 2, 2, 45, 158.75},
      {"lines joined into a loop",
       [](HatchHost&) {
         // The corners stand 10 outside the square, so the box takes in all four lines and stays
         // clear of the room, which ends at x = 4000. The four objects must come back as one loop.
         Point3d lo(9990, -10), hi(11010, 1010);
         return std::vector<Answer>{"hatch", "line", "10", "0", "c", lo, hi, ""};
       },
       "LINE", db::Hatch::kPredefined, 1, 1, 0, 31.75},
      {"outer style keeps the island",
       [](HatchHost& h) {
         return std::vector<Answer>{"hatch",        "ANSI31,O",       "1", "0",
                                    Answer(h.room), Answer(h.column), ""};
       },
       "ANSI31", db::Hatch::kPredefined, 2, 1, 45, 3.175},
      {"ignore style drops it",
       [](HatchHost& h) {
         // The same two objects as in the case before, but with this style the column inside the
         // room is left out and one loop remains.
         return std::vector<Answer>{"hatch",        "ANSI31,I",       "1", "0",
                                    Answer(h.room), Answer(h.column), ""};
       },
       "ANSI31", db::Hatch::kPredefined, 1, 1, 45, 3.175},
      {"boundary hatch around a point, with the island",
       [](HatchHost&) {
         // The point is inside the room and outside the column, which begins at 1000,1000. No
         // object is selected: both loops are found from the point.
         return std::vector<Answer>{"bhatch", "p", "ansi31", "20", "0", Point3d(500, 500), ""};
       },
       "ANSI31", db::Hatch::kPredefined, 2, 1, 45, 63.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool scripted : {false, true}) {
      SCOPED_TRACE(scripted ? "scripted" : "typed");
      // A new host for each run, so the typed and the scripted form start from the same drawing
      // and the same defaults, and must give the same hatch.
      HatchHost h;
      std::vector<Answer> answers = c.answers(h);
      if (scripted)
        EXPECT_EQ(h.runScripted(answers), RTNORM);
      else
        h.runTyped(answers);
      const db::Hatch* hatch = h.lastHatch();
      ASSERT_NE(hatch, nullptr) << h.transcript();
      EXPECT_EQ(hatch->patternName(), c.pattern);
      EXPECT_EQ(hatch->patternType(), c.type);
      EXPECT_EQ(hatch->loops().size(), c.loops);
      ASSERT_EQ(hatch->patternLines().size(), c.families);
      const db::HatchPatternLine& first = hatch->patternLines()[0];
      EXPECT_NEAR(degreesOf(first.angle), c.firstAngle, 1e-9);
      // The offset may also have a part along the line, which does not change the distance between
      // lines. Only the part across it is the spacing, and its sign merely tells the side, hence
      // the absolute value.
      geom::Vector2d across = geom::Vector2d(std::cos(first.angle), std::sin(first.angle)).perp();
      EXPECT_NEAR(std::abs(first.offset.dot(across)), c.spacing, 1e-9);
    }
  }
}

TEST(HatchCommand, SolidAndTheDefaultsItLeaves) {
  HatchHost h;
  // A solid fill asks for neither scale nor angle: the room is the very next answer.
  ASSERT_EQ(h.runScripted({"hatch", "s", Answer(h.room), ""}), RTNORM) << h.transcript();
  ASSERT_NE(h.lastHatch(), nullptr);
  EXPECT_TRUE(h.lastHatch()->isSolidFill());
  ASSERT_EQ(h.runScripted({"hatch", "ansi37", "25", "15", Answer(h.room), ""}), RTNORM);
  editor::Session& s = h.session();
  EXPECT_EQ(s.sysvars().getString(s.currentDocument(), "HPNAME"), "ANSI37");
  EXPECT_DOUBLE_EQ(s.sysvars().getReal(s.currentDocument(), "HPSCALE", 0), 25);
  // Enter takes the defaults the last hatch left.
  ASSERT_EQ(h.runScripted({"hatch", "", "", "", Answer(h.room), ""}), RTNORM);
  EXPECT_EQ(h.lastHatch()->patternName(), "ANSI37");
  EXPECT_DOUBLE_EQ(h.lastHatch()->patternScale(), 25);
  EXPECT_NEAR(degreesOf(h.lastHatch()->patternAngle()), 15, 1e-9);
}

// Every exploded line ends on a boundary and runs through the hatched area only.
void expectClipped(const std::vector<Segment3d>& pieces, const geom::Polyline2d& outer,
                   const geom::Polyline2d& island) {
  // The ends are computed intersections and carry rounding errors, so the edge test is given its
  // tolerance explicitly.
  auto onEdge = [](const geom::Polyline2d& pl, const geom::Point2d& p) {
    return geom::pointInPolygon(p, pl, geom::Tolerance{1e-6, 1e-9}) ==
           geom::Containment::kOnBoundary;
  };
  for (const auto& [a, b] : pieces) {
    geom::Point2d pa = a.to2d(), pb = b.to2d();
    EXPECT_TRUE(onEdge(outer, pa) || onEdge(island, pa));
    EXPECT_TRUE(onEdge(outer, pb) || onEdge(island, pb));
    // Ends on an edge do not show where the piece runs: one drawn straight across the island has
    // both ends on its boundary too. The middle point tells the two apart.
    geom::Point2d mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
    // A pattern line may run along an edge of the boundary.
    EXPECT_NE(geom::pointInPolygon(mid, outer), geom::Containment::kOutside);
    EXPECT_NE(geom::pointInPolygon(mid, island), geom::Containment::kInside);
  }
}

TEST(HatchCommand, PatternLinesClippedToTheBoundaryAndItsIsland) {
  // The same corners as the room and the column that HatchHost draws; the two places must change
  // together.
  geom::Polyline2d outer, island;
  for (auto [x, y] :
       std::vector<std::pair<double, double>>{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}})
    outer.addVertex({x, y});
  for (auto [x, y] : std::vector<std::pair<double, double>>{
           {1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}})
    island.addVertex({x, y});
  outer.closed = island.closed = true;
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    double length;  // of all pieces together: the hatched area over the spacing, per family
  };
  const double area = 4000.0 * 3000 - 1000.0 * 1000;
  const Case cases[] = {
      {"U at 30 degrees, spacing 100", {"hatch", "u", "30", "100", "n"}, area / 100},
      {"ANSI31 at scale 20", {"hatch", "ansi31", "20", "0"}, area / 63.5},
      {"NET at scale 30", {"hatch", "net", "30", "0"}, 2 * area / 95.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HatchHost h;
    std::vector<Answer> answers = c.answers;
    answers.push_back(Answer(h.room));
    answers.push_back(Answer(h.column));
    answers.push_back("");
    ASSERT_EQ(h.runScripted(answers), RTNORM);
    ASSERT_NE(h.lastHatch(), nullptr);
    std::vector<Segment3d> pieces;
    ASSERT_TRUE(hatchPatternSegments(*h.lastHatch(), pieces));
    expectClipped(pieces, outer, island);
    double total = 0;
    for (const auto& [a, b] : pieces)
      total += a.distanceTo(b);
    // Parallel lines a spacing apart cover the area to within one spacing along the border.
    EXPECT_NEAR(total, c.length, c.length * 0.03);

    // EXPLODE gives those lines and nothing else.
    std::size_t before = h.made().size();
    ASSERT_EQ(h.runScripted({"explode", Answer(h.db().lastEntity())}), RTNORM);
    std::vector<std::string> after = h.made();
    // The hatch itself goes, hence the -1, and one object comes for each piece.
    EXPECT_EQ(after.size(), before - 1 + pieces.size());
    EXPECT_EQ(after.back().substr(0, 4), "LINE");
  }
}

TEST(HatchCommand, PatternTooFineForItsAreaIsRefused) {
  HatchHost h;
  std::size_t before = h.made().size();
  // The spacing would be 3.175 * 0.0001 = 0.0003175. Across the 45 degree lines the room measures
  // about 4950, which would take some 15.6 million lines.
  EXPECT_EQ(h.runScripted({"hatch", "ansi31", "0.0001", "0", Answer(h.room), ""}), RTERROR);
  EXPECT_EQ(h.made().size(), before);
  EXPECT_NE(h.transcript().find("Hatch spacing too dense, or dash size too small."),
            std::string::npos);
}

TEST(HatchCommand, UnknownPatternAndStyleAreRefused) {
  // The first has no such pattern; the second names a good pattern with a style letter that does
  // not exist.
  for (const char* answer : {"NOSUCH", "ANSI31,X"}) {
    SCOPED_TRACE(answer);
    HatchHost h;
    std::size_t before = h.made().size();
    EXPECT_EQ(h.runScripted({"hatch", answer, "1", "0", Answer(h.room), ""}), RTERROR);
    EXPECT_EQ(h.made().size(), before);
  }
}

TEST(HatchCommand, WrittenWithItsPatternData) {
  HatchHost h;
  ASSERT_EQ(h.runScripted({"hatch", "u", "30", "100", "y", Answer(h.room), ""}), RTNORM);
  std::string text;
  ASSERT_EQ(dxf::writeDxf(h.db(), text), ErrorStatus::eOk);
  // The groups of the HATCH as (code, value) pairs, blanks trimmed.
  std::istringstream in(text);
  std::vector<std::pair<std::string, std::string>> groups;
  auto trim = [](std::string v) {
    v.erase(0, v.find_first_not_of(" \r"));
    // A blank value is handled too: nothing is found, the first erase empties the string, and npos
    // + 1 wraps to 0 for the second.
    v.erase(v.find_last_not_of(" \r") + 1);
    return v;
  };
  bool inHatch = false;
  // DXF text alternates a code line and a value line. Reading them in pairs keeps a value of 0
  // from being taken for the code that starts an entity.
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
    code = trim(code);
    value = trim(value);
    if (code == "0") {
      // The next code 0 starts another entity, so the groups gathered belong to the first hatch
      // alone.
      if (inHatch) break;
      inHatch = value == "HATCH";
    }
    if (inHatch) groups.push_back({code, value});
  }
  // A code can occur more than once, as 53 does for each family, so any group with a matching
  // value will do.
  auto has = [&](const std::string& code, const std::string& expected) {
    for (const auto& [c, v] : groups) {
      if (c != code) continue;
      char* end = nullptr;
      double number = std::strtod(expected.c_str(), &end);
      // Expected text that is a number to its end is compared as a number, so 30 matches 30.0.
      // Otherwise, as with U, the strings must be equal.
      if (*end == 0 ? std::abs(std::strtod(v.c_str(), nullptr) - number) < 1e-9 : v == expected)
        return true;
    }
    return false;
  };
  // The crossed family is turned by 90 degrees, so 53 appears with 30 and with 120, and 78 counts
  // two families.
  for (auto [code, value] : std::vector<std::pair<const char*, const char*>>{{"2", "U"},
                                                                             {"76", "0"},
                                                                             {"77", "1"},
                                                                             {"78", "2"},
                                                                             {"53", "30"},
                                                                             {"53", "120"},
                                                                             {"91", "1"},
                                                                             {"52", "30"},
                                                                             {"41", "100"}})
    EXPECT_TRUE(has(code, value)) << code << " " << value;

  dxf::ReadResult back = dxf::readDxf(text);
  ASSERT_TRUE(back.db) << back.error->text();
  const db::Hatch* read = nullptr;
  for (db::ObjectId id : back.db->modelSpaceEntities())
    if (auto* hatch = dynamic_cast<const db::Hatch*>(back.db->peek(id))) read = hatch;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->patternType(), db::Hatch::kUserDefined);
  // For a user-defined pattern the scale holds the spacing, here the 100 that was typed.
  EXPECT_DOUBLE_EQ(read->patternScale(), 100);
  EXPECT_EQ(read->patternLines(), h.lastHatch()->patternLines());

  // Placed after the checks that need only our own reader, so those still run where ezdxf is
  // absent.
  if (!dxf::testing_ezdxf::ezdxfAvailable()) GTEST_SKIP() << "python3 cannot import ezdxf";
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("qv_hatch_spacing_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The unnamed stream is closed at the end of this statement, so the file is complete before
  // Python opens it.
  std::ofstream(dir / "hatch.dxf") << text;
  std::string out = dxf::testing_ezdxf::commandOutput(
      std::string(dxf::testing_ezdxf::kPython) +
      " -c 'import sys, ezdxf; h = ezdxf.readfile(sys.argv[1]).modelspace().query(\"HATCH\")[0]; "
      "print(h.dxf.pattern_type, h.dxf.pattern_scale, h.dxf.pattern_double)' " +
      (dir / "hatch.dxf").string() + " 2>&1");
  // Python's error output is joined to the result, so a failed script shows its message here. The
  // check does not end the test, and the directory is removed either way.
  EXPECT_EQ(out, "0 100.0 1\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace host::commands::testing
