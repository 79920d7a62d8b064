// The stand-alone programs listed a picture by its number alone (the start program's about
// box: "bitmap 128"), said nothing of what one shows (the patch program's backdrop) or left one
// out (the project manager's list drew no drawing icon): every dialog the start program, the
// patch program and the project manager show is opened at the installed program's terminal as
// a person opens it, and each picture must be one of the program's own, named by what it
// shows, and drawn whole.
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "host/render/image.h"
#include "install/tests/installed_fixture.h"

namespace installtest {
namespace {

// Every dialog each program makes, by the id its terminal lists it with.
const std::map<std::string, std::set<std::string>> kDialogs = {
    {"Quarvent", {"102", "100"}},
    {"QVPatch", {"143", "1537", "137"}},
    {"QvProject", {"128", "140", "CProjectBar", "100", "141", "142"}},
};

// The dialogs no route below opens, and why.
const std::map<std::pair<std::string, std::string>, std::string> kNotOpened = {
    {{"QvProject", "128"},
     "the main window is the program's terminal itself: its bars are the commands list, tree, "
     "recent, memo and thumb, and it is never shown as a dialog"},
    {{"QvProject", "CProjectBar"}, "the main window's left bar (tab, recent, tree)"},
};

// One way a person opens a program's dialogs: after the program shows each `when` (at once
// when empty), the line `typed`. The program's message boxes carry no picture of the program's own
// (an icon kind only), so the routes open its dialogs.
struct Step {
  std::string when;
  std::string typed;
};
struct Route {
  const char* name;
  const char* program;
  std::string arguments;
  std::vector<Step> steps;
  int status;
  std::set<std::string> drawn;  // the program's bitmaps the dialogs drawn must show
};

const std::vector<Route>& routes() {
  static const std::vector<Route> all = {
      {"the host choice and its about item",
       "Quarvent",
       "",
       {{"== 102:", "picture choice.svg"},
        {"choice.svg", "click 16"},
        {"== 100:", "picture about.svg"},
        {"about.svg", "ok"},
        {"about.svg", "cancel"}},
       0,
       {"128.bmp"}},
      {"the backdrop, the notes and the installation",
       "QVPatch",
       "--medium medium",
       // Typed ahead: the backdrop reads it before its timer shows the notes.
       {{"", "picture backdrop.svg"},
        {"== 1537:", "picture notes.svg"},
        {"notes.svg", ""},
        {"설치에 성공하였습니다.", "picture installation.svg"},
        {"installation.svg", "click 1009"}},
       0,
       {"146.bmp"}},
      {"the drawing list with its background, the about box and the column dialogs",
       "QvProject",
       "",
       {{"QvProject> ", "open-folder drawings"},
        {"QvProject> ", "command 199"},
        {"QvProject> ", "picture list.svg"},
        {"QvProject> ", "command 57664"},
        {"== 100:", "picture about.svg"},
        {"about.svg", "ok"},
        {"QvProject> ", "columns"},
        {"== 141:", "cancel"},
        {"QvProject> ", "format"},
        {"== 142:", "cancel"},
        {"QvProject> ", "quit"}},
       0,
       {"154.bmp", "155.bmp"}},
  };
  return all;
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The words of each bitmap in the table beside a program's installed pictures.
std::set<std::string> pictureWords(const fs::path& folder) {
  std::set<std::string> words;
  std::istringstream table(readFile(folder / "bitmap_names.txt"));
  for (std::string line; std::getline(table, line);) {
    const std::size_t blank = line.find(' ');
    if (line.empty() || line[0] == '#' || blank == std::string::npos) continue;
    words.insert(line.substr(blank + 1));
  }
  return words;
}

// The image address of each bitmap in a program's installed picture folder, as a dialog's
// picture carries its pixels, with the bitmap's file name.
std::map<std::string, std::string> picturePixels(const fs::path& folder) {
  std::map<std::string, std::string> pixels;
  for (const fs::directory_entry& file : fs::directory_iterator(folder))
    if (file.path().extension() == ".bmp")
      if (const auto image = host::render::readBmpFile(file.path()))
        pixels.emplace(
            "data:image/bmp;base64," + host::render::base64(host::render::encodeBmpFile(*image)),
            file.path().filename().string());
  return pixels;
}

double attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + name.size() + 3);
}

// What is wrong with the bitmaps of a dialog's picture: one its program lacks stays named by
// its id ("res:148"), one whose pixels are none of `own` came from elsewhere (the names of
// those that are go into `shown`), and one drawn beyond the picture of the control that draws
// it is cut. A picture laid as tiles (a list's background) is cut at the edge by design: a
// tile with its twin on its left or above it is not counted.
std::vector<std::string> pictureFaults(const std::string& svg,
                                       const std::map<std::string, std::string>& own,
                                       std::set<std::string>& shown) {
  std::vector<std::string> faults;
  if (svg.find("href=\"res:") != std::string::npos) faults.push_back("a bitmap left unresolved");
  std::vector<std::pair<double, double>> open;  // each open <svg>'s width and height
  std::set<std::tuple<double, double, std::string_view>> placed;  // each bitmap drawn, where
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    if (svg.compare(at, 6, "</svg>") == 0) {
      if (!open.empty()) open.pop_back();
      continue;
    }
    const bool image = svg.compare(at, 7, "<image ") == 0;
    if (!image && svg.compare(at, 5, "<svg ") != 0) continue;
    // The attributes before the pixels, which can be long.
    const std::size_t end = std::min(svg.find('>', at), svg.find(" href=", at));
    const std::string tag = svg.substr(at, end - at);
    const double w = attribute(tag, "width"), h = attribute(tag, "height");
    if (!image) {
      open.push_back({w, h});
      continue;
    }
    const double x = attribute(tag, "x"), y = attribute(tag, "y");
    const std::size_t pixels = svg.find(" href=", at);
    const std::string_view drawn(svg.data() + pixels, svg.find('"', pixels + 7) - pixels);
    const auto found = own.find(std::string(drawn.substr(7)));
    if (found == own.end())
      faults.push_back("not one of the program's pictures: " + tag);
    else
      shown.insert(found->second);
    const bool tile = placed.count({x - w, y, drawn}) || placed.count({x, y - h, drawn});
    placed.insert({x, y, drawn});
    if (!open.empty() && !tile &&
        (x < 0 || y < 0 || x + w > open.back().first || y + h > open.back().second))
      faults.push_back("cut: " + tag + " in " + std::to_string(open.back().first) + " x " +
                       std::to_string(open.back().second));
  }
  return faults;
}

