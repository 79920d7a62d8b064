/*
 * Converts plot list rows and plotter index rows to and from structs, and builds the script that
 * plots a list of drawings. Parsing falls back on the defaults of PlotSettings, so a short or
 * empty row still gives an entry. In the script one line is one answer to a prompt, so a line too
 * many or too few shifts the answers after it. plotScript does not check paths itself;
 * isScriptablePath has to be asked before.
 */
#include "library/plot_files.h"

#include <sstream>

namespace qv::util {

namespace {

constexpr std::size_t kSettingFields = 7;

// The row's fields: with all eight, the path is what comes before the last seven, commas and
// all; a shorter row is split at every comma.
std::vector<std::string> splitFields(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',')
      out.emplace_back();
    else
      out.back() += c;
  }
  if (out.size() > kSettingFields + 1) {
    // The row "a,b.dwg,1,1.0,1.0,0,0.0,0.0,D" splits into 9 fields, so the path takes 9 - 7 = 2 of
    // them: "a" and "b.dwg" are joined again and 8 fields remain.
    const std::size_t pathFields = out.size() - kSettingFields;
    for (std::size_t i = 1; i < pathFields; ++i)
      out[0] += "," + out[i];
    out.erase(out.begin() + 1, out.begin() + std::ptrdiff_t(pathFields));
  }
  return out;
}

std::string scaleLine(const PlotSettings& s) {
  return s.fit == "1" ? "f" : s.plotted + "=" + s.drawing;
}

std::string blanks(int count) {
  return std::string(count, '\n');
}

}  // namespace

std::string plotListLine(const PlotListEntry& e) {
  const PlotSettings& s = e.settings;
  return e.path + "," + s.fit + "," + s.plotted + "," + s.drawing + "," +
         std::to_string(s.rotation) + "," + s.originX + "," + s.originY + "," + s.area;
}

PlotListEntry parsePlotListLine(const std::string& line) {
  std::vector<std::string> f = splitFields(line);
  // Missing fields become empty ones, so f[1] to f[7] exist for a short row too, and an empty
  // field leaves the default in place.
  f.resize(8);
  PlotListEntry e;
  e.path = f[0];
  PlotSettings& s = e.settings;
  if (!f[1].empty()) s.fit = f[1];
  if (!f[2].empty()) s.plotted = f[2];
  if (!f[3].empty()) s.drawing = f[3];
  switch (f[4].empty() ? '0' : f[4][0]) {
    case '9':
      s.rotation = 90;
      break;
    case '1':
      s.rotation = 180;
      break;
    case '2':
      s.rotation = 270;
      break;
    default:
      s.rotation = 0;
  }
  if (!f[5].empty()) s.originX = f[5];
  if (!f[6].empty()) s.originY = f[6];
  if (!f[7].empty()) s.area = f[7][0];
  return e;
}

std::vector<Plotter> parsePlotterIndex(const std::string& text) {
  std::vector<Plotter> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Plotter p;
    if (fields >> p.description >> p.templateName) out.push_back(p);
  }
  return out;
}

std::string plotterIndexText(const std::vector<Plotter>& plotters) {
  std::string out;
  for (const Plotter& p : plotters)
    out += p.description + " " + p.templateName + "\n";
  return out;
}

bool isScriptablePath(const std::string& path) {
  if (path.empty()) return false;
  // The cast keeps bytes from 0x80 up, as in Korean names, from being negative where char is
  // signed and so refused as control characters.
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '"' || c == ',') return false;
  return true;
}

std::string plotScript(const std::vector<PlotListEntry>& drawings, int plotter,
                       const std::vector<std::string>& answerTemplate) {
  std::string out;
  for (const PlotListEntry& d : drawings) {
    const PlotSettings& s = d.settings;
    const std::string quoted = "\"" + d.path + "\"";
    const std::string origin = s.originX + "," + s.originY;
    if (plotter == 0 || plotter == 1) {
      // An empty line is an Enter that takes a prompt's default. Plotter 0 needs four before the M
      // and one after the origin, plotter 1 three and two.
      const bool hpgl2 = plotter == 0;
      out += "qsave\nopen\n" + quoted + "\nplot\n" + std::string(1, s.area) + "\ny\n";
      out += blanks(hpgl2 ? 4 : 3) + "M\n" + origin + "\n" + blanks(hpgl2 ? 1 : 2);
      out += std::to_string(s.rotation) + "\n" + blanks(hpgl2 ? 1 : 2) + scaleLine(s) + "\n";
      continue;
    }
    for (const std::string& line : answerTemplate) {
      // A placeholder counts only as the whole line and in this exact case. For <Enter> nothing is
      // added, so the line break below is the entire answer.
      if (line == "<file_name>")
        out += quoted;
      else if (line == "<plot_what>")
        out += s.area;
      else if (line == "<origin>")
        out += origin;
      else if (line == "<rotate>")
        out += std::to_string(s.rotation);
      else if (line == "<fit_flag>")
        out += scaleLine(s);
      else if (line != kEnterLine)
        out += line;
      out += "\n";
    }
  }
  return out;
}

}  // namespace qv::util
