#include "host/commands/command_help.h"

#include <algorithm>
#include <utility>

#include "host/base/ascii_case.h"
#include "host/db/symbol_table.h"

namespace host::commands {

namespace {

constexpr std::pair<std::string_view, std::string_view> kLines[] = {
    {"-BLOCK", "Makes a block of selected objects, asked at the command line"},
    {"-BOUNDARY", "Makes a polyline or region around the area at a picked point"},
    {"-DIMSTYLE", "Saves, restores and lists dimension styles at the command line"},
    {"-INSERT", "Inserts a block or drawing, asked at the command line"},
    {"-LAYER", "Makes, sets, switches on and off, freezes and locks layers"},
    {"-LINETYPE", "Loads, makes and sets line types"},
    {"-OSNAP", "Sets the running object snaps"},
    {"-PAN", "Moves the view by a displacement, asked at the command line"},
    {"-PLOT", "Plots the drawing to a file, asked at the command line"},
    {"-PURGE", "Removes unused blocks, layers, styles and line types"},
    {"-STYLE", "Makes or changes a text style"},
    {"-TEXT", "Writes one line of text"},
    {"-WBLOCK", "Writes objects or a block to a drawing file"},
    {"-XREF", "Attaches, detaches and reloads external references"},
    {"ARC", "Draws an arc"},
    {"AREA", "Measures the area and perimeter of points or objects"},
    {"ARRAY", "Copies objects in rows and columns or around a centre"},
    {"BHATCH", "Hatches the area around a picked point"},
    {"BLOCK", "Makes a block of selected objects"},
    {"BOUNDARY", "Makes a polyline or region around the area at a picked point"},
    {"BPOLY", "Makes a polyline around the area at a picked point"},
    {"BREAK", "Breaks an object between two points"},
    {"CHAMFER", "Bevels the corner of two lines"},
    {"CHANGE", "Changes the points and properties of objects"},
    {"CIRCLE", "Draws a circle"},
    {"COLOR", "Sets the colour of new objects"},
    {"COPY", "Copies objects"},
    {"DIMALIGNED", "Draws a dimension aligned with two points"},
    {"DIMANGULAR", "Draws an angle dimension"},
    {"DIMBASELINE", "Draws dimensions from the base line of the last one"},
    {"DIMCONTINUE", "Draws dimensions that continue the last one"},
    {"DIMDIAMETER", "Draws the diameter dimension of a circle or arc"},
    {"DIMLINEAR", "Draws a horizontal or vertical dimension"},
    {"DIMORDINATE", "Draws an ordinate dimension"},
    {"DIMRADIUS", "Draws the radius dimension of a circle or arc"},
    {"DIMROTATED", "Draws a dimension at an angle"},
    {"DIMSTYLE", "Saves, restores and lists dimension styles"},
    {"DIMTEDIT", "Moves and rotates a dimension's text"},
    {"DIST", "Measures the distance and angle between two points"},
    {"DONUT", "Draws filled rings"},
    {"DRAWINGS", "Lists the open drawings and makes one current"},
    {"DTEXT", "Writes lines of text, one after the other"},
    {"ELLIPSE", "Draws an ellipse or elliptical arc"},
    {"END", "Saves the drawing and ends the session"},
    {"ERASE", "Erases objects"},
    {"EXPLODE", "Breaks blocks, polylines and dimensions into their parts"},
    {"EXTEND", "Extends objects to meet edges"},
    {"FILLET", "Rounds the corner of two objects"},
    {"HATCH", "Hatches selected objects"},
    {"HELP", "Lists the commands, or says what one does"},
    {"ID", "Shows the coordinates of a point"},
    {"INSERT", "Inserts a block or drawing"},
    {"LAYER", "Makes, sets and changes layers"},
    {"LIMITS", "Sets the drawing limits"},
    {"LINE", "Draws straight line segments"},
    {"LINETYPE", "Loads and sets line types"},
    {"LIST", "Lists what the database holds of objects"},
    {"MENU", "Loads a menu file"},
    {"MINSERT", "Inserts a block in rows and columns"},
    {"MIRROR", "Mirrors objects about a line"},
    {"MOVE", "Moves objects"},
    {"MSPACE", "Works in model space through a viewport"},
    {"NEW", "Starts a new drawing"},
    {"OFFSET", "Draws a copy of an object at a distance"},
    {"OOPS", "Brings back the objects the last ERASE erased"},
    {"OPEN", "Opens a drawing"},
    {"ORTHO", "Keeps picked points horizontal or vertical"},
    {"OSNAP", "Sets the running object snaps"},
    {"PAN", "Moves the view by a displacement"},
    {"PEDIT", "Edits polylines"},
    {"PLINE", "Draws a polyline of lines and arcs with widths"},
    {"PLOT", "Plots the drawing to a file"},
    {"POINT", "Draws a point"},
    {"POLYGON", "Draws a regular polygon"},
    {"PSPACE", "Works in paper space"},
    {"PURGE", "Removes unused blocks, layers, styles and line types"},
    {"QSAVE", "Saves the drawing"},
    {"QUIT", "Ends the session, offering to save the changes"},
    {"REDO", "Makes again what the last U or UNDO took back"},
    {"REDRAW", "Draws the view again"},
    {"REGEN", "Regenerates the drawing"},
    {"REINIT", "Reads the command aliases again"},
    {"ROTATE", "Rotates objects about a point"},
    {"SAVE", "Saves the drawing"},
    {"SAVEAS", "Saves the drawing under a new name"},
    {"SCALE", "Scales objects about a point"},
    {"SCRIPT", "Runs a script file"},
    {"SNAP", "Sets the snap spacing"},
    {"SOLID", "Draws filled triangles and quadrilaterals"},
    {"STRETCH", "Stretches objects crossed by a window"},
    {"STYLE", "Makes or changes a text style"},
    {"TEXT", "Writes one line of text"},
    {"TRIM", "Trims objects at cutting edges"},
    {"U", "Takes back the last command"},
    {"UCS", "Sets the user coordinate system"},
    {"UNDO", "Takes back commands, with groups and marks"},
    {"WBLOCK", "Writes objects or a block to a drawing file"},
    {"XREF", "Attaches, detaches and reloads external references"},
    {"ZOOM", "Enlarges or reduces the view"},
};

}  // namespace

std::string_view hostCommandLine(std::string_view globalName) {
  const std::string name = upperAscii(globalName);
  auto it = std::find_if(std::begin(kLines), std::end(kLines),
                         [&](const auto& line) { return line.first == name; });
  return it == std::end(kLines) ? std::string_view() : it->second;
}

}  // namespace host::commands