class ProgramPictures : public Installed {
 protected:
  // Runs the installed program at a terminal of its own, typing each step's line once the
  // program has shown what the step waits for (a minute at most).
  Result runTyped(const Route& route) {
    const fs::path out = dir_ / "output.txt";
    std::string typing = "sleep 0.1; ";
    for (const Step& s : route.steps)
      typing += "for i in $(seq 600); do grep -qF -- " + shellQuoted(s.when) + " " + quoted(out) +
                " 2>/dev/null && break; sleep 0.1; done; printf '%s\\n' " + shellQuoted(s.typed) +
                "; ";
    std::string program = environment() + quoted(root() / route.program) + " " + route.arguments;
    // The project manager reads a script unless a terminal types to it.
    if (std::string(route.program) == "QvProject")
      program = "script -qec " + shellQuoted(program) + " /dev/null";
    fs::remove(out);
    const std::string command = "cd " + quoted(work()) + " && (" + typing + ") | " + program +
                                " > " + quoted(out) + " 2>&1";
    Result r;
    const int status = std::system(command.c_str());
    r.output = readFile(out);
    std::erase(r.output, '\r');
    r.status = qvtest::exitCode(status, r.output, route.program);
    return r;
  }

  // The start program offers a second host, in a folder of its own, so that it asks which.
  void recordSecondHost() {
    std::string machine = readFile(dir_ / "registry" / "HKLM.reg");
    const std::string first = "\"AcadLocation\"=\"" + root().string() + "\"";
    const std::size_t last = machine.rfind(first);
    ASSERT_NE(last, machine.find(first)) << machine;
    machine.replace(last, first.size(),
                    "\"AcadLocation\"=\"" + (dir_ / "acad2000").string() + "\"");
    writeFile(dir_ / "registry" / "HKLM.reg", machine);
  }

