// A print job must keep its paper in millimetres and its drawing in device units, cut texts
// that do not fit, and come out as one SVG of stacked pages or one PDF with a page for each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/render/plot_output.h"
#include "host/ui/print_pages.h"

namespace host::commands {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as written, which the PDF checks and the exact SVG comparison rely
// on. A file that cannot be opened gives an empty string.
std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The search resumes one character after each hit, so overlapping matches count as well.
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(PrintPages, UnitsMeasuresAndCutTexts) {
  // At 254 units to the inch a millimetre is exactly 10 units, which keeps the expected sizes
  // whole: 210 mm gives 2100.
  ui::PrintPages pages(210, 297, 254);
  EXPECT_EQ(pages.pageWidth(), 2100);
  EXPECT_EQ(pages.pageHeight(), 2970);
  EXPECT_EQ(pages.fromMillimetres(15), 150);
  ui::PrintFont font;
  // A point is 1/72 inch, so 9 points are 9 / 72 * 254 = 31.75 units, rounded to 32.
  font.height = pages.fromPoints(9);
  EXPECT_EQ(font.height, 32);
  EXPECT_GT(pages.textWidth("XXXX", font), pages.textWidth("XX", font));
  // Measuring text must not open a page.
  EXPECT_EQ(pages.pageCount(), 0);

  // The first text opens page one by itself, so the single startPage below brings the count to
  // two.
  pages.text({0, 0, 2000, 40}, "짧은 글", font);
  pages.text({0, 0, 60, 40}, "a rather long text that cannot fit", font);
  pages.startPage();
  pages.line(0, 0, 100, 0);
  ASSERT_EQ(pages.pageCount(), 2);
  const std::string first = pages.pageSvg(0);
  EXPECT_NE(first.find(">짧은 글</text>"), std::string::npos);
  EXPECT_NE(first.find("...</text>"), std::string::npos);
  EXPECT_EQ(first.find("cannot fit"), std::string::npos);
  EXPECT_NE(first.find("width=\"210mm\""), std::string::npos);
  EXPECT_EQ(pages.pageSvg(1).find("<text"), std::string::npos);
}

TEST(PrintPages, WrittenAsStackedSvgOrOnePdfPageEach) {
  ui::PrintPages pages(100, 50, 254);
  pages.text({0, 0, 500, 40}, "one", {});
  pages.startPage();
  pages.text({0, 0, 500, 40}, "two", {});
  const std::string stacked = render::stackPages(pages.pageSvgs());
  EXPECT_NE(stacked.find("id=\"page-1\""), std::string::npos);
  // A page 50 mm high is 500 units, and the second one starts at 525, which leaves a gap of 25
  // units.
  EXPECT_NE(stacked.find("id=\"page-2\" transform=\"translate(0 525)\""), std::string::npos);
  EXPECT_LT(stacked.find(">one<"), stacked.find(">two<"));
  EXPECT_EQ(occurrences(stacked, "<svg"), 1u);

  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("qv_print_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string error;
  ASSERT_EQ(render::writePlotPages(pages.pageSvgs(), folder / "list.svg", error), ErrorStatus::eOk);
  EXPECT_EQ(fileText(folder / "list.svg"), stacked);
  ASSERT_EQ(render::writePlotPages(pages.pageSvgs(), folder / "list.pdf", error), ErrorStatus::eOk)
      << error;
  const std::string pdf = fileText(folder / "list.pdf");
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  // "/Type /Page" also matches the page tree's "/Type /Pages", so those hits are subtracted to
  // leave the pages themselves.
  EXPECT_EQ(occurrences(pdf, "/Type /Page") - occurrences(pdf, "/Type /Pages"), 2u);
  // Only the PDF and the SVG: the converter's page files are gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace host::commands
