// PLOT's older conversation: what to plot, a summary of the settings, "Do you want to change
// anything?", then the questions of the current plotter (PLOTID), the scale and the effective
// plotting area. Each PLOT starts from the plotter's defaults. The plot is the paper drawn as
// SVG at 96 dots per inch (PDF for a ".pdf" file name), written beside the drawing under its
// name unless a file was asked for. The drawing area lies on the paper from the plot origin,
// fitted to what is left of the paper or at the given scale, turned clockwise by the rotation.
#include "host/commands/legacy_plot_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <span>

#include "host/base/ascii_case.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/commands/view_state.h"
#include "host/db/symbol_table.h"
#include "host/editor/answer_channel.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/os/paths.h"
#include "host/render/plot_output.h"
#include "host/render/render.h"

namespace host::commands {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kDotsPerMm = 96 / kMmPerInch;

struct PaperSize {
  const char* name;
  double width, height;  // millimetres
};

// A plotter: its description (PLOTID), its sizes (MAX last) and its own questions.
struct Plotter {
  const char* description;
  bool penPlotter;  // pen width and area fill questions; else the raster mode question
  std::span<const PaperSize> sizes;
};

constexpr PaperSize kRasterSizes[] = {
    {"A4", 297, 210}, {"A3", 420, 297},  {"A2", 594, 420},
    {"A1", 841, 594}, {"A0", 1189, 841}, {"MAX", 1189, 841},
};
constexpr PaperSize kPenSizes[] = {
    {"A", 279.4, 215.9}, {"B", 431.8, 279.4},     {"A4", 297, 210},
    {"A3", 420, 297},    {"MAX", 422.66, 258.32},
};
constexpr Plotter kPlotters[] = {
    {"*HP-GL/2 (7600 mono)", false, kRasterSizes},
    {"*HP-GL (7475)", true, kPenSizes},
};

struct PlotSetup {
  const Plotter* plotter = &kPlotters[0];
  char area = 'D';  // Display, Extents, Limits, Window
  geom::Extents2d window;
  bool toFile = false;
  bool inches = true;
  geom::Point2d origin;  // millimetres from the paper's lower left corner
  const PaperSize* size = nullptr;
  double width = 0, height = 0;     // the paper in millimetres
  double penWidth = 0.25;           // millimetres
  int rotation = 0;                 // clockwise degrees
  double plotted = 0, drawing = 0;  // the scale; 0: fit
};

using settings::session;

std::string fixed(double value, int decimals = 2) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

const Plotter& currentPlotter() {
  std::string id = session().sysvars().getString(nullptr, "PLOTID");
  for (const Plotter& p : kPlotters)
    if (sameIgnoringAsciiCase(id, p.description)) return p;
  return kPlotters[0];
}

void usePlotter(PlotSetup& setup, const Plotter& plotter) {
  setup.plotter = &plotter;
  setup.size = &plotter.sizes.back();
  setup.width = setup.size->width;
  setup.height = setup.size->height;
}

// Lengths on the paper shown and typed in the size units.
double shown(const PlotSetup& setup, double mm) {
  return setup.inches ? mm / kMmPerInch : mm;
}
double typed(const PlotSetup& setup, double value) {
  return setup.inches ? value * kMmPerInch : value;
}
const char* unitName(const PlotSetup& setup) {
  return setup.inches ? "Inches" : "Millimeters";
}

// The paper as the drawing sees it: turned back by a quarter turn of the plot.
double paperWidth(const PlotSetup& setup) {
  return setup.rotation % 180 ? setup.height : setup.width;
}
double paperHeight(const PlotSetup& setup) {
  return setup.rotation % 180 ? setup.width : setup.height;
}
bool originFits(const PlotSetup& setup) {
  return setup.origin.x < paperWidth(setup) && setup.origin.y < paperHeight(setup);
}

// A Yes/No question, Enter giving `fallback`.
int askYesNo(const std::string& prompt, bool fallback, bool& yes) {
  editor::initGet(0, "Yes No");
  std::string answer;
  int rc = editor::getKword(prompt, answer);
  if (rc == RTNONE) return yes = fallback, RTNORM;
  yes = answer == "Yes";
  return rc;
}

// "x,y" of two numbers.
bool parsePair(const std::string& text, double& x, double& y) {
  std::size_t comma = text.find(',');
  return comma != std::string::npos && editor::distof(text.substr(0, comma), 2, x) &&
         editor::distof(text.substr(comma + 1), 2, y);
}

int askWhatToPlot(PlotSetup& setup) {
  for (;;) {
    editor::initGet(0, "Display Extents Limits View Window");
    std::string answer;
    int rc = editor::getKword("\nWhat to plot -- Display, Extents, Limits, View, or Window <D>: ",
                              answer);
    if (rc == RTNONE)
      answer = "Display";
    else if (rc != RTNORM)
      return rc;
    if (answer == "View") {
      if (!retryAfterRefusal("\nPlotting a named view is not supported.")) return RTERROR;
      continue;
    }
    setup.area = answer.front();
    if (setup.area != 'W') return RTNORM;
    geom::Point3d a, b;
    if ((rc = editor::getPoint(nullptr, "\nFirst corner: ", a)) != RTNORM) return rc;
    if ((rc = editor::getCorner(a, "\nOther corner: ", b)) != RTNORM) return rc;
    setup.window = geom::Extents2d(a.to2d(), b.to2d());
    return RTNORM;
  }
}

void printSummary(const PlotSetup& setup) {
  session().print("\nPlot device is " + std::string(setup.plotter->description));
  session().print(setup.toFile ? "\nPlot will be written to a selected file"
                               : "\nPlot will NOT be written to a selected file");
  session().print(std::string("\nSizes are in ") + unitName(setup));
  session().print("\nPlot origin is at (" + fixed(shown(setup, setup.origin.x)) + "," +
                  fixed(shown(setup, setup.origin.y)) + ")");
  session().print("\nPlotting area is " + fixed(shown(setup, setup.width)) + " wide by " +
                  fixed(shown(setup, setup.height)) + " high (" + setup.size->name + " size)");
  session().print(setup.rotation == 0 ? "\nPlot is NOT rotated"
                                      : "\nPlot is rotated " + std::to_string(setup.rotation) +
                                            " degrees clockwise");
  session().print("\nHidden lines will NOT be removed");
  session().print("\nPlot will be scaled to fit available area");
}

int askChangeAnything(bool& change) {
  for (;;) {
    editor::initGet(0, "No Yes File Save");
    std::string answer;
    int rc = editor::getKword("\nDo you want to change anything? (No/Yes/File/Save) <N>: ", answer);
    if (rc == RTNONE)
      answer = "No";
    else if (rc != RTNORM)
      return rc;
    if (answer == "No" || answer == "Yes") return change = answer == "Yes", RTNORM;
    if (!retryAfterRefusal("\nPlot configuration files are not supported.")) return RTERROR;
  }
}

int askPlotter(PlotSetup& setup) {
  bool yes = false;
  int rc = askYesNo("\nDo you want to change plotters? <N> ", false, yes);
  if (rc != RTNORM || !yes) return rc;
  const int count = int(std::size(kPlotters));
  for (int i = 0; i < count; ++i)
    session().print("\n  " + std::to_string(i + 1) + ".  " + kPlotters[i].description);
  int current = int(setup.plotter - kPlotters) + 1;
  for (;;) {
    int chosen = 0;
    rc = editor::getInt(
        "\nEnter selection, 1 to " + std::to_string(count) + " <" + std::to_string(current) + ">: ",
        chosen);
    if (rc == RTNONE)
      chosen = current;
    else if (rc != RTNORM)
      return rc;
    if (chosen >= 1 && chosen <= count) {
      usePlotter(setup, kPlotters[chosen - 1]);
      session().sysvars().set(nullptr, "PLOTID",
                              db::TypedValue(editor::RTSTR, setup.plotter->description));
      return RTNORM;
    }
    if (!retryAfterRefusal("\nRequires a number from 1 to " + std::to_string(count) + "."))
      return RTERROR;
  }
}

int askOrigin(PlotSetup& setup) {
  for (;;) {
    std::string answer;
    int rc = editor::getString(false,
                               std::string("\nPlot origin in ") + unitName(setup) + " <" +
                                   fixed(shown(setup, setup.origin.x)) + "," +
                                   fixed(shown(setup, setup.origin.y)) + ">: ",
                               answer);
    if (rc != RTNORM || answer.empty()) return rc == RTNONE ? RTNORM : rc;
    double x = 0, y = 0;
    if (parsePair(answer, x, y) && x >= 0 && y >= 0) {
      setup.origin = {typed(setup, x), typed(setup, y)};
      return RTNORM;
    }
    if (!retryAfterRefusal("\nRequires two numbers of zero or more: x,y.")) return RTERROR;
  }
}

int askSize(PlotSetup& setup) {
  session().print("\nStandard values for plotting size\nSize     Width     Height");
  for (const PaperSize& s : setup.plotter->sizes) {
    char line[80];
    std::snprintf(line, sizeof line, "\n%-8s %-9s %s", s.name, fixed(shown(setup, s.width)).c_str(),
                  fixed(shown(setup, s.height)).c_str());
    session().print(line);
  }
  for (;;) {
    std::string answer;
    int rc = editor::getString(false,
                               std::string("\nEnter the Size or Width,Height (in ") +
                                   unitName(setup) + ") <" + setup.size->name + ">: ",
                               answer);
    if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
    if (answer.empty()) answer = setup.size->name;
    bool known = false;
    for (const PaperSize& s : setup.plotter->sizes)
      if (sameIgnoringAsciiCase(answer, s.name)) {
        setup.size = &s;
        setup.width = s.width;
        setup.height = s.height;
        known = true;
      }
    double w = 0, h = 0;
    if (!known && parsePair(answer, w, h) && w > 0 && h > 0) {
      static constexpr PaperSize kUser{"USER", 0, 0};
      setup.size = &kUser;
      setup.width = typed(setup, w);
      setup.height = typed(setup, h);
      known = true;
    }
    if (!known) {
      if (!retryAfterRefusal("\nRequires a size name or Width,Height.")) return RTERROR;
      continue;
    }
    if (originFits(setup)) return RTNORM;
    if (!retryAfterRefusal("\nThe plot origin lies outside this size.")) return RTERROR;
  }
}

int askPenWidth(PlotSetup& setup) {
  editor::initGet(editor::kNoZero | editor::kNoNegative);
  double width = 0;
  int rc = editor::getReal(
      "\nPen width <" + fixed(shown(setup, setup.penWidth), setup.inches ? 3 : 2) + ">: ", width);
  if (rc == RTNORM) setup.penWidth = typed(setup, width);
  return rc == RTNONE ? RTNORM : rc;
}

int askRotation(PlotSetup& setup) {
  for (;;) {
    std::string answer;
    int rc = editor::getString(
        false,
        "\nRotate plot clockwise 0/90/180/270 degrees <" + std::to_string(setup.rotation) + ">: ",
        answer);
    if (rc != RTNORM || answer.empty()) return rc == RTNONE ? RTNORM : rc;
    int before = setup.rotation;
    for (int degrees : {0, 90, 180, 270})
      if (answer == std::to_string(degrees)) setup.rotation = degrees;
    if (answer != std::to_string(setup.rotation)) {
      if (!retryAfterRefusal("\nRequires 0, 90, 180 or 270.")) return RTERROR;
      continue;
    }
    if (originFits(setup)) return RTNORM;
    setup.rotation = before;
    if (!retryAfterRefusal("\nThe plot origin lies outside the turned paper.")) return RTERROR;
  }
}

// The plotter's questions after "Yes" to changing anything, in the order it asks them.
int askPlotterQuestions(PlotSetup& setup) {
  int rc = askPlotter(setup);
  bool yes = false;
  if (rc == RTNORM)
    rc = askYesNo("\nDo you want to change any of the pen parameters? <N> ", false, yes);
  if (rc == RTNORM && yes)
    session().print("\nPens follow the drawing's colours; there is nothing to change.");
  if (rc == RTNORM) rc = askYesNo("\nWrite the plot to a file? <N> ", false, setup.toFile);
  if (rc == RTNORM && !setup.plotter->penPlotter)
    rc = askYesNo("\nPlot in raster (bitmap) mode? <N> ", false, yes);
  std::string units;
  if (rc == RTNORM) {
    editor::initGet(0, "Inches Millimeters");
    rc = editor::getKword(
        std::string("\nSize units (Inches or Millimeters) <") + (setup.inches ? "I" : "M") + ">: ",
        units);
    if (rc == RTNORM) setup.inches = units == "Inches";
    if (rc == RTNONE) rc = RTNORM;
  }
  if (rc == RTNORM) rc = askOrigin(setup);
  if (rc == RTNORM) rc = askSize(setup);
  if (rc == RTNORM && setup.plotter->penPlotter) rc = askPenWidth(setup);
  if (rc == RTNORM) rc = askRotation(setup);
  if (rc == RTNORM) rc = askYesNo("\nRemove hidden lines? <N> ", false, yes);
  if (rc == RTNORM && setup.plotter->penPlotter)
    rc = askYesNo("\nAdjust area fill boundaries for pen width? <N> ", false, yes);
  return rc;
}

// "plotted=drawing" (or "plotted:drawing"), F for fit, ? to explain.
int askScale(PlotSetup& setup) {
  for (;;) {
    std::string answer;
    session().print("\nSpecify scale by entering:");
    int rc = editor::getString(
        false,
        std::string("\nPlotted ") + unitName(setup) + "=Drawing Units or Fit or ? <F>: ", answer);
    if (rc != RTNORM && rc != RTNONE) return rc;
    if (answer.empty() || sameIgnoringAsciiCase(answer, "F") ||
        sameIgnoringAsciiCase(answer, "Fit")) {
      setup.plotted = setup.drawing = 0;
      return RTNORM;
    }
    if (answer == "?") {
      session().print(std::string("\nEnter how many ") + unitName(setup) +
                      " on the paper show how many drawing units, as 1=100, or F to fit the "
                      "plotted area to the paper.");
      continue;
    }
    std::size_t at = answer.find_first_of("=:");
    double plotted = 0, drawing = 0;
    if (at != std::string::npos && editor::distof(answer.substr(0, at), 2, plotted) &&
        editor::distof(answer.substr(at + 1), 2, drawing) && plotted > 0 && drawing > 0) {
      setup.plotted = plotted;
      setup.drawing = drawing;
      return RTNORM;
    }
    if (!retryAfterRefusal("\nRequires a scale (plotted=drawing), F or ?.")) return RTERROR;
  }
}

// The drawing area to plot: the view, the extents (the limits when nothing is drawn), the
// limits or the window.
geom::Extents2d plotArea(const editor::Document& doc, const PlotSetup& setup) {
  const editor::SysVars& vars = session().sysvars();
  geom::Extents2d limits(vars.getPoint(&doc, "LIMMIN").to2d(),
                         vars.getPoint(&doc, "LIMMAX").to2d());
  switch (setup.area) {
    case 'D': {
      double height = vars.getReal(&doc, "VIEWSIZE");
      double width = height * settings::kViewAspect;
      geom::Point2d c = vars.getPoint(&doc, "VIEWCTR").to2d();
      return {{c.x - width / 2, c.y - height / 2}, {c.x + width / 2, c.y + height / 2}};
    }
    case 'E':
      if (auto ext = settings::drawingExtents()) return {ext->min().to2d(), ext->max().to2d()};
      return limits;
    case 'W':
      return setup.window;
    default:
      return limits;
  }
}

// Where the plot lies on the paper as the drawing sees it (the paper turned back by the
// rotation): drawing units a millimetre, and the drawing area of the whole paper.
struct PaperPlacement {
  double paperWidth, paperHeight;  // millimetres
  double unitsPerMm;
  geom::Extents2d view;
  double plottedWidth, plottedHeight;  // millimetres, within the paper
};

PaperPlacement place(const PlotSetup& setup, const geom::Extents2d& area) {
  PaperPlacement p;
  p.paperWidth = paperWidth(setup);
  p.paperHeight = paperHeight(setup);
  double roomW = p.paperWidth - setup.origin.x, roomH = p.paperHeight - setup.origin.y;
  if (setup.plotted > 0)
    p.unitsPerMm = setup.drawing / setup.plotted / (setup.inches ? kMmPerInch : 1);
  else
    p.unitsPerMm = std::max(area.width() / roomW, area.height() / roomH);
  if (!(p.unitsPerMm > 0)) p.unitsPerMm = 1;
  geom::Point2d corner = area.min();
  corner = {corner.x - setup.origin.x * p.unitsPerMm, corner.y - setup.origin.y * p.unitsPerMm};
  p.view = geom::Extents2d(
      corner, {corner.x + p.paperWidth * p.unitsPerMm, corner.y + p.paperHeight * p.unitsPerMm});
  p.plottedWidth = std::min(area.width() / p.unitsPerMm, roomW);
  p.plottedHeight = std::min(area.height() / p.unitsPerMm, roomH);
  return p;
}

// The picture turned clockwise on the page: the content in a rotating group, the page's
// width and height swapped for a quarter turn.
std::string turnedClockwise(const std::string& svg, int degrees) {
  if (degrees == 0) return svg;
  std::size_t at = svg.find("width=\"");
  if (at == std::string::npos) return svg;
  int w = std::atoi(svg.c_str() + at + 7);
  std::size_t hat = svg.find("height=\"", at);
  if (hat == std::string::npos) return svg;
  int h = std::atoi(svg.c_str() + hat + 8);
  auto size = [](int a, int b) {
    std::string x = std::to_string(a), y = std::to_string(b);
    return "width=\"" + x + "\" height=\"" + y + "\" viewBox=\"0 0 " + x + " " + y + "\"";
  };
  std::string page = size(w, h);
  std::size_t header = svg.find(page);
  std::size_t open = svg.find('>', header);
  std::size_t close = svg.rfind("</svg>");
  if (header == std::string::npos || open == std::string::npos || close == std::string::npos ||
      close < open)
    return svg;
  std::string turn = degrees == 90    ? "translate(" + std::to_string(h) + " 0) rotate(90)"
                     : degrees == 180 ? "translate(" + std::to_string(w) + " " + std::to_string(h) +
                                            ") rotate(180)"
                                      : "translate(0 " + std::to_string(w) + ") rotate(270)";
  std::string out = svg.substr(0, header);
  out += degrees == 180 ? page : size(h, w);
  out += svg.substr(header + page.size(), open + 1 - header - page.size());
  out += "\n<g transform=\"" + turn + "\">";
  out += svg.substr(open + 1, close - open - 1);
  out += "</g>\n";
  out += svg.substr(close);
  return out;
}

bool writePlot(editor::Document& doc, const PlotSetup& setup, const PaperPlacement& placement,
               std::filesystem::path path) {
  if (path.extension().empty()) path += ".svg";
  // Backslashes are separators, unless only the name as written has its folder: then they are
  // characters of the name (a drawing "a\b.dxf" plots to "a\b.svg" beside it).
  std::filesystem::path resolved = os::resolveCaseInsensitive(path);
  std::error_code ec;
  if (std::filesystem::is_directory(resolved.parent_path(), ec) ||
      !std::filesystem::is_directory(path.parent_path(), ec))
    path = resolved;
  render::RenderOptions options;
  options.pixelWidth = int(std::lround(placement.paperWidth * kDotsPerMm));
  options.marginFraction = 0;
  options.view = placement.view;
  std::string svg =
      turnedClockwise(render::renderModelSpaceSvg(doc.database(), options), setup.rotation);
  std::string error;
  if (render::writePlotFile(svg, path, error) != ErrorStatus::eOk) {
    session().print("\nUnable to plot to " + path.string() + (error.empty() ? "." : ": " + error));
    return false;
  }
  session().print("\nPlot written to " + path.string());
  return true;
}

}  // namespace

