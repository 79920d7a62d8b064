// What the commands need of the install's data: the layer table's rows, the hatch layer, the
// linetype and the patterns, the dialogs with their tiles, the slides and the insulation blocks.
#include <cstdlib>
#include <filesystem>

#include "detail/tests/draw2_fixture.h"
#include "host/dxf/hatch_pattern_file.h"
#include "host/dxf/linetype_file.h"
#include "host/os/text_columns.h"
#include "host/ui/dcl_reader.h"
#include "host/ui/dcl_tile.h"
#include "host/ui/slide_find.h"
#include "runtime/lah_table.h"

namespace draw2test {
namespace {

// Checks the data folder of the source tree directly, without starting a drawing session, so a
// missing or renamed item shows up here by name rather than as a failing command. Each test reads
// its files with the same kind of reader the host offers for them, then looks up the names it
// needs. ASSERT guards what later lines dereference, while EXPECT lets a loop go on and report
// every absent name in one run.
const std::filesystem::path kData = std::filesystem::path(QV_SOURCE_DIR) / "data";

// Searches depth first, the tile itself before its children, because a key may sit at any depth
// inside nested rows and columns.
bool hasTile(const host::ui::DclTile& tile, const std::string& key) {
  if (tile.key() == key) return true;
  for (const host::ui::DclTile& child : tile.children)
    if (hasTile(child, key)) return true;
  return false;
}

TEST(InstallData, LayerTableRowsAndTheHatchLayer) {
  auto rows = qv::readLahTable(kData / "Info" / "Default.lah");
  ASSERT_TRUE(rows);
  for (const char* code : {"C01", "C02", "C03", "C04", "C05", "C11", "C12", "C13", "C15"}) {
    const qv::LahRow* row = qv::findLahRow(*rows, code);
    ASSERT_NE(row, nullptr) << code;
    EXPECT_FALSE(row->layer.empty()) << code;
  }
  // HAT is looked for as a layer name, not as a code, so whichever row carries it will do.
  bool hat = false;
  for (const qv::LahRow& row : *rows)
    hat = hat || row.layer == "HAT";
  EXPECT_TRUE(hat);
}

// The dimension commands' layers: centre line, number text, dimension and bubble text.
TEST(InstallData, DimensionLayerRowsHaveAColourAndAShippedLinetype) {
  // A numeric colour is required: atoi gives 0 for an empty field or a colour name, which falls
  // outside 1 to 255 and fails.
  auto rows = qv::readLahTable(kData / "Info" / "Default.lah");
  ASSERT_TRUE(rows);
  auto linetypes = host::dxf::readLinetypeFile(kData / "Support" / "acad.lin").value();
  for (const char* code : {"C01", "C17", "C21", "C22"}) {
    const qv::LahRow* row = qv::findLahRow(*rows, code);
    ASSERT_NE(row, nullptr) << code;
    EXPECT_FALSE(row->layer.empty()) << code;
    const int color = std::atoi(row->color.c_str());
    EXPECT_TRUE(color >= 1 && color <= 255) << code << " " << row->color;
    bool shipped = false;
    // Both names are put in upper case first, so the table and acad.lin may differ in case but not
    // in spelling.
    for (const auto& def : linetypes)
      shipped = shipped || host::os::upperCp949(def.name) == host::os::upperCp949(row->linetype);
    EXPECT_TRUE(shipped) << code << " " << row->linetype;
  }
}

// These names are compared exactly, so unlike the layer table's linetypes they must also match in
// case.
TEST(InstallData, LinetypeAndPatterns) {
  auto linetypes = host::dxf::readLinetypeFile(kData / "Support" / "acad.lin").value();
  bool hid = false;
  for (const auto& def : linetypes)
    hid = hid || def.name == "HID";
  EXPECT_TRUE(hid);
  auto patterns = host::dxf::readPatternFile(kData / "Support" / "acad.pat");
  for (const char* name : {"NET", "ANSI31", "ANSI37"}) {
    bool found = false;
    for (const auto& p : patterns)
      found = found || p.name == name;
    EXPECT_TRUE(found) << name;
  }
}

TEST(InstallData, DialogsTilesSlidesAndBlocks) {
  struct Dialog {
    const char* file;
    const char* name;
    std::vector<const char*> keys;
  } dialogs[] = {
      {"bcn.dcl",
       "bcn",
       {"elv", "pla", "base", "auto", "hat", "bw", "bd", "bt", "bh", "hw", "hh", "size", "layer",
        "lay", "sld1", "accept", "cancel"}},
      {"fot.dcl",
       "fot",
       {"fot_h_foot", "fot_v_foot",  "fot_h_colu",  "fot_v_colu",    "fot_p_size",   "fot_d1",
        "fot_d2",     "fot_p_nx",    "fot_p_ny",    "fot_repeat",    "fot_b_cut",    "fot_p_draw",
        "fot_s_draw", "fot_l_name1", "fot_l_name2", "fot_lay_image", "fot_lay_text", "fot_image",
        "help",       "accept",      "cancel"}},
      {"hline.dcl",
       "hline",
       {"hline1", "hline2", "hline3", "hline4", "hline5", "hline6", "ll", "ss", "ss_txt", "accept",
        "cancel"}},
      {"insul.dcl",
       "insul",
       {"exp_ins", "insul_lay_txt", "insul_lay", "ins0", "ins1", "ins2", "ins3", "ins4", "ins5",
        "ins6", "ins7", "ins8", "accept", "cancel"}},
      {"wall.dcl",
       "gwall_data",
       {"l1", "n1", "len", "wid", "hgt", "l", "c", "r", "o", "n", "i", "accept", "cancel"}},
      {"dtoil.dcl",
       "dtoil",
       {"washbowl", "urinal", "cubicle", "s_style", "toil_img", "cu_box", "non", "one", "two",
        "all", "p_thk", "dtoil_lay", "dtoil_lay_txt", "accept", "cancel"}},
      {"dtoil.dcl",
       "s_style",
       {"s0", "s1", "s2", "s3", "s4", "s5", "d0", "d1", "d2", "d3", "d4", "d5", "e0", "e1", "e2",
        "accept", "cancel"}},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.file);
    host::ui::DclFile file;
    host::ui::DclError error;
    ASSERT_TRUE(host::ui::readDclFile(kData / "Lisp" / d.file, file, error)) << error.text();
    const host::ui::DclTile* dialog = file.dialog(d.name);
    ASSERT_NE(dialog, nullptr);
    // The key may be anywhere under the dialog, so moving a tile within the layout passes, but
    // renaming it does not.
    for (const char* key : d.keys)
      EXPECT_TRUE(hasTile(*dialog, key)) << key;
  }
  const std::vector<std::filesystem::path> folders{kData / "Lisp"};
  // A name such as QUARH(codh01) means the slide codh01 inside the library QUARH; a plain name
  // such as bcn1 is a slide of its own. All are searched for in the Lisp folder alone.
  std::vector<std::string> slides = {"bcn1", "bcn2", "QUARH(codh01)", "QUARH(fodh01)",
                                     "QUARH(codh03)"};
  for (int i = 1; i <= 6; ++i)
    slides.push_back("QUAR1(hline" + std::to_string(i) + ")");
  for (int i = 0; i <= 8; ++i)
    slides.push_back("QUAR2(INS" + std::to_string(i) + ")");
  // Each family has the plain slides 0 to 5, then for kinds 3 to 5 four sides numbered kind * 10 +
  // side: kind 4 gives 40 to 43. That makes 6 + 12 = 18 names per family.
  for (const char* family : {"s", "d"}) {
    for (int i = 0; i <= 5; ++i)
      slides.push_back(std::string("QUAR4(") + family + std::to_string(i) + ")");
    for (int kind = 3; kind <= 5; ++kind)
      for (int side = 0; side <= 3; ++side)
        slides.push_back(std::string("QUAR4(") + family + std::to_string(kind * 10 + side) + ")");
  }
  // The e family has only these three plain slides and no side views.
  for (int i = 0; i <= 2; ++i)
    slides.push_back("QUAR4(e" + std::to_string(i) + ")");
  for (const std::string& name : slides) {
    host::ui::Slide slide;
    EXPECT_EQ(host::ui::findSlide(name, folders, slide), host::ErrorStatus::eOk) << name;
  }
  // Only presence as a regular file is checked for the blocks; their contents are not read.
  for (int i = 1; i <= 5; ++i)
    EXPECT_TRUE(std::filesystem::is_regular_file(kData / "Libr" / "symb" /
                                                 ("insul" + std::to_string(i) + ".dxf")));
  EXPECT_TRUE(std::filesystem::is_regular_file(kData / "Libr" / "symb" / "gwd_frm.dxf"));
  for (const char* block :
       {"1p-t117", "1p-t206", "1p-t205", "1p-t214", "1p-t211", "1p-t204", "2p-t117", "2p-t206",
        "2p-t205", "2p-t214", "2p-t211", "2p-t204", "2e-t111", "2e-t201", "2e-t203"})
    EXPECT_TRUE(
        std::filesystem::is_regular_file(kData / "Libr" / "toil" / (std::string(block) + ".dxf")))
        << block;
}

}  // namespace
}  // namespace draw2test
