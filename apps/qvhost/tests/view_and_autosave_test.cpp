// The drafter's window and kept work: the view picture must follow every command (ZOOM and PAN
// included), and the autosave must be written once SAVETIME has passed, and only then.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/qvhost/autosave.h"
#include "apps/qvhost/host_program.h"
#include "host/dxf/dxf_reader.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;

class DrafterFiles : public ::testing::Test {
 protected:
  DrafterFiles() {
    dir = fs::temp_directory_path() /
          ("qvhost_drafter_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~DrafterFiles() override { fs::remove_all(dir); }

  static std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void type(HostProgram& host, std::initializer_list<const char*> answers) {
    host::editor::QueueInput input;
    for (const char* a : answers)
      input.push(a);
    host.session().pushInput(input);
    std::string error;
    EXPECT_TRUE(host.session().run(&error)) << error;
    host.session().popInput();
  }

  fs::path dir;
};

TEST_F(DrafterFiles, TheViewPictureFollowsEveryCommand) {
  HostProgram host;
  SessionOptions options;
  options.view = (dir / "view.svg").string();
  ASSERT_TRUE(host.start(options));
  std::string before = slurp(dir / "view.svg");
  ASSERT_FALSE(before.empty());
  auto changedBy = [&](std::initializer_list<const char*> answers) {
    type(host, answers);
    std::string now = slurp(dir / "view.svg");
    bool changed = now != before;
    before = now;
    return changed;
  };
  EXPECT_TRUE(changedBy({"line", "0,0", "4000,0", "4000,3000", ""}));
  EXPECT_TRUE(changedBy({"zoom", "e"}));
  EXPECT_TRUE(changedBy({"pan", "0,0", "1000,0"}));
  EXPECT_FALSE(changedBy({"id", "0,0"}));
  // Set at the command line, VIEWFILE names another picture, written as PNG.
  type(host, {"viewfile", (dir / "view.png").string().c_str(), "zoom", "e"});
  std::string png = slurp(dir / "view.png");
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

// The view picture costs what is in view: the lines far outside it are not drawn (every command
// drew the whole drawing, and the picture held it), and a command that changed neither the
// drawing nor the view leaves the picture as it was written.
TEST_F(DrafterFiles, TheViewPictureDrawsWhatIsInViewAndOnlyWhenItChanged) {
  {
    std::ofstream far(dir / "far.dxf", std::ios::binary);
    far << "0\nSECTION\n2\nENTITIES\n";
    for (int k = 0; k < 2000; ++k)
      far << "0\nLINE\n8\n0\n10\n"
          << 1000000 + 50 * k << "\n20\n500000\n11\n"
          << 1000000 + 50 * k + 30 << "\n21\n500030\n";
    far << "0\nLINE\n8\n0\n10\n100\n20\n100\n11\n300\n21\n100\n";
    far << "0\nENDSEC\n0\nEOF\n";
  }
  HostProgram host;
  SessionOptions options;
  options.open = (dir / "far.dxf").string();
  options.view = (dir / "view.svg").string();
  ASSERT_TRUE(host.start(options));
  auto paths = [&] {
    const std::string svg = slurp(dir / "view.svg");
    std::size_t n = 0;
    for (std::size_t at = svg.find("<path"); at != std::string::npos;
         at = svg.find("<path", at + 1))
      ++n;
    return n;
  };
  type(host, {"zoom", "w", "0,0", "594,420"});
  EXPECT_EQ(paths(), 1u);
  type(host, {"line", "100,200", "300,200", ""});
  EXPECT_EQ(paths(), 2u);
  EXPECT_LT(fs::file_size(dir / "view.svg"), 4000u);
  // A mark in the file tells whether the picture was written again.
  std::ofstream(dir / "view.svg", std::ios::binary) << "mark";
  type(host, {"id", "0,0"});
  type(host, {"(setq a 1)"});
  type(host, {"'zoom", "c", "297,210", ""});
  EXPECT_EQ(slurp(dir / "view.svg"), "mark") << "drawn again though nothing changed";
  type(host, {"u"});
  EXPECT_EQ(paths(), 1u);
  type(host, {"zoom", "e"});
  EXPECT_EQ(paths(), 2001u);
}

// What a command has placed is in the picture while it waits for the person's next answer: a
// door placed by DOORPLANDRAW, or a line's first segment, was not seen until the command ended.
TEST_F(DrafterFiles, TheViewPictureShowsEachPlacementWhileTheCommandWaits) {
  HostProgram host;
  SessionOptions options;
  options.view = (dir / "view.svg").string();
  ASSERT_TRUE(host.start(options));
  type(host, {"zoom", "w", "-100,-100", "5000,4000"});
  // The person at the terminal; what the picture held as each prompt waited.
  struct Watching : host::editor::QueueInput {
    using QueueInput::QueueInput;
    bool interactive() const override { return true; }
    std::optional<host::editor::InputToken> next(const std::string& prompt) override {
      seen.push_back(slurp(file));
      return QueueInput::next(prompt);
    }
    fs::path file;
    std::vector<std::string> seen;
  } person;
  person.file = dir / "view.svg";
  for (const char* a : {"line", "0,0", "4000,0", "4000,3000", ""})
    person.push(a);
  host.session().pushInput(person);
  EXPECT_TRUE(host.session().run());
  host.session().popInput();
  auto paths = [](const std::string& svg) {
    std::size_t n = 0;
    for (std::size_t at = svg.find("<path"); at != std::string::npos;
         at = svg.find("<path", at + 1))
      ++n;
    return n;
  };
  // Asked for: the command, the first point, the second, the third, the end.
  ASSERT_GE(person.seen.size(), 5u);
  EXPECT_EQ(paths(person.seen[2]), 0u);
  EXPECT_EQ(paths(person.seen[3]), 1u);
  EXPECT_EQ(paths(person.seen[4]), 2u);
}

// A host started without --view gets its picture from VIEWPICTURE, which also sets its ground
// and stops it; a name that is no picture is asked again.
TEST_F(DrafterFiles, ViewPictureStartsSetsTheGroundAndStopsThePicture) {
  HostProgram host;
  ASSERT_TRUE(host.start(SessionOptions()));
  const fs::path view = dir / "view.svg";
  type(host, {"line", "0,0", "4000,3000", ""});
  EXPECT_FALSE(fs::exists(view));
  type(host, {"viewpicture", "notes.txt", view.string().c_str()});
  const std::string black = slurp(view);
  EXPECT_NE(black.find("fill=\"#000000\"/>"), std::string::npos) << black;
  EXPECT_NE(black.find("<path"), std::string::npos) << black;
  type(host, {"VIEWPICTURE", "w"});
  EXPECT_NE(slurp(view).find("fill=\"#ffffff\"/>"), std::string::npos);
  type(host, {"viewpicture", "off"});
  fs::remove(view);
  type(host, {"line", "0,0", "100,0", "", "zoom", "e"});
  EXPECT_FALSE(fs::exists(view));
}

// A drawing opened (or gone back to) is the one the picture shows, at its own view.
TEST_F(DrafterFiles, TheViewPictureShowsTheDrawingOpenedOrMadeCurrent) {
  HostProgram host;
  SessionOptions options;
  options.view = (dir / "view.svg").string();
  ASSERT_TRUE(host.start(options));
  type(host, {"line", "0,0", "4000,3000", "", "zoom", "e", "saveas",
              (dir / "first.dxf").string().c_str()});
  const std::string first = slurp(dir / "view.svg");
  {
    std::ofstream(dir / "far.dxf", std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n90000\n20\n0\n40\n500\n0\n"
           "ENDSEC\n0\nEOF\n";
  }
  type(host, {"open", (dir / "far.dxf").string().c_str()});
  const std::string far = slurp(dir / "view.svg");
  EXPECT_NE(far, first);
  // Opened at its extents: the circle far from the origin is in the picture.
  EXPECT_NE(far.find("<path"), std::string::npos) << far;
  type(host, {"drawings", "1"});
  EXPECT_EQ(slurp(dir / "view.svg"), first);
}

// Walls in yellow must stand out in the view: it is drawn on the model space's black (white on
// request), each line as wide as its lineweight, its layer's, or the pen of its colour.
TEST_F(DrafterFiles, TheViewShowsLineweightsOnBlackOrOnWhite) {
  HostProgram host;
  SessionOptions options;
  options.view = (dir / "view.svg").string();
  ASSERT_TRUE(host.start(options));
  type(host, {"-layer", "m", "WAL", "c", "2", "", "", "line", "0,0", "4000,0", ""});
  type(host, {"-layer", "m", "DIM", "c", "1", "", "", "line", "0,1000", "4000,1000", ""});
  type(host, {"-layer", "m", "THICK", "c", "3", "", "lw", "0.7", "", "", "line", "0,2000",
              "4000,2000", ""});
  type(host, {"line", "0,3000", "4000,3000", "", "change", "l", "", "p", "lw", "0.5", ""});
  type(host, {"zoom", "e"});
  const std::string svg = slurp(dir / "view.svg");
  EXPECT_NE(svg.find("<rect width=\"1600\" height=\"1200\" fill=\"#000000\"/>"), std::string::npos)
      << svg;
  struct Case {
    const char* what;
    const char* path;
  } cases[] = {
      {"a wall: the pen of yellow", "stroke=\"#ffff00\" stroke-width=\"2.4\"/>"},
      {"a dimension line: the finest", "stroke=\"#ff0000\"/>"},
      {"the layer's lineweight", "stroke=\"#00ff00\" stroke-width=\"4.2\"/>"},
      {"the line's own lineweight", "stroke=\"#00ff00\" stroke-width=\"3\"/>"},
  };
  for (const Case& c : cases)
    EXPECT_NE(svg.find(c.path), std::string::npos) << c.what << "\n" << svg;

  HostProgram light;
  options.whiteView = true;
  ASSERT_TRUE(light.start(options));
  type(light, {"line", "0,0", "4000,0", ""});
  const std::string white = slurp(dir / "view.svg");
  EXPECT_NE(white.find("fill=\"#ffffff\"/>"), std::string::npos) << white;
  EXPECT_NE(white.find("stroke=\"#000000\" stroke-width=\"1.5\"/>"), std::string::npos) << white;
}

TEST_F(DrafterFiles, AutosaveWritesAfterSavetimeMinutesBesideTheDrawing) {
  HostProgram host;
  SessionOptions options;
  ASSERT_TRUE(host.start(options));
  auto now = std::chrono::steady_clock::time_point();
  Autosave autosave(host.session(), dir, [&now] { return now; });
  const fs::path file = dir / "Drawing1.sv$";

  type(host, {"line", "0,0", "10,0", ""});
  EXPECT_FALSE(fs::exists(file));
  now += std::chrono::minutes(10);
  type(host, {"line", "0,0", "20,0", ""});
  ASSERT_TRUE(fs::exists(file));
  host::dxf::ReadResult kept = host::dxf::readDxfFile(file);
  ASSERT_TRUE(kept.db);
  EXPECT_EQ(kept.db->modelSpaceEntities().size(), 2u);

  // SAVETIME 0 writes none; the next start names the file left.
  fs::remove(file);
  type(host, {"savetime", "0"});
  now += std::chrono::minutes(60);
  type(host, {"line", "0,0", "30,0", ""});
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(autosave.write());
  autosave.nameLeftover();
  EXPECT_NE(host.session().transcript().text().find("An autosave file of this drawing is there: " +
                                                    file.string()),
            std::string::npos);
  autosave.removeWritten();
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace qvhost