void legacyPlotCommand() {
  editor::Document* doc = session().currentDocument();
  if (!doc) return;
  PlotSetup setup;
  usePlotter(setup, currentPlotter());
  if (askWhatToPlot(setup) != RTNORM) return;
  printSummary(setup);
  bool change = false;
  if (askChangeAnything(change) != RTNORM) return;
  if (change && askPlotterQuestions(setup) != RTNORM) return;
  if (askScale(setup) != RTNORM) return;

  PaperPlacement placement = place(setup, plotArea(*doc, setup));
  session().print("\nEffective plotting area:  " + fixed(shown(setup, placement.plottedWidth)) +
                  " wide by " + fixed(shown(setup, placement.plottedHeight)) + " high");

  std::string fallback =
      doc->folder() + std::filesystem::path(doc->name()).stem().string() + ".svg";
  std::filesystem::path path = fallback;
  if (setup.toFile && askFileName({"\nEnter file name for plot <" + fallback + ">: ", fallback,
                                   "Create Plot File", "SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf", true},
                                  path) != RTNORM)
    return;
  if (writePlot(*doc, setup, placement, path)) session().print("\nPlot complete.");
}

void plotEntryCommand() {
  bool person = !editor::currentChannel().isScripted();
  if (person && session().sysvars().getShort(nullptr, "CMDDIA", 1) == 1)
    plotCommand();
  else
    legacyPlotCommand();
}

}  // namespace host::commands
