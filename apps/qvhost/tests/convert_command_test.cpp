// The convert subcommand on a small drawing that draws billions of copies: the drawing is saved
// whole, without its preview, and the preview's absence is said.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "apps/qvhost/commands.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/thumbnail_section.h"

namespace qvhost {
namespace {

namespace fs = std::filesystem;

TEST(ConvertCommand, AGridOfBillionsOfCopiesSavesWithoutItsPreviewAndSaysSo) {
  fs::path dir = fs::temp_directory_path() / ("qvhost_convert_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // One INSERT of a block holding a single line, in 32767 rows and 32767 columns: 32767 x 32767 =
  // 1,073,676,289 copies from a file of a few hundred bytes.
  const std::string drawing =
      "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nCELL\n 70\n0\n"
      " 10\n0.0\n 20\n0.0\n 30\n0.0\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
      " 11\n1.0\n 21\n0.0\n 31\n0.0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  8\n0\n  2\nCELL\n"
      " 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n32767\n 71\n32767\n 44\n2.0\n 45\n2.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  // The unnamed stream closes at the end of this statement, so the file is complete on disk before
  // runConvert reads it.
  std::ofstream((dir / "grid.dxf").string(), std::ios::binary) << drawing;
  ConvertOptions o;
  o.input = (dir / "grid.dxf").string();
  o.dxf = (dir / "out.dxf").string();
  ::testing::internal::CaptureStderr();
  // runConvert runs inside the test process, which is why its messages can be captured; the
  // capture ends before the first check, so a failure's own output is not swallowed.
  const int status = runConvert(o);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0);
  EXPECT_NE(errors.find("Preview picture left out of the file: Picture cut short"),
            std::string::npos)
      << errors;
  std::ifstream in(o.dxf, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_FALSE(host::dxf::readThumbnailSection(written));
  host::dxf::ReadResult read = host::dxf::readDxf(written);
  ASSERT_TRUE(read.db);
  // The grid must come back as the one INSERT it was, not as its copies.
  EXPECT_EQ(read.db->modelSpaceEntities().size(), 1u);
  fs::remove_all(dir);
}

// Pictures made by convert draw lines as wide as their lineweights: an entity's own, else a
// pen by its colour for the default one.
TEST(ConvertCommand, PicturesDrawLineweights) {
  fs::path dir = fs::temp_directory_path() / ("qvhost_convert_lw_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The first line is yellow (62 is 2) and has no group 370, so its width comes from its colour's
  // pen; the second is red with a lineweight of its own, 100 hundredths of a millimetre.
  const std::string drawing =
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  8\n0\n 62\n2\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n100.0\n 21\n0.0\n 31\n0.0\n"
      "  0\nLINE\n  8\n0\n 62\n1\n370\n100\n 10\n0.0\n 20\n50.0\n 30\n0.0\n 11\n100.0\n 21\n50.0\n"
      " 31\n0.0\n  0\nENDSEC\n  0\nEOF\n";
  std::ofstream((dir / "lines.dxf").string(), std::ios::binary) << drawing;
  ConvertOptions o;
  o.input = (dir / "lines.dxf").string();
  o.svg = (dir / "lines.svg").string();
  ASSERT_EQ(runConvert(o), 0);
  std::ifstream in(o.svg, std::ios::binary);
  const std::string svg{std::istreambuf_iterator<char>(in), {}};
  // The red line's 1.00 mm is drawn 6 wide; at that ratio the yellow pen's 2.4 stands for 0.40 mm.
  EXPECT_NE(svg.find("stroke=\"#ffff00\" stroke-width=\"2.4\"/>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke=\"#ff0000\" stroke-width=\"6\"/>"), std::string::npos) << svg;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qvhost
