// What the hatch commands need of the install's data: both dialog files with their tiles, the
// slides, the pattern file beside the install and its names, and the help topics.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "detail/hatch/hatch.h"
#include "detail/hatch/wall_hatch.h"
#include "host/dxf/hatch_pattern_file.h"
#include "host/ui/dcl_reader.h"
#include "host/ui/dcl_tile.h"
#include "host/ui/slide_find.h"
#include "runtime/dcl_help.h"
#include "testing/temp_install.h"

namespace hatchtest {
namespace {

// Points at the data in the source tree, so the tests read the very files that are delivered and
// not copies changed by another test.
const std::filesystem::path kHatchData = std::filesystem::path(QV_SOURCE_DIR) / "data";

// Searches the tile itself and then everything below it, as the keys sit at different depths
// inside rows and columns.
bool holdsTile(const host::ui::DclTile& tile, const std::string& key) {
  if (tile.key() == key) return true;
  for (const host::ui::DclTile& child : tile.children)
    if (holdsTile(child, key)) return true;
  return false;
}

// The count starts at zero: numbered("il", 12) gives "il0" to "il11", and an empty prefix gives
// the bare numbers.
std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i)
    keys.push_back(prefix + std::to_string(i));
  return keys;
}

TEST(HatchData, DialogsAndTheirTiles) {
  // The keys the main dialog is expected to hold. The last four, "0" to "3", are the four boundary
  // methods in the order of Method.
  std::vector<std::string> main = {"phat_l_name1",
                                   "phat_l_name2",
                                   "phat_lay_image",
                                   "lay_text",
                                   "phat_n_option",
                                   "phat_o_option",
                                   "phat_i_option",
                                   "phat_icon_noi",
                                   "phat_exploded",
                                   "hat_pat",
                                   "phat_hatscale",
                                   "phat_hatangle",
                                   "phat_hatspacing1",
                                   "phat_hatspacing2",
                                   "h_image",
                                   "hatch_text",
                                   "help",
                                   "accept",
                                   "cancel",
                                   "0",
                                   "1",
                                   "2",
                                   "3"};
  // A page has twelve image tiles and twelve name tiles, in step with kPageTiles.
  std::vector<std::string> filePage = numbered("", 12);
  for (const std::string& k : numbered("il", 12))
    filePage.push_back(k);
  filePage.insert(filePage.end(), {"next", "previous"});
  // The six wall types are the rows of the preset table; the other keys are further tiles of the
  // same dialog.
  std::vector<std::string> wallTypes = numbered("", 6);
  wallTypes.insert(wallTypes.end(), {"whd6", "whd7", "whd8", "whd0"});
  // The own pattern page has nine tiles, the eight own patterns and tile 8, which leads to the
  // pattern file.
  const struct {
    const char* file;
    const char* name;
    std::vector<std::string> keys;
  } dialogs[] = {
      {"hatch.dcl", "phatch", main},
      {"hatch.dcl", "acad_hatch_name", numbered("", 9)},
      {"hatch.dcl", "acad_hatch_name1", filePage},
      {"whd.dcl", "wallhat", {"double",      "single",      "total_width", "left_width",
                              "right_width", "left_margin", "left_loc",    "center_loc",
                              "right_loc",   "hat_angle",   "hat_space",   "walh_name1",
                              "walh_name2",  "walh_simage", "walh_stext",  "whd_type",
                              "hat_image",   "help",        "accept",      "cancel"}},
      {"whd.dcl", "wall_hatch", wallTypes},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    host::ui::DclFile file;
    host::ui::DclError error;
    // Stops here on a file that cannot be read, since looking up a dialog in it would only hide
    // the real error; the reader's text tells what went wrong.
    ASSERT_TRUE(host::ui::readDclFile(kHatchData / "Lisp" / d.file, file, error)) << error.text();
    const host::ui::DclTile* dialog = file.dialog(d.name);
    ASSERT_NE(dialog, nullptr);
    for (const std::string& key : d.keys)
      EXPECT_TRUE(holdsTile(*dialog, key)) << key;
  }
}

TEST(HatchData, SlidesPatternsAndHelp) {
  // The install folder's pattern file is the host's.
  qvtest::TempInstall install;
  // Compares the bytes, so that the file the command reads its names from lists the same patterns
  // that HATCH can draw.
  EXPECT_EQ(qvtest::readBytes(install.root() / "acad.pat"),
            qvtest::readBytes(kHatchData / "Support" / "acad.pat"));
  // Uses the command's own reader, so the names have the form and the length that the dialog
  // shows.
  const std::vector<std::string> names =
      qv::detail::hatch::PatternNamesOf(qvtest::readBytes(kHatchData / "acad.pat"));
  // More than 24 names are needed to fill two pages of twelve and begin a third, which the dialog
  // tests rely on.
  EXPECT_GE(names.size(), 25u);
  // RCONC, GRANI and BRICK1 are named in the own pattern table, so those tiles would have nothing
  // to draw without them.
  for (const char* name : {"SOLID", "ANSI31", "ANSI37", "NET", "RCONC", "GRANI", "BRICK1"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // BRICK1 is drawn at scale 1: its courses are a real brick's, in millimetres.
  auto brick = host::dxf::findHatchPattern("BRICK1");
  ASSERT_TRUE(brick);
  // Guards the unit of the pattern: a spacing below 50 would draw courses far too narrow at scale
  // 1.
  EXPECT_GE(brick->families.front().spacing, 50);

  // Collects the names of all the slides first: fixed ones here, then one for each pattern, the
  // four methods, the nine own pattern tiles and the eighteen wall tiles.
  std::vector<std::string> slides = {"acad(h-normal)", "acad(h-outer)", "acad(h-ignore)",
                                     "QUARH(whdh01)", "QUARH(whdh02)"};
  // A name cut to the length limit has to match its slide in the cut form, as this is how the
  // dialog asks for it.
  for (const std::string& name : names)
    slides.push_back("acad(" + name + ")");
  for (int i = 1; i <= 4; ++i)
    slides.push_back("QUAR1(hatd0" + std::to_string(i) + ")");
  for (int i = 1; i <= 9; ++i)
    slides.push_back("QUAR1(hat00" + std::to_string(i) + ")");
  // Three kinds with six types each. The names come from the function in wall_hatch.h, so they are
  // not spelled out a second time here.
  for (int kind = 0; kind < 3; ++kind)
    for (int t = 0; t < 6; ++t)
      slides.push_back(
          qv::detail::hatch::wallTypeSlide(t, static_cast<qv::detail::hatch::HatchKind>(kind)));
  const std::vector<std::filesystem::path> folders{kHatchData / "Lisp"};
  for (const std::string& name : slides) {
    host::ui::Slide slide;
    // An expectation and not an assertion, so one run reports all the slides that are missing.
    EXPECT_EQ(host::ui::findSlide(name, folders, slide), host::ErrorStatus::eOk) << name;
  }
  const std::string help = qvtest::readBytes(kHatchData / "QUAR.HLP");
  // The topics for the hatch and the wall hatch help must exist and hold at least one line.
  EXPECT_FALSE(qv::helpTopicLines(help, "HAD").empty());
  EXPECT_FALSE(qv::helpTopicLines(help, "WHD").empty());
}

}  // namespace
}  // namespace hatchtest
