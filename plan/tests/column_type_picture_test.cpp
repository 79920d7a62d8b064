// After a type is picked in the column dialog, its type button showed a band cut out of the
// type's picture ("원형 기둥" read as "( )"): in the dialog's picture the button's face must
// hold the whole picture, a margin of the face's colour above and below it.
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "host/render/image.h"
#include "host/ui/terminal_presenter.h"
#include "plan/tests/column_fixture.h"

namespace plantest {
namespace {

std::string fromBase64(const std::string& text) {
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, value = 0;
  for (char ch : text) {
    const std::size_t d = digits.find(ch);
    if (d == std::string::npos) break;
    value = value << 6 | int(d);
    if ((bits += 6) >= 8) out += char((value >> (bits -= 8)) & 0xFF);
  }
  return out;
}

// The face of control `key` in a dialog picture: the last embedded bitmap before its caption.
std::optional<host::render::Image> faceOf(const std::string& svg, const std::string& key) {
  const std::string caption = ">[" + key + "]</text>";
  const std::size_t at = svg.find(caption);
  const std::string marker = "base64,";
  const std::size_t data = at == std::string::npos ? at : svg.rfind(marker, at);
  if (data == std::string::npos) return std::nullopt;
  const std::size_t first = data + marker.size(), end = svg.find('"', first);
  return host::render::decodeBmpFile(fromBase64(svg.substr(first, end - first)));
}

class ColumnTypePicture : public ColumnTest {};

TEST_F(ColumnTypePicture, TheTypeButtonShowsThePickedTypesPictureWhole) {
  const std::string file = (install.root() / "column.svg").string();
  std::istringstream in("click 354\nclick 491\npicture " + file + "\ncancel\n");
  std::ostringstream shown;
  host::ui::TerminalPresenter terminal(in, shown);
  host::ui::setPresenter(&terminal);
  run("ColumnDraw\n");
  host::ui::setPresenter(&host.presenter());
  ASSERT_NE(shown.str().find("354 showing \"원형 기둥\""), std::string::npos) << shown.str();
  std::ifstream read(file);
  const std::string svg{std::istreambuf_iterator<char>(read), {}};
  const std::optional<host::render::Image> face = faceOf(svg, "354");
  ASSERT_TRUE(face) << svg.substr(0, 400);
  // The circle's ink stays off the face's first and last rows and columns.
  const host::render::Rgb back = face->at(0, 0);
  for (int x = 0; x < face->width; ++x) {
    EXPECT_EQ(face->at(x, 0), back) << x;
    EXPECT_EQ(face->at(x, face->height - 1), back) << x;
  }
  int ink = 0;
  for (int y = 0; y < face->height; ++y)
    for (int x = 0; x < face->width; ++x)
      ink += face->at(x, y) == back ? 0 : 1;
  EXPECT_GT(ink, 40) << "the circle is drawn";
}

}  // namespace
}  // namespace plantest
