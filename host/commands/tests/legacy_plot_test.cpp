// PLOT's older conversation as plot scripts answer it: the two plotters' answer forms run from
// a script file that saves, opens and plots saved drawings; the plot files and their pictures;
// answers refused mid-script; PLOTID; and which conversation PLOT starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/editor/session.h"
#include "host/editor/tests/person_input.h"
#include "host/os/atomic_file.h"

namespace host::commands {
namespace {

namespace fs = std::filesystem;
using editor::InputToken;

constexpr double kDotsPerMm = 96 / 25.4;

using host::editor::PersonInput;
using testing::inOrder;

// A session with two saved drawings: a.dwg holds a line from 0,0 to 100,50, b.dwg (current)
// one from 0,0 to 50,100.
class PlotBench {
 public:
  explicit PlotBench(const std::string& tag) {
    registerHostCommands(session_);
    registerFileCommands(session_);
    session_.newDocument();
    session_.pushInput(input_);
    dir_ = fs::temp_directory_path() / ("qv_legacy_plot_" + std::to_string(::getpid()) + "_" + tag);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    run({"line", "0,0", "100,50", "", "saveas", at("a.dwg")});
    session_.newDocument();
    run({"line", "0,0", "50,100", "", "saveas", at("b.dwg")});
  }
  ~PlotBench() { fs::remove_all(dir_); }

  std::string at(const std::string& name) const { return (dir_ / name).string(); }

  bool run(std::vector<std::string> answers, std::string* error = nullptr) {
    for (std::string& a : answers)
      input_.push(std::move(a));
    return session_.run(error);
  }

  // Writes the script as the plot manager does (a line feed after each line) and runs it the
  // way it does: FILEDIA 0, SCRIPT, FILEDIA 1.
  bool runScript(const std::vector<std::string>& lines, std::string* error = nullptr) {
    std::string text;
    for (const std::string& line : lines)
      text += line + "\n";
    EXPECT_EQ(os::writeFileAtomically(dir_ / "PLOT_MNG.SCR", text), ErrorStatus::eOk);
    return run({"filedia", "0", "script", at("PLOT_MNG.SCR"), "filedia", "1"}, error);
  }

  void setPlotter(const char* id) {
    ASSERT_EQ(session_.sysvars().set(nullptr, "PLOTID", db::TypedValue(editor::RTSTR, id)),
              ErrorStatus::eOk);
  }
  std::string printed() { return session_.transcript().text(); }

