// -PLOT to a file (PLOT too, for a person with CMDDIA 1): model space drawn as SVG, or as
// PDF on the PDF device or for a ".pdf" name. Without the detailed configuration only the
// layout, device and file are asked; with it the page as well: paper, units, orientation,
// upside down, area, scale, offset, plot styles and lineweights. The page decides the picture:
// the paper's width at 96 dots per inch, and the drawing area it shows (the plot area fitted,
// or the area from its lower left corner less the offset at the plot scale). Plot styles,
// lineweights and upside down are asked and taken but change nothing in the file.
#include <algorithm>
#include <cmath>
#include <optional>

#include "host/base/ascii_case.h"
#include "host/commands/draw_prompts.h"
#include "host/commands/file_commands.h"
#include "host/commands/file_prompts.h"
#include "host/commands/settings_helpers.h"
#include "host/db/symbol_table.h"
#include "host/editor/prompts.h"
#include "host/editor/session.h"
#include "host/editor/sysvars.h"
#include "host/os/paths.h"
#include "host/render/plot_output.h"
#include "host/render/render.h"

namespace host::commands {

namespace {

struct Paper {
  const char* name;  // as listed
  const char* shortName;
  double width, height;  // millimetres, the long side first
};

constexpr Paper kPapers[] = {
    {"ISO A4 (297.00 x 210.00 MM)", "A4", 297, 210},
    {"ISO A3 (420.00 x 297.00 MM)", "A3", 420, 297},
    {"ISO A2 (594.00 x 420.00 MM)", "A2", 594, 420},
    {"ISO A1 (841.00 x 594.00 MM)", "A1", 841, 594},
    {"ISO A0 (1189.00 x 841.00 MM)", "A0", 1189, 841},
    {"ANSI A (11.00 x 8.50 Inches)", "ANSI A", 279.4, 215.9},
    {"ANSI B (17.00 x 11.00 Inches)", "ANSI B", 431.8, 279.4},
};

struct PlotPage {
  bool pdf = false;
  const Paper* paper = &kPapers[0];
  bool inches = false;
  bool portrait = false;
  geom::Extents2d area;                 // the drawing area to plot
  double unitsPerPaper = 0;             // drawing units per paper unit; 0: fit
  std::optional<geom::Point2d> offset;  // paper units; none: centred
};

using settings::session;

// A Yes/No question: RTNORM with `yes` set, Enter taking `fallback`.
int askYesNo(const std::string& prompt, bool fallback, bool& yes) {
  editor::initGet(0, "Yes No");
  std::string answer;
  int rc = editor::getKword(prompt, answer);
  if (rc == RTNONE) {
    yes = fallback;
    return RTNORM;
  }
  yes = answer == "Yes";
  return rc;
}

// A keyword of `keywords` (Enter: `fallback`).
int askKeyword(const std::string& prompt, const char* keywords, const std::string& fallback,
               std::string& answer) {
  editor::initGet(0, keywords);
  int rc = editor::getKword(prompt, answer);
  if (rc == RTNONE) answer = fallback;
  return rc == RTNONE ? RTNORM : rc;
}

// A name from a list, "?" listing it; a name not in it is refused.
template <class Match, class List>
int askListed(const std::string& prompt, const std::string& fallback, Match match, List list,
              const std::string& refusal) {
  for (;;) {
    std::string answer;
    int rc = editor::getString(true, prompt, answer);
    if (rc != RTNORM) return rc;
    if (answer.empty()) answer = fallback;
    if (answer == "?") {
      list();
      continue;
    }
    if (match(answer)) return RTNORM;
    if (!retryAfterRefusal(refusal)) return RTERROR;
  }
}

int askLayout() {
  return askListed(
      "\nEnter a layout name or [?] <Model>: ", "Model",
      [](const std::string& name) { return sameIgnoringAsciiCase(name, "Model"); },
      [] { session().print("\nModel"); }, "\nOnly the Model layout can be plotted.");
}

int askDevice(PlotPage& page) {
  return askListed(
      "\nEnter an output device name or [?] <SVG>: ", "SVG",
      [&](const std::string& name) {
        page.pdf = sameIgnoringAsciiCase(name, "PDF");
        return page.pdf || sameIgnoringAsciiCase(name, "SVG");
      },
      [] { session().print("\nSVG\nPDF"); }, "\nNo such output device.");
}

int askPaper(PlotPage& page) {
  return askListed(
      std::string("\nEnter paper size or [?] <") + page.paper->name + ">: ", page.paper->name,
      [&](const std::string& name) {
        for (const Paper& p : kPapers)
          if (sameIgnoringAsciiCase(name, p.name) || sameIgnoringAsciiCase(name, p.shortName) ||
              sameIgnoringAsciiCase(name, std::string("ISO ") + p.shortName)) {
            page.paper = &p;
            return true;
          }
        return false;
      },
      [] {
        for (const Paper& p : kPapers)
          session().print(std::string("\n") + p.name);
      },
      "\nNo such paper size.");
}

// The drawing area of Display (the view), Extents, Limits or Window (two corners).
int askArea(editor::Document& doc, PlotPage& page) {
  std::string area;
  int rc = askKeyword("\nEnter plot area [Display/Extents/Limits/Window] <Display>: ",
                      "Display Extents Limits Window", "Display", area);
  if (rc != RTNORM) return rc;
  editor::SysVars& vars = session().sysvars();
  auto point = [&](const char* name) { return vars.getPoint(&doc, name).to2d(); };
  if (area == "Window") {
    geom::Point3d a, b;
    if ((rc = editor::getPoint(nullptr, "\nEnter lower left corner of window: ", a)) != RTNORM)
      return rc;
    if ((rc = editor::getCorner(a, "\nEnter upper right corner of window: ", b)) != RTNORM)
      return rc;
    page.area = geom::Extents2d(a.to2d(), b.to2d());
  } else if (area == "Limits") {
    page.area = geom::Extents2d(point("LIMMIN"), point("LIMMAX"));
  } else if (area == "Display") {
    double height = vars.getReal(&doc, "VIEWSIZE");
    double width = height * page.paper->width / page.paper->height;
    geom::Point2d c = point("VIEWCTR");
    page.area =
        geom::Extents2d({c.x - width / 2, c.y - height / 2}, {c.x + width / 2, c.y + height / 2});
  }  // Extents: left empty, the renderer takes the drawing's extents
  return RTNORM;
}

// "Fit", or "plotted=drawing" ("1=100", "1:100", "1.0=1.0").
int askScale(PlotPage& page) {
  const std::string units = page.inches ? "Inches" : "Millimeters";
  for (;;) {
    editor::initGet(editor::kArbitraryText, "Fit");
    std::string answer;
    int rc = editor::getKword(
        "\nEnter plot scale (Plotted " + units + "=Drawing Units) or [Fit] <Fit>: ", answer);
    if (rc == RTNONE || (rc == RTNORM && answer == "Fit")) {
      page.unitsPerPaper = 0;
      return RTNORM;
    }
    if (rc != RTNORM && rc != RTKWORD) return rc;
    if (rc == RTKWORD) editor::getInput(answer);
    if (answer == "Fit") return page.unitsPerPaper = 0, RTNORM;
    std::size_t at = answer.find_first_of("=:");
    double plotted = 0, drawing = 0;
    if (at != std::string::npos && editor::distof(answer.substr(0, at), -1, plotted) &&
        editor::distof(answer.substr(at + 1), -1, drawing) && plotted > 0 && drawing > 0) {
      page.unitsPerPaper = drawing / plotted;
      return RTNORM;
    }
    if (!retryAfterRefusal("\nRequires a scale (plotted=drawing) or Fit.")) return RTERROR;
  }
}

int askOffset(PlotPage& page) {
  editor::initGet(0, "Center");
  geom::Point3d p;
  int rc = editor::getPoint(nullptr, "\nEnter plot offset (x,y) or [Center] <0.00,0.00>: ", p);
  if (rc == RTKWORD) {
    page.offset.reset();
    return RTNORM;
  }
  if (rc == RTNONE)
    p = {};
  else if (rc != RTNORM)
    return rc;
  page.offset = p.to2d();
  return RTNORM;
}

// The page questions of the detailed configuration, after the device.
int askPage(editor::Document& doc, PlotPage& page) {
  int rc = askPaper(page);
  std::string answer;
  if (rc == RTNORM)
    rc =
        askKeyword("\nEnter paper units [Inches/Millimeters] <Millimeters>: ", "Inches Millimeters",
                   "Millimeters", answer);
  if (rc != RTNORM) return rc;
  page.inches = answer == "Inches";
  if ((rc = askKeyword("\nEnter drawing orientation [Portrait/Landscape] <Landscape>: ",
                       "Portrait Landscape", "Landscape", answer)) != RTNORM)
    return rc;
  page.portrait = answer == "Portrait";
  bool yes = false;
  if ((rc = askYesNo("\nPlot upside down? [Yes/No] <No>: ", false, yes)) != RTNORM) return rc;
  if ((rc = askArea(doc, page)) != RTNORM) return rc;
  if ((rc = askScale(page)) != RTNORM) return rc;
  if ((rc = askOffset(page)) != RTNORM) return rc;
  if ((rc = askYesNo("\nPlot with plot styles? [Yes/No] <Yes>: ", true, yes)) != RTNORM) return rc;
  if (yes) {
    std::string table;
    rc = editor::getString(true,
                           "\nEnter plot style table name or [?] (enter . for none) <>: ", table);
    if (rc != RTNORM) return rc;
  }
  return askYesNo("\nPlot with lineweights? [Yes/No] <Yes>: ", true, yes);
}

// The picture the page gives: its width in pixels and the drawing area on the paper.
render::RenderOptions pageOptions(const PlotPage& page) {
  render::RenderOptions options;
  double paperW = page.portrait ? page.paper->height : page.paper->width;
  double paperH = page.portrait ? page.paper->width : page.paper->height;
  options.pixelWidth = int(std::lround(paperW * 96 / 25.4));
  options.marginFraction = 0;
  if (page.unitsPerPaper > 0) {
    // Paper units: millimetres, or inches of 25.4 mm.
    double perMm = page.unitsPerPaper / (page.inches ? 25.4 : 1);
    double w = paperW * perMm, h = paperH * perMm;
    geom::Point2d corner = page.area.isEmpty() ? geom::Point2d() : page.area.min();
    if (!page.offset && !page.area.isEmpty()) {
      geom::Point2d c = page.area.center();
      corner = {c.x - w / 2, c.y - h / 2};
    } else if (page.offset) {
      double toUnits = page.unitsPerPaper;
      corner = {corner.x - page.offset->x * toUnits, corner.y - page.offset->y * toUnits};
    }
    options.view = geom::Extents2d(corner, {corner.x + w, corner.y + h});
  } else if (!page.area.isEmpty()) {
    options.view = page.area;
  }
  return options;
}

}  // namespace

void plotCommand() {
  editor::Document* doc = session().currentDocument();
  if (!doc) return;
  bool detailed = false;
  if (askYesNo("\nDetailed plot configuration? [Yes/No] <No>: ", false, detailed) != RTNORM) return;
  PlotPage page;
  if (askLayout() != RTNORM) return;
  if (!detailed) {
    std::string setup;
    if (editor::getString(true, "\nEnter a page setup name <>: ", setup) != RTNORM) return;
  }
  if (askDevice(page) != RTNORM) return;
  if (detailed && askPage(*doc, page) != RTNORM) return;

  std::string fallback = doc->folder() + std::filesystem::path(doc->name()).stem().string() +
                         "-Model" + (page.pdf ? ".pdf" : ".svg");
  std::filesystem::path path;
  int rc = askFileName({"\nEnter file name to plot to <" + fallback + ">: ", fallback,
                        "Plot to File", page.pdf ? "PDF (*.pdf)|*.pdf" : "SVG (*.svg)|*.svg", true},
                       path);
  if (rc != RTNORM) return;
  bool yes = false;
  if (detailed && askYesNo("\nSave changes to model tab [Yes/No]? <N> ", false, yes) != RTNORM)
    return;
  if (askYesNo("\nProceed with plot [Yes/No] <Y>: ", true, yes) != RTNORM || !yes) return;

  if (path.extension().empty()) path += page.pdf ? ".pdf" : ".svg";
  path = os::resolveCaseInsensitive(path);
  std::string svg = render::renderModelSpaceSvg(doc->database(), pageOptions(page));
  std::string error;
  ErrorStatus es = render::writePlotFile(svg, path, error);
  if (es != ErrorStatus::eOk) {
    session().print("\nUnable to plot to " + path.string() + (error.empty() ? "." : ": " + error));
    return;
  }
  session().print("\nPlot written to " + path.string());
}

}  // namespace host::commands