  // The patch program's medium holds notes only, and the record names a folder of the case's
  // own to patch: the shared install stays as it was laid out.
  void prepareMedium() {
    writeFile(work() / "medium" / "Data" / "PatchInfo.txt", "변경 내용\r\n");
    fs::create_directories(dir_ / "patched");
    std::string machine = readFile(dir_ / "registry" / "HKLM.reg");
    const std::string location = "\"Location\"=\"" + root().string() + "\"";
    const std::size_t at = machine.find(location);
    ASSERT_NE(at, std::string::npos) << machine;
    machine.replace(at, location.size(), "\"Location\"=\"" + (dir_ / "patched").string() + "\"");
    writeFile(dir_ / "registry" / "HKLM.reg", machine);
  }
};

TEST_F(ProgramPictures, EveryDialogOfEachProgramShowsItsOwnPicturesNamedAndWhole) {
  recordSecondHost();
  prepareMedium();
  writeFile(
      work() / "drawings" / "a101.dxf",
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n");
  std::map<std::string, std::set<std::string>> seen;
  for (const Route& route : routes()) {
    SCOPED_TRACE(std::string(route.program) + ": " + route.name);
    const Result r = runTyped(route);
    EXPECT_EQ(r.status, route.status) << r.output;
    const std::set<std::string> words = pictureWords(root() / "bitmaps" / route.program);
    const std::map<std::string, std::string> pixels =
        picturePixels(root() / "bitmaps" / route.program);

    std::istringstream lines(r.output);
    const std::regex header("== ([^ :]+): .* ==$");
    const std::regex picture("\\[(-?[0-9]+)\\] picture(.*)$");
    const std::regex showing(" showing \"(.*)\"");
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_search(line, m, header)) {
        seen[route.program].insert(m[1]);
        EXPECT_TRUE(kDialogs.at(route.program).count(m[1])) << "not among the dialogs: " << line;
      } else if (std::regex_search(line, m, picture)) {
        // Named by the words of a picture in the program's own folder: found there.
        std::smatch said;
        const std::string rest = m[2];
        EXPECT_TRUE(std::regex_search(rest, said, showing) && words.count(said[1])) << line << "\n"
                                                                                    << r.output;
      }
    }
    EXPECT_FALSE(std::regex_search(r.output, std::regex("\"bitmap [0-9]+\""))) << r.output;
    EXPECT_EQ(r.output.find("no bitmap "), std::string::npos) << r.output;
    EXPECT_FALSE(std::regex_search(r.output, std::regex("\"[A-Za-z0-9_]+\\([A-Za-z0-9_]*\\)\"")))
        << r.output;

    // Each dialog drawn: its bitmaps resolved and whole. A window drawn by the program's own
    // command (the project manager's list) counts as opened.
    int drawn = 0;
    std::set<std::string> shown;
    std::vector<fs::path> pictures;
    for (const fs::directory_entry& file : fs::directory_iterator(work()))
      if (file.path().extension() == ".svg") pictures.push_back(file.path());
    for (const fs::path& file : pictures) {
      ++drawn;
      const std::string svg = readFile(file);
      std::smatch title;
      const std::string head = svg.substr(0, 1000);
      ASSERT_TRUE(std::regex_search(head, title, std::regex("\\(([A-Za-z0-9]+)\\)</text>")))
          << file;
      seen[route.program].insert(title[1]);
      EXPECT_TRUE(kDialogs.at(route.program).count(title[1])) << "not among the dialogs: " << file;
      for (const std::string& fault : pictureFaults(svg, pixels, shown))
        ADD_FAILURE() << file << ": " << fault;
      fs::remove(file);
    }
    EXPECT_GT(drawn, 0) << r.output;
    for (const std::string& bitmap : route.drawn)
      EXPECT_TRUE(shown.count(bitmap)) << bitmap << " is drawn in none of the pictures";
  }

  // The dialogs opened and those named as not opened are every dialog of each program.
  for (const auto& [program, dialogs] : kDialogs)
    for (const std::string& dialog : dialogs)
      EXPECT_TRUE(seen[program].count(dialog) || kNotOpened.count({program, dialog}))
          << program << " " << dialog << " is opened by no route";
  for (const auto& [which, why] : kNotOpened)
    EXPECT_FALSE(seen[which.first].count(which.second)) << which.first << " " << which.second;
  // The patch was installed into the case's own folder.
  EXPECT_TRUE(fs::exists(dir_ / "patched" / "PatchInfo.txt"));
}

}  // namespace
}  // namespace installtest
