// HATCH (-HATCH): a pattern by name (with its style suffix ",N", ",O" or ",I"), its scale and
// angle, or the user-defined "U" with angle, spacing and crossing, or SOLID; then the objects
// that bound it, or points of a boundary drawn directly. BHATCH (-BHATCH): the same hatch
// around internal points on the boundary engine, with its properties and advanced options.
// The hatch keeps its loops and its pattern's line families; one whose pattern would draw
// more lines than a plan can hold is refused.
#include <cmath>
#include <string>
#include <vector>

#include "host/commands/boundary_commands.h"
#include "host/commands/draw_helpers.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/ucs_placement.h"
#include "host/db/database.h"
#include "host/db/hatch.h"
#include "host/dxf/hatch_pattern_file.h"
#include "host/editor/answer_channel.h"
#include "host/editor/keyword_match.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/session.h"
#include "host/editor/wildcard.h"
#include "host/geom/angle.h"
#include "host/geom/polygon.h"

namespace host::commands {

using editor::initGet;

namespace {

// More pattern line pieces than this in one hatch are refused.
constexpr double kMaxPatternPieces = 200000;

struct HatchProperties {
  std::string name = "ANSI31";  // upper case; "U" user-defined, "SOLID"
  char style = 'N';
  double scale = 1;
  double angle = 0;  // radians
  double spacing = 1;
  bool crossed = false;
  std::vector<db::HatchPatternLine> lines;
  bool user() const { return name == "U"; }
  bool solid() const { return name == "SOLID"; }
};

editor::Session& hatchSession() {
  return editor::Session::current();
}

HatchProperties currentProperties() {
  HatchProperties p;
  p.name = settings::stringVar("HPNAME");
  if (p.name.empty() || p.name == ".") p.name = "ANSI31";
  p.scale = settings::realVar("HPSCALE", 1);
  p.angle = settings::realVar("HPANG", 0);
  p.spacing = drawDefaults().hatchSpacing;
  p.crossed = drawDefaults().hatchCrossed;
  return p;
}

void rememberProperties(const HatchProperties& p) {
  settings::setVar("HPNAME", db::TypedValue(editor::RTSTR, p.name), true);
  if (!p.user()) settings::setRealVar("HPSCALE", p.scale, true);
  settings::setRealVar("HPANG", p.angle, true);
  if (p.user()) {
    drawDefaults().hatchSpacing = p.spacing;
    drawDefaults().hatchCrossed = p.crossed;
  }
}

std::string realText(double v) {
  return editor::rtos(v);
}

void listPatterns() {
  std::string filter;
  if (editor::getString(false, "\nPattern(s) to list <*>: ", filter) == RTCAN) return;
  if (filter.empty()) filter = "*";
  for (const std::string& name : dxf::hatchPatternNames())
    if (editor::wildcardMatch(name, filter)) hatchSession().print("\n" + name);
}

// "ANSI31", "ansi31,o", "U,I", "s": the pattern and the style; false for an unknown name or
// style (after the host's message).
bool readPatternAnswer(std::string answer, HatchProperties& p) {
  char style = 'N';
  if (std::size_t comma = answer.find(','); comma != std::string::npos) {
    std::string suffix = answer.substr(comma + 1);
    answer.resize(comma);
    if (suffix.size() != 1 || std::string_view("NOInoi").find(suffix[0]) == std::string::npos) {
      retryAfterRefusal("\nInvalid style: use N (normal), O (outer) or I (ignore).");
      return false;
    }
    style = char(std::toupper(static_cast<unsigned char>(suffix[0])));
  }
  if (answer.empty()) answer = p.name;
  editor::KeywordList special("Solid User");
  if (std::optional<std::string> kw = special.match(answer);
      kw && answer.size() <= 4 && !dxf::findHatchPattern(answer)) {
    p.name = *kw == "Solid" ? "SOLID" : "U";
  } else if (std::optional<dxf::HatchPattern> pattern = dxf::findHatchPattern(answer)) {
    p.name = pattern->name;
  } else {
    retryAfterRefusal("\nPattern \"" + answer + "\" was not found in acad.pat.");
    return false;
  }
  p.style = style;
  return true;
}

// The pattern and its settings, as HATCH asks them. RTNORM, RTCAN or RTERROR.
int askProperties(HatchProperties& p) {
  for (;;) {
    std::string answer;
    std::string prompt = "\nEnter a pattern name or [?/Solid/User defined] <" + p.name + ">: ";
    int rc = editor::getString(false, prompt, answer);
    if (rc != RTNORM && rc != RTNONE) return rc;
    if (answer == "?") {
      listPatterns();
      continue;
    }
    if (readPatternAnswer(answer, p)) break;
    if (editor::currentChannel().isScripted()) return RTERROR;
  }
  if (p.solid()) return RTNORM;
  int rc;
  if (p.user()) {
    double angle = p.angle;
    rc = editor::getAngle(
        nullptr,
        "\nSpecify angle for crosshatch lines <" + realText(geom::toDegrees(p.angle)) + ">: ",
        angle);
    if (rc != RTNORM && rc != RTNONE) return rc;
    p.angle = angle;
    for (;;) {
      double spacing = p.spacing;
      initGet(6);
      rc = editor::getDist(
          nullptr, "\nSpecify spacing between the lines <" + realText(p.spacing) + ">: ", spacing);
      if (rc != RTNORM && rc != RTNONE) return rc;
      p.spacing = spacing;
      break;
    }
    initGet(0, "Yes No");
    std::string yes;
    rc = editor::getKword(
        std::string("\nDouble hatch area? [Yes/No] <") + (p.crossed ? "Y" : "N") + ">: ", yes);
    if (rc != RTNORM && rc != RTNONE) return rc;
    if (rc == RTNORM) p.crossed = yes == "Yes";
    return RTNORM;
  }
  double scale = p.scale;
  initGet(6);
  rc = editor::getReal("\nSpecify a scale for the pattern <" + realText(p.scale) + ">: ", scale);
  if (rc != RTNORM && rc != RTNONE) return rc;
  p.scale = scale;
  double angle = p.angle;
  rc = editor::getAngle(
      nullptr,
      "\nSpecify an angle for the pattern <" + realText(geom::toDegrees(p.angle)) + ">: ", angle);
  if (rc != RTNORM && rc != RTNONE) return rc;
  p.angle = angle;
  return RTNORM;
}

// The pattern's families at its scale and angle; false when the pattern file lost it.
bool makeLines(HatchProperties& p) {
  p.lines.clear();
  if (p.solid()) return true;
  if (p.user()) {
    p.lines = dxf::userDefinedLines(p.angle, p.spacing, p.crossed);
    return true;
  }
  std::optional<dxf::HatchPattern> pattern = dxf::findHatchPattern(p.name);
  if (!pattern) return false;
  p.lines = dxf::patternLines(*pattern, p.scale, p.angle);
  return true;
}

// About how many dashes the families draw over the box.
double patternPieces(const std::vector<db::HatchPatternLine>& lines, const geom::Extents2d& box) {
  double span = std::hypot(box.width(), box.height());
  double pieces = 0;
  for (const db::HatchPatternLine& l : lines) {
    geom::Vector2d across = geom::Vector2d(std::cos(l.angle), std::sin(l.angle)).perp();
    double spacing = std::abs(l.offset.dot(across));
    if (spacing <= 0) return INFINITY;
    double count = span / spacing + 1;
    double period = 0;
    int dashes = 0;
    for (double d : l.dashes) {
      period += std::abs(d);
      dashes += d >= 0;
    }
    double perLine = l.dashes.empty() ? 1 : period > 0 ? span / period * dashes + 1 : INFINITY;
    pieces += count * perLine;
  }
  return pieces;
}

// Loops nested in loops: how many others hold each one.
std::vector<int> loopDepths(const std::vector<geom::Polyline2d>& loops) {
  std::vector<int> depth(loops.size(), 0);
  for (std::size_t i = 0; i < loops.size(); ++i)
    for (std::size_t j = 0; j < loops.size(); ++j)
      if (i != j && !loops[i].vertices.empty() &&
          geom::pointInPolygon(loops[i].vertices[0].pt, loops[j]) == geom::Containment::kInside)
        ++depth[i];
  return depth;
}

// The style keeps every loop (N), the outermost and the ones directly inside them (O), or the
// outermost only (I).
bool keptByStyle(char style, int depth) {
  return style == 'N' || (style == 'O' && depth <= 1) || (style == 'I' && depth == 0);
}

// A world loop or point in the numbers of the UCS, where the hatch is made.
geom::Point2d inUcs(geom::Point2d p) {
  return worldToUcs(geom::Point3d(p)).to2d();
}

// Makes the hatch of the world loops (outermost first) and seed points; RTNORM, or RTERROR after
// the host's message. The pattern is laid in the UCS, its angle from the UCS X axis.
int addHatch(const HatchProperties& p, const std::vector<geom::Polyline2d>& worldLoops,
             const std::vector<int>& depths, const std::vector<geom::Point2d>& worldSeeds) {
  std::vector<geom::Polyline2d> loops = worldLoops;
  for (geom::Polyline2d& loop : loops)
    for (geom::PolylineVertex2d& v : loop.vertices)
      v.pt = inUcs(v.pt);
  std::vector<geom::Point2d> seeds;
  for (geom::Point2d s : worldSeeds)
    seeds.push_back(inUcs(s));
  geom::Extents2d box;
  for (const geom::Polyline2d& l : loops)
    box.addExtents(l.extents());
  std::string_view refusal;
  if (loops.empty() || box.isEmpty())
    refusal = "\nNo closed boundary was found in the selected objects.";
  else if (patternPieces(p.lines, box) > kMaxPatternPieces)
    refusal = "\nHatch spacing too dense, or dash size too small.";
  if (!refusal.empty()) {
    retryAfterRefusal(refusal);
    return RTERROR;
  }
  auto hatch = std::make_unique<db::Hatch>();
  if (p.solid()) {
    hatch->setSolidFill(true);
  } else {
    hatch->setSolidFill(false);
    hatch->setPattern(p.user() ? db::Hatch::kUserDefined : db::Hatch::kPredefined, p.name);
    hatch->setPatternAngle(p.angle);
    // Group 41 holds a user-defined pattern's spacing, another pattern's scale.
    hatch->setPatternScale(p.user() ? p.spacing : p.scale);
    hatch->setPatternDouble(p.user() && p.crossed);
    hatch->setPatternLines(p.lines);
  }
  hatch->setHatchStyle(p.style == 'O'   ? db::Hatch::kOuter
                       : p.style == 'I' ? db::Hatch::kIgnore
                                        : db::Hatch::kNormal);
  for (std::size_t i = 0; i < loops.size(); ++i)
    hatch->appendLoop(db::HatchLoop::fromPolyline(
        loops[i], depths[i] == 0   ? db::HatchLoop::kExternal | db::HatchLoop::kOutermost
                  : depths[i] == 1 ? db::HatchLoop::kOutermost
                                   : 0));
  hatch->setSeedPoints(seeds);
  if (addFromUcs(std::move(hatch)).isNull()) return RTERROR;
  rememberProperties(p);
  return RTNORM;
}

// The closed outlines the objects make: closed curves as they are, open ones joined end to end.
std::vector<geom::Polyline2d> loopsOf(const db::Database& db,
                                      const std::vector<db::ObjectId>& ids) {
  std::vector<geom::Polyline2d> loops;
  std::vector<geom::Path2d> open;
  geom::Extents2d box;
  for (db::ObjectId id : ids)
    for (geom::Path2d& path : boundaryPaths(db, id)) {
      if (path.empty()) continue;
      box.addExtents(path.extents());
      if (path.closed)
        loops.push_back(path.toPolyline());
      else
        open.push_back(std::move(path));
    }
  geom::Tolerance tol = geom::toleranceFor(box);
  std::vector<bool> used(open.size(), false);
  for (std::size_t start = 0; start < open.size(); ++start) {
    if (used[start]) continue;
    used[start] = true;
    geom::Path2d chain = open[start];
    for (bool grown = true; grown && !geom::isEqual(chain.endPoint(), chain.startPoint(), tol);) {
      grown = false;
      for (std::size_t k = 0; k < open.size() && !grown; ++k) {
        if (used[k]) continue;
        geom::Path2d next = open[k];
        if (geom::isEqual(next.endPoint(), chain.endPoint(), tol)) next = next.reversed();
        if (!geom::isEqual(next.startPoint(), chain.endPoint(), tol)) continue;
        chain.segs.insert(chain.segs.end(), next.segs.begin(), next.segs.end());
        used[k] = grown = true;
      }
    }
    if (chain.segs.size() > 1 && geom::isEqual(chain.endPoint(), chain.startPoint(), tol)) {
      chain.segs.back().end = chain.startPoint();
      chain.closed = true;
      loops.push_back(chain.toPolyline());
    }
  }
  return loops;
}

// Direct hatch: polygons given point by point, with Enter between them and at the end.
int directLoops(std::vector<geom::Polyline2d>& loops) {
  initGet(0, "Yes No");
  std::string keep;
  int rc = editor::getKword("\nRetain polyline boundary? [Yes/No] <N>: ", keep);
  if (rc != RTNORM && rc != RTNONE) return rc;
  for (const char* first = "\nSpecify start point: ";;
       first = "\nSpecify start point for new boundary or <apply hatch>: ") {
    geom::Point3d p;
    rc = editor::getPoint(nullptr, first, p);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    geom::Polyline2d loop;
    loop.closed = true;
    loop.addVertex(p.to2d());
    for (;;) {
      initGet(0, "Close Undo");
      geom::Point3d next;
      geom::Point3d from(loop.vertices.back().pt);
      rc = editor::getPoint(&from, "\nSpecify next point or [Close/Undo]: ", next);
      if (rc == RTKWORD) {
        std::string kw;
        editor::getInput(kw);
        if (kw == "Undo" && loop.vertices.size() > 1) loop.vertices.pop_back();
        if (kw == "Close") break;
        continue;
      }
      if (rc == RTNONE) break;
      if (rc != RTNORM) return rc;
      loop.addVertex(next.to2d());
    }
    if (loop.vertices.size() >= 3) {
      // Given in the UCS; the boundary loops are world loops.
      for (geom::PolylineVertex2d& v : loop.vertices)
        v.pt = ucsToWorld(geom::Point3d(v.pt)).to2d();
      loops.push_back(loop);
      if (keep == "Yes") addBoundaryPolyline(loop);
    }
  }
}

}  // namespace

void hatchCommand() {
  db::Database* db = hatchSession().workingDatabase();
  if (!db) return;
  HatchProperties p = currentProperties();
  if (askProperties(p) != RTNORM) return;
  if (!makeLines(p)) return;
  editor::printMessage("\nSelect objects to define hatch boundary or <direct hatch>,");
  std::vector<db::ObjectId> ids;
  int rc = editor::selectObjects(nullptr, ids);
  if (rc == RTCAN) return;
  std::vector<geom::Polyline2d> loops;
  if (rc == RTNORM) {
    loops = loopsOf(*db, ids);
  } else if (directLoops(loops) != RTNORM) {
    return;
  }
  std::vector<int> depths = loopDepths(loops);
  std::vector<geom::Polyline2d> kept;
  std::vector<int> keptDepths;
  for (std::size_t i = 0; i < loops.size(); ++i)
    if (keptByStyle(p.style, depths[i])) {
      kept.push_back(loops[i]);
      keptDepths.push_back(depths[i]);
    }
  addHatch(p, kept, keptDepths, {});
}

void bhatchCommand() {
  db::Database* db = hatchSession().workingDatabase();
  if (!db) return;
  HatchProperties p = currentProperties();
  BoundaryOptionsState options;
  bool keepBoundary = false;
  std::vector<geom::TracedBoundary> picked;
  std::vector<geom::Point2d> seeds;
  std::vector<db::ObjectId> selected;
  for (;;) {
    initGet(0, "Properties Select Islands Advanced");
    geom::Point3d pt;
    int rc = editor::getPoint(
        nullptr,
        "\nSpecify an internal point or [Properties/Select/remove Islands/Advanced]: ", pt);
    if (rc == RTNONE) break;
    if (rc == RTKWORD) {
      std::string kw;
      editor::getInput(kw);
      if (kw == "Properties") rc = askProperties(p);
      if (kw == "Select") {
        std::vector<db::ObjectId> ids;
        rc = editor::selectObjects(nullptr, ids);
        if (rc == RTNORM) selected.insert(selected.end(), ids.begin(), ids.end());
        rc = rc == RTCAN ? RTCAN : RTNORM;
      }
      if (kw == "Islands")
        for (geom::TracedBoundary& b : picked)
          b.islands.clear();
      if (kw == "Advanced") {
        for (;;) {
          initGet(0, "Boundary Retain Island Style Ray eXit");
          std::string option;
          rc = editor::getKword(
              "\nEnter an option [Boundary set/Retain boundary/Island detection/Style/eXit] "
              "<eXit>: ",
              option);
          if (rc == RTNONE || (rc == RTNORM && option == "eXit")) {
            rc = RTNORM;
            break;
          }
          if (rc != RTNORM) break;
          if (option == "Retain") {
            initGet(0, "Yes No");
            std::string yes;
            rc = editor::getKword("\nRetain derived boundaries? [Yes/No] <N>: ", yes);
            if (rc == RTNORM) keepBoundary = yes == "Yes";
          } else if (option == "Style") {
            initGet(0, "Ignore Outer Normal");
            std::string style;
            rc = editor::getKword("\nEnter hatching style [Ignore/Outer/Normal] <Normal>: ", style);
            if (rc == RTNORM) p.style = style[0];
          } else {
            rc = askAdvancedOption(option, options);
          }
          if (rc == RTNONE) rc = RTNORM;
          if (rc != RTNORM) break;
        }
      }
      if (rc == RTCAN || rc == RTERROR) return;
      continue;
    }
    if (rc != RTNORM) return;
    geom::TracedBoundary traced;
    rc = pickBoundary(options, pt, traced);
    if (rc == RTERROR) return;
    if (rc != RTNORM) continue;
    picked.push_back(std::move(traced));
    seeds.push_back(ucsToWorld(pt).to2d());
  }
  if (picked.empty() && selected.empty()) return;
  if (!makeLines(p)) return;
  std::vector<geom::Polyline2d> loops;
  std::vector<int> depths;
  for (const geom::TracedBoundary& b : picked) {
    loops.push_back(b.outer);
    depths.push_back(0);
    for (const geom::BoundaryIsland& island : b.islands)
      if (keptByStyle(p.style, island.depth)) {
        loops.push_back(island.loop);
        depths.push_back(island.depth);
      }
    if (keepBoundary) addBoundaryPolyline(b.outer);
  }
  for (const geom::Polyline2d& l : loopsOf(*db, selected)) {
    loops.push_back(l);
    depths.push_back(0);
  }
  addHatch(p, loops, depths, seeds);
}

}  // namespace host::commands
