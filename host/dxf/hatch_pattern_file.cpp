/*
 * Parses pattern text into named lists of line families, and turns families into the lines a hatch
 * stores. The lookups by name read the support file afresh on each call, since nothing is cached
 * here. parsePatternFile() keeps the file's own units, with angles in degrees; patternLines() then
 * applies scale and rotation and converts to radians. userDefinedLines() builds its lines from its
 * arguments alone.
 */
#include "host/dxf/hatch_pattern_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "host/base/ascii_case.h"
#include "host/geom/angle.h"
#include "host/os/file_search.h"

namespace host::dxf {

namespace {

// Bounds on what one file may make, so that a damaged file cannot eat memory.
constexpr std::size_t kMaxFamilies = 256;
constexpr std::size_t kMaxDashes = 64;

std::string_view trimSpace(std::string_view s) {
  // isspace() is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast. The '\r' of a CRLF line end is trimmed here as well.
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
    s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
    s.remove_suffix(1);
  return s;
}

// "45, 0,0, 0,3.175" as numbers; nothing when a field is no finite number.
std::optional<std::vector<double>> numbers(std::string_view line) {
  std::vector<double> out;
  while (true) {
    std::size_t comma = line.find(',');
    std::string field(trimSpace(line.substr(0, comma)));
    // Files written by others put a leading "+" or ".5" without its zero.
    if (!field.empty() && field[0] == '+') field.erase(0, 1);
    // One empty field, such as a trailing comma leaves, rejects the whole line.
    if (field.empty()) return std::nullopt;
    std::istringstream in(field);
    // The classic locale keeps '.' as the decimal point whatever the program's global locale is.
    in.imbue(std::locale::classic());
    double v = 0;
    // Reaching the end of the field proves that all of it was a number: "3x" yields 3 but stops at
    // the x, so it is refused.
    if (!(in >> v) || !in.eof() || !std::isfinite(v)) return std::nullopt;
    out.push_back(v);
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return out;
}

// Rotates counterclockwise by radians: (0, 1) turned by a quarter circle becomes (-1, 0).
geom::Vector2d turned(double x, double y, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {x * c - y * s, x * s + y * c};
}

}  // namespace

std::vector<HatchPattern> parsePatternFile(std::string_view text) {
  std::vector<HatchPattern> out;
  std::size_t families = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (std::size_t semi = line.find(';'); semi != std::string_view::npos)
      line = line.substr(0, semi);
    line = trimSpace(line);
    if (line.empty()) continue;
    if (line[0] == '*') {
      std::size_t comma = line.find(',');
      // The name starts after the '*', so its length is one less than the comma's position: in
      // "*ANSI31, lines" the comma is at 7 and six characters are taken.
      std::string_view name =
          trimSpace(line.substr(1, comma == std::string_view::npos ? line.npos : comma - 1));
      if (name.empty()) continue;
      HatchPattern p;
      p.name = upperAscii(name);
      if (comma != std::string_view::npos) p.description = trimSpace(line.substr(comma + 1));
      out.push_back(std::move(p));
      continue;
    }
    // Families need a header before them. The limit counts over the whole file, not for each
    // pattern; once it is reached, later headers still make patterns, but without families.
    if (out.empty() || families >= kMaxFamilies) continue;
    std::optional<std::vector<double>> v = numbers(line);
    // Five numbers are required and the rest are dashes. A line with too many dashes is dropped
    // whole, not cut short.
    if (!v || v->size() < 5 || v->size() > 5 + kMaxDashes) continue;
    PatternFamily f{(*v)[0], (*v)[1], (*v)[2], (*v)[3], (*v)[4], {v->begin() + 5, v->end()}};
    if (f.spacing == 0) continue;
    out.back().families.push_back(std::move(f));
    ++families;
  }
  return out;
}

std::vector<HatchPattern> readPatternFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return parsePatternFile(text.str());
}

std::optional<HatchPattern> findHatchPattern(std::string_view name) {
  std::string wanted = upperAscii(name);
  // Stored names are already upper case, so a plain comparison suffices; among duplicates the
  // first in the file wins.
  for (HatchPattern& p : readPatternFile(os::findSupportFile("acad.pat")))
    if (p.name == wanted) return std::move(p);
  return std::nullopt;
}

std::vector<std::string> hatchPatternNames() {
  std::vector<std::string> names;
  for (const HatchPattern& p : readPatternFile(os::findSupportFile("acad.pat")))
    names.push_back(p.name);
  return names;
}

std::vector<db::HatchPatternLine> patternLines(const HatchPattern& pattern, double scale,
                                               double angle) {
  std::vector<db::HatchPatternLine> out;
  for (const PatternFamily& f : pattern.families) {
    double own = geom::toRadians(f.angle);
    db::HatchPatternLine line;
    line.angle = geom::normalizeAngle(own + angle);
    // The origin is given in the pattern's axes, so it turns by the hatch angle alone.
    geom::Vector2d base = turned(f.x * scale, f.y * scale, angle);
    line.base = {base.x, base.y};
    // Shift and spacing are measured along and across the line itself, so the family's own angle
    // counts too. At 45 degrees with shift 0, spacing 3.175, scale 1 and no hatch angle, the
    // offset is about (-2.245, 2.245).
    line.offset = turned(f.shift * scale, f.spacing * scale, own + angle);
    for (double d : f.dashes)
      line.dashes.push_back(d * scale);
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<db::HatchPatternLine> userDefinedLines(double angle, double spacing, bool crossed) {
  std::vector<db::HatchPatternLine> out;
  for (int k = 0; k < (crossed ? 2 : 1); ++k) {
    double a = geom::normalizeAngle(angle + k * geom::kPi / 2);
    db::HatchPatternLine line;
    line.angle = a;
    // The offset is perpendicular to the line: with angle 0, spacing 2 and crossing, the two
    // offsets are (0, 2) and (-2, 0).
    line.offset = turned(0, spacing, a);
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace host::dxf
