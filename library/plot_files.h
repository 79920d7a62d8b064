// The plot manager's files in the Info folder: the drawing list with each drawing's plot
// settings (PLOT_LST.TXT), the user-defined plotters (PLOT_INF.TXT) with their answer templates
// (".PLM"), and the script that plots the list (PLOT_MNG.SCR).
#pragma once

#include <string>
#include <vector>

namespace qv::util {

// One drawing's plot settings as the list stores them.
struct PlotSettings {
  std::string fit = "1";  // "1" fit to the paper, "0" use the scale
  std::string plotted = "1.0", drawing = "1.0";
  int rotation = 0;  // 0, 90, 180 or 270
  std::string originX = "0.0", originY = "0.0";
  char area = 'D';  // D display, E extents, L limits
};

struct PlotListEntry {
  std::string path;
  PlotSettings settings;
};

// "path,fit,plotted,drawing,rotation,x,y,area".
std::string plotListLine(const PlotListEntry& entry);
// A line split at ","; a path with commas of its own comes back whole when the row has all its
// fields. The rotation is read by its first character, missing fields as defaults.
PlotListEntry parsePlotListLine(const std::string& line);

// Whether a drawing's path can go into the list and the plot script: no control characters
// (a line break would put lines of its own into the script), no quotes, no commas.
bool isScriptablePath(const std::string& path);

struct Plotter {
  std::string description, templateName;
};
// "description templateName" lines; a line without both is skipped.
std::vector<Plotter> parsePlotterIndex(const std::string& text);
std::string plotterIndexText(const std::vector<Plotter>& plotters);

// Place-holders of an answer template.
inline constexpr const char* kEnterLine = "<Enter>";
// The longest line a template holds.
inline constexpr std::size_t kTemplateLineMax = 19;

// The two built-in plotters, in the plotter list's order.
inline constexpr const char* kBuiltInPlotters[] = {"*HP-GL/2 (7600 mono)", "*HP-GL (7475)"};

// The script's text for the drawings: plotter 0 and 1 the built-ins, any other the template.
// The built-ins save the drawing they leave first (the current one must have a name).
std::string plotScript(const std::vector<PlotListEntry>& drawings, int plotter,
                       const std::vector<std::string>& answerTemplate);

}  // namespace qv::util