  editor::Session session_;
  editor::QueueInput input_;
  fs::path dir_;
};

// A built-in plotter's answer form: the blank lines after "y", after the origin and after the
// rotation, and the prompts it asks in order.
struct Form {
  const char* plotter;
  int blanksAfterYes, blanksAfterOrigin, blanksAfterRotation;
  std::vector<std::string> prompts;
  const char* notAsked;            // a prompt of the other plotter only
  double paperWidth, paperHeight;  // MAX, millimetres
};

const Form k7600{
    "*HP-GL/2 (7600 mono)",
    4,
    1,
    1,
    {"\nWhat to plot -- Display, Extents, Limits, View, or Window <D>: ",
     "\nPlot device is *HP-GL/2 (7600 mono)",
     "\nDo you want to change anything? (No/Yes/File/Save) <N>: ",
     "\nDo you want to change plotters? <N> ",
     "\nDo you want to change any of the pen parameters? <N> ", "\nWrite the plot to a file? <N> ",
     "\nPlot in raster (bitmap) mode? <N> ",
     "\nSize units (Inches or Millimeters) <I>: ", "\nPlot origin in Millimeters <0.00,0.00>: ",
     "\nEnter the Size or Width,Height (in Millimeters) <MAX>: ",
     "\nRotate plot clockwise 0/90/180/270 degrees <0>: ", "\nRemove hidden lines? <N> ",
     "\nSpecify scale by entering:", "\nPlotted Millimeters=Drawing Units or Fit or ? <F>: ",
     "\nEffective plotting area:  "},
    "Pen width",
    1189,
    841};
const Form k7475{
    "*HP-GL (7475)",
    3,
    2,
    2,
    {"\nWhat to plot -- Display, Extents, Limits, View, or Window <D>: ",
     "\nPlot device is *HP-GL (7475)", "\nDo you want to change anything? (No/Yes/File/Save) <N>: ",
     "\nDo you want to change plotters? <N> ",
     "\nDo you want to change any of the pen parameters? <N> ", "\nWrite the plot to a file? <N> ",
     "\nSize units (Inches or Millimeters) <I>: ", "\nPlot origin in Millimeters <0.00,0.00>: ",
     "\nEnter the Size or Width,Height (in Millimeters) <MAX>: ", "\nPen width <0.25>: ",
     "\nRotate plot clockwise 0/90/180/270 degrees <0>: ", "\nRemove hidden lines? <N> ",
     "\nAdjust area fill boundaries for pen width? <N> ",
     "\nPlotted Millimeters=Drawing Units or Fit or ? <F>: ", "\nEffective plotting area:  "},
    "raster",
    422.66,
    258.32};

// The lines the plot manager writes for one drawing.
std::vector<std::string> plotLines(const Form& f, const std::string& drawing, const char* area,
                                   const char* origin, const char* rotation, const char* scale) {
  std::vector<std::string> lines{"qsave", "open", "\"" + drawing + "\"", "plot", area, "y"};
  lines.insert(lines.end(), f.blanksAfterYes, "");
  lines.insert(lines.end(), {"M", origin});
  lines.insert(lines.end(), f.blanksAfterOrigin, "");
  lines.push_back(rotation);
  lines.insert(lines.end(), f.blanksAfterRotation, "");
  lines.push_back(scale);
  return lines;
}

struct Picture {
  int width = -1, height = -1;
  std::string transform;     // of the rotating group; empty when not turned
  std::vector<double> line;  // the first path's coordinates, in pixels
};

// The text of attribute `name` in the first tag starting with `tag` ("" when none).
std::string attribute(const std::string& svg, const std::string& tag, const std::string& name) {
  std::size_t at = svg.find(tag);
  if (at == std::string::npos) return {};
  std::size_t end = svg.find('>', at);
  std::size_t value = svg.find(" " + name + "=\"", at);
  if (value == std::string::npos || value > end) return {};
  value += name.size() + 3;
  return svg.substr(value, svg.find('"', value) - value);
}

std::vector<double> numbers(const std::string& text) {
  std::vector<double> out;
  for (const char* p = text.c_str(); *p;) {
    char* end = nullptr;
    double v = std::strtod(p, &end);
    if (end == p) {
      ++p;
      continue;
    }
    out.push_back(v);
    p = end;
  }
  return out;
}

Picture readPicture(const fs::path& file) {
  std::string svg;
  os::readWholeFile(file, svg);
  Picture p;
  std::vector<double> size =
      numbers(attribute(svg, "<svg", "width") + " " + attribute(svg, "<svg", "height") + " " +
              attribute(svg, "<svg", "viewBox"));
  if (size.size() == 6) {
    p.width = int(size[0]);
    p.height = int(size[1]);
    EXPECT_EQ(size[4], size[0]);
    EXPECT_EQ(size[5], size[1]);
  }
  p.transform = attribute(svg, "<g transform", "transform");
  p.line = numbers(attribute(svg, "<path", "d"));
  return p;
}

TEST(LegacyPlotTest, ThePlotManagersAnswerFormsPlotTheOpenedDrawing) {
  struct Case {
    const char* name;
    const Form* form;
    const char *area, *origin, *rotation, *scale;
    const char* effective;  // the effective plotting area, millimetres
    const char* transform;  // of the turned picture ("" not turned)
    double x0, y0, x1, y1;  // the line on the paper before turning, millimetres
  };
  const Case cases[] = {
      {"display fitted", &k7600, "D", "0.0,0.0", "0", "f", "1121.33 wide by 841.00 high", "",
       560.66, 420.5, 569.08, 424.70},
      {"extents fitted", &k7600, "E", "0.0,0.0", "0", "f", "1189.00 wide by 594.50 high", "", 0, 0,
       1189, 594.5},
      {"limits at 1=1 from an origin", &k7600, "L", "10.0,20.0", "0", "1.0=1.0",
       "420.00 wide by 297.00 high", "", 10, 20, 110, 70},
      {"limits at 1=1 turned a quarter", &k7475, "L", "0.0,0.0", "90", "1.0=1.0",
       "258.32 wide by 297.00 high", "translate(1597 0) rotate(90)", 0, 0, 100, 50},
      {"extents fitted, upside down", &k7475, "E", "5.0,5.0", "180", "f",
       "417.66 wide by 208.83 high", "translate(1597 976) rotate(180)", 5, 5, 422.66, 213.83},
      {"limits at 1=2 turned three quarters", &k7600, "L", "0.0,0.0", "270", "1.0=2.0",
       "210.00 wide by 148.50 high", "translate(0 3179) rotate(270)", 0, 0, 50, 25},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotBench bench("forms" + std::to_string(n++));
    bench.setPlotter(c.form->plotter);
    std::string error;
    ASSERT_TRUE(bench.runScript(
        plotLines(*c.form, bench.at("a.dwg"), c.area, c.origin, c.rotation, c.scale), &error))
        << error;
    EXPECT_TRUE(inOrder(bench.printed(), c.form->prompts));
    EXPECT_EQ(bench.printed().find(c.form->notAsked), std::string::npos);
    EXPECT_NE(bench.printed().find(std::string("Effective plotting area:  ") + c.effective),
              std::string::npos);
    EXPECT_EQ(bench.session_.currentDocument()->name(), "a.dwg");

    Picture p = readPicture(bench.dir_ / "a.svg");
    // The page is the plotter's paper, landscape, whatever the rotation.
    EXPECT_NEAR(p.width, c.form->paperWidth * kDotsPerMm, 1);
    EXPECT_NEAR(p.height, c.form->paperHeight * kDotsPerMm, 1);
    EXPECT_EQ(p.transform, c.transform);
    // The line in the frame the drawing was laid out in: the paper turned back.
    bool turned = std::string(c.rotation) == "90" || std::string(c.rotation) == "270";
    double frameHeight = turned ? c.form->paperWidth : c.form->paperHeight;
    ASSERT_EQ(p.line.size(), 4u);
    EXPECT_NEAR(p.line[0], c.x0 * kDotsPerMm, 1.5);
    EXPECT_NEAR(p.line[1], (frameHeight - c.y0) * kDotsPerMm, 1.5);
    EXPECT_NEAR(p.line[2], c.x1 * kDotsPerMm, 1.5);
    EXPECT_NEAR(p.line[3], (frameHeight - c.y1) * kDotsPerMm, 1.5);
  }
}

TEST(LegacyPlotTest, AListOfDrawingsIsSavedOpenedAndPlottedInTurn) {
  PlotBench bench("list");
  bench.setPlotter(k7475.plotter);
  ASSERT_TRUE(bench.run({"line", "0,0", "-10,-10", ""}));  // b.dwg changed, not saved
  std::vector<std::string> script =
      plotLines(k7475, bench.at("a.dwg"), "L", "0.0,0.0", "0", "1.0=1.0");
  std::vector<std::string> second = plotLines(k7475, bench.at("b.dwg"), "E", "0.0,0.0", "0", "f");
  script.insert(script.end(), second.begin(), second.end());
  std::string error;
  ASSERT_TRUE(bench.runScript(script, &error)) << error;
  EXPECT_TRUE(fs::exists(bench.dir_ / "a.svg"));
  EXPECT_TRUE(fs::exists(bench.dir_ / "b.svg"));
  // The first qsave kept b's change; extents then take in the extra line: b's picture holds
  // both of its lines.
  std::string svg;
  os::readWholeFile(bench.dir_ / "b.svg", svg);
  std::size_t paths = 0;
  for (std::size_t at = svg.find("<path "); at != std::string::npos;
       at = svg.find("<path ", at + 1))
    ++paths;
  EXPECT_EQ(paths, 2u);
  EXPECT_EQ(bench.session_.currentDocument()->name(), "b.dwg");
  EXPECT_EQ(bench.session_.sysvars().getShort(nullptr, "FILEDIA", -1), 1);
}

TEST(LegacyPlotTest, ARefusedAnswerEndsTheScriptAndPlotsNothing) {
  struct Case {
    const char* name;
    const Form* form;                // the form the script is written in
    const char* plotter;             // PLOTID
    std::vector<std::string> lines;  // replaces the form's lines from `from` on
    std::size_t from;
    const char* message;
  };
  const Case cases[] = {
      {"a named view", &k7600, k7600.plotter, {"V"}, 4, "Plotting a named view is not supported."},
      {"no such area", &k7600, k7600.plotter, {"Q"}, 4, ""},
      {"a configuration file", &k7600, k7600.plotter, {"File"}, 5, "not supported"},
      {"an origin of no numbers", &k7600, k7600.plotter, {"abc"}, 11, "Requires two numbers"},
      {"an origin off the paper",
       &k7475,
       k7475.plotter,
       {"500.0,0.0", "", ""},
       10,
       "The plot origin lies outside this size."},
      {"a rotation of 45", &k7600, k7600.plotter, {"45"}, 13, "Requires 0, 90, 180 or 270."},
      {"no scale", &k7600, k7600.plotter, {"1/2"}, 15, "Requires a scale"},
      {"the other plotter's form", &k7475, k7600.plotter, {}, 99, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotBench bench("refused" + std::to_string(n++));
    bench.setPlotter(c.plotter);
    std::vector<std::string> lines =
        plotLines(*c.form, bench.at("a.dwg"), "L", "0.0,0.0", "0", "1.0=1.0");
    if (c.from < lines.size()) {
      lines.resize(c.from);
      lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    }
    // What follows the refused answer is never run.
    lines.insert(lines.end(), {"line", "0,0", "9,9", ""});
    std::string error;
    EXPECT_FALSE(bench.runScript(lines, &error));
    EXPECT_NE(error.find("PLOT_MNG.SCR:"), std::string::npos) << error;
    EXPECT_NE(bench.printed().find(c.message), std::string::npos);
    EXPECT_FALSE(fs::exists(bench.dir_ / "a.svg"));
    EXPECT_EQ(bench.printed().find("9,9"), std::string::npos);
  }
}

TEST(LegacyPlotTest, PlotidNamesThePlotterAndChangingPlottersSetsIt) {
  PlotBench bench("plotid");
  editor::SysVars& vars = bench.session_.sysvars();
  EXPECT_EQ(vars.getString(nullptr, "PLOTID"), "*HP-GL/2 (7600 mono)");
  // One plotter for the whole session, whichever drawing is current.
  bench.setPlotter(k7475.plotter);
  ASSERT_TRUE(bench.run({"open", bench.at("a.dwg")}));
  EXPECT_EQ(vars.getString(bench.session_.currentDocument(), "PLOTID"), k7475.plotter);
  // Changing plotters lists them, sets PLOTID and asks the chosen one's questions.
  std::string error;
  ASSERT_TRUE(bench.run({"plot", "e", "y", "y", "1", "", "", "", "m", "", "", "", "", ""}, &error))
      << error;
  EXPECT_TRUE(inOrder(bench.printed(),
                      {"\n  1.  *HP-GL/2 (7600 mono)", "\n  2.  *HP-GL (7475)",
                       "\nEnter selection, 1 to 2 <2>: ", "\nPlot in raster (bitmap) mode? <N> "}));
  EXPECT_EQ(vars.getString(nullptr, "PLOTID"), k7600.plotter);
  EXPECT_TRUE(fs::exists(bench.dir_ / "a.svg"));
  // A selection out of the list is refused.
  EXPECT_FALSE(bench.run({"plot", "e", "y", "y", "3"}, &error));
  EXPECT_EQ(vars.getString(nullptr, "PLOTID"), k7600.plotter);
}

TEST(LegacyPlotTest, NoChangesPlotsInInchesFittedAndAFileNameMayBeAsked) {
  PlotBench bench("defaults");
  std::string error;
  // No changes: the summary, then the scale in inches.
  ASSERT_TRUE(bench.run({"plot", "", "", ""}, &error)) << error;
  EXPECT_TRUE(inOrder(
      bench.printed(),
      {"\nPlot will NOT be written to a selected file", "\nSizes are in Inches",
       "\nPlot origin is at (0.00,0.00)", "\nPlotting area is 46.81 wide by 33.11 high (MAX size)",
       "\nPlot is NOT rotated", "\nPlotted Inches=Drawing Units or Fit or ? <F>: "}));
  Picture p = readPicture(bench.dir_ / "b.svg");
  EXPECT_NEAR(p.width, 1189 * kDotsPerMm, 1);
  // To a file: its name is asked after the effective area (".svg" added), a ".pdf" name gives
  // a PDF.
  ASSERT_TRUE(bench.run(
      {"plot", "l", "y", "", "", "y", "", "", "", "", "", "", "1=1", bench.at("sheet"),
       "plot", "l", "y", "", "", "y", "", "", "", "", "", "", "f",   bench.at("sheet.pdf")},
      &error))
      << error;
  EXPECT_TRUE(
      inOrder(bench.printed(), {"\nEffective plotting area:  ",
                                "\nEnter file name for plot <" + bench.at("b.svg") + ">: "}));
  EXPECT_GT(readPicture(bench.dir_ / "sheet.svg").width, 0);
  std::string pdf;
  ASSERT_EQ(os::readWholeFile(bench.dir_ / "sheet.pdf", pdf), ErrorStatus::eOk);
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
}

TEST(LegacyPlotTest, PlotStartsTheOlderConversationUnlessAPersonHasCmddia1) {
  struct Case {
    const char* name;
    bool person;
    int cmddia;
    const char* firstPrompt;
    const char* otherPrompt;
  };
  const char* newer = "\nDetailed plot configuration? [Yes/No] <No>: ";
  const char* older = "\nWhat to plot -- ";
  const Case cases[] = {
      {"a person, CMDDIA 1", true, 1, newer, older},
      {"a person, CMDDIA 0", true, 0, older, newer},
      {"a script, CMDDIA 1", false, 1, older, newer},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlotBench bench("entry" + std::to_string(n++));
    ASSERT_EQ(
        bench.session_.sysvars().set(nullptr, "CMDDIA", db::TypedValue(editor::RTSHORT, c.cmddia)),
        ErrorStatus::eOk);
    PersonInput person;
    editor::QueueInput& input = c.person ? person : bench.input_;
    input.push("plot");
    input.push(InputToken::cancel());
    if (c.person) bench.session_.pushInput(person);
    std::size_t before = bench.printed().size();
    bench.session_.run();
    std::string text = bench.printed().substr(before);
    EXPECT_NE(text.find(c.firstPrompt), std::string::npos) << text;
    EXPECT_EQ(text.find(c.otherPrompt), std::string::npos) << text;
    if (c.person) bench.session_.popInput();
  }
  // A module's scripted call answers the older conversation.
  PlotBench bench("call");
  int rc = 0;
  bench.session_.commands().addCommand("QV_TEST", "QvPlot", "PLOTCALL", editor::kCmdModal, [&] {
    std::vector<InputToken> tokens;
    for (const char* a : {"_.plot", "E", "N", "F"})
      tokens.push_back(InputToken::typed(a));
    rc = bench.session_.command(tokens);
  });
  ASSERT_TRUE(bench.run({"PLOTCALL"}));
  EXPECT_EQ(rc, RTNORM);
  EXPECT_TRUE(fs::exists(bench.dir_ / "b.svg"));
}

}  // namespace
}  // namespace host::commands
