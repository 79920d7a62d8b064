// The pictures of the wall modify dialogs and of the wall dialog libraries, each drawn by the
// trim or the cut it stands for on short fixture walls: the four methods, the cap types of a
// double-wall corner, the opening with and without its sill, the capped wall ends. Faces draw
// black, the inner pair red, finish and sill lines blue.
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "host/os/module_library.h"
#include "host/render/image.h"
#include "host/ui/terminal_presenter.h"
#include "modify/tests/modify_fixture.h"
#include "rxSymbolTables.h"
#include "testing/dialog_pictures.h"
#include "testing/stand_in_presenter.h"

namespace modifytest {
namespace {

constexpr const char* kWallBitmaps = "modify/Qv90Wall/bitmaps/";
constexpr const char* kMurtrimBitmaps = "modify/dialogs/Murtrim/bitmaps/";
constexpr const char* kGapwelBitmaps = "modify/dialogs/Gapwel/bitmaps/";

// The lines across a wall (layer and offset): plain, double (an inner pair) and finished.
const std::vector<std::pair<const char*, double>> kPlainLines = {{kFace, 0}, {kFace, 200}};
const std::vector<std::pair<const char*, double>> kDoubleLines = {
    {kFace, 0}, {kInner, 100}, {kInner, 200}, {kFace, 300}};
const std::vector<std::pair<const char*, double>> kFinishedLines = {
    {kFinish, -30}, {kFace, 0}, {kFace, 200}, {kFinish, 230}};

class WallModifyPictures : public WallModifyTest {
 protected:
  // A wall's lines along X at the heights (each from x0 to x1), or along Y at the widths.
  void alongX(const std::vector<std::pair<const char*, double>>& lines, double x0, double x1) {
    for (const auto& [layer, y] : lines)
      wall(layer, x0, y, x1, y);
  }
  void alongY(const std::vector<std::pair<const char*, double>>& lines, double y0, double y1) {
    for (const auto& [layer, x] : lines)
      wall(layer, x, y0, x, y1);
  }
  // The trim run, then its messages checked: a refused box would leave the walls untrimmed.
  void trim(const std::string& script) {
    const std::string out = run(script);
    EXPECT_EQ(out.find("<*"), std::string::npos) << out;
  }

  // Two plain walls crossing, opened into a clean cross.
  void cross() {
    alongY(kPlainLines, -400, 600);
    alongX(kPlainLines, -400, 600);
    trim("wallcrosstrim\n" + box(-100, -100, 300, 300) + "\n");
  }
  // A stem from below ended on a wall along X, whose near face is opened.
  void tee() {
    alongX(kPlainLines, -400, 600);
    alongY(kPlainLines, -500, 100);
    trim("wallteetrim\n" + box(-100, -100, 300, 300) + "\n");
  }
  // Walls ending short of the corner of an L (the box from inside the L past its outer
  // corner), joined by their faces with the cap type given.
  void corner(const std::vector<std::pair<const char*, double>>& lines, double thickness,
              int capType) {
    const double end = thickness / 2, a = thickness * 1.5, length = thickness * 3;
    for (const auto& [layer, y] : lines)
      wall(layer, length, y, end, y);
    for (const auto& [layer, x] : lines)
      wall(layer, x, end, x, length);
    trim("wallmodifymain\n" +
         ModifyDialog("#click 656\n#set 653 0\n#click " + std::to_string(657 + capType) + "\n") +
         box(a, a, -thickness / 2, -thickness / 2) + "\n");
  }
  // A wall end along X at x 0, capped.
  void cap(const std::vector<std::pair<const char*, double>>& lines) {
    alongX(lines, -500, 0);
    trim("wallcapmodify\n" + box(-150, -150, 150, 450) + "\n");
  }
  // An opening of 900 cut 300 from the end of a wall 1500 long, with the sill or not.
  void opening(const std::vector<std::pair<const char*, double>>& lines, bool sill) {
    alongX(lines, 0, 1500);
    trim("wallopentrim\n#dialog 129\n#click 665\n#set 672 900\n#set 663 200\n#set 667 " +
         std::string(sill ? "1" : "0") + "\n#click 668\n#close 1\n" + at(100, 0) + "\n\n");
  }

  // On the button face: faces black, the inner pair red, finish and sill lines blue; on black
  // the faces draw white.
  host::render::Image picture(bool onFace) {
    EXPECT_EQ(rxMakeLayer(kFace, 7, "CONTINUOUS"), host::ErrorStatus::eOk);
    EXPECT_EQ(rxMakeLayer(kInner, 1, "CONTINUOUS"), host::ErrorStatus::eOk);
    EXPECT_EQ(rxMakeLayer(kFinish, 5, "CONTINUOUS"), host::ErrorStatus::eOk);
    return onFace ? qvtest::faceImage(host.db(), 48, 36)
                  : host::render::renderModelSpaceImage(host.db(), 48, 36, false);
  }
};

TEST_F(WallModifyPictures, EachPictureIsWhatItsToolDraws) {
  const auto wallBitmap = [](int id) {
    return std::string(kWallBitmaps) + std::to_string(id) + ".bmp";
  };
  const auto murtrim = [](int id) {
    return std::string(kMurtrimBitmaps) + std::to_string(id) + ".bmp";
  };
  const auto gapwel = [](int id) {
    return std::string(kGapwelBitmaps) + std::to_string(id) + ".bmp";
  };
  // A dialog's pictures side by side must differ: `group` names the dialog's row of them. The
  // cap types of dialog 136 stand on a black button (its trim type buttons' background), so
  // that bitmap is drawn on black where the others take the button face.
  const struct {
    const char* name;
    const char* group;
    std::vector<std::string> onFace, onBlack;
    std::function<void()> draw;
  } cases[] = {
      {"cross", "methods", {wallBitmap(137), murtrim(130)}, {}, [&] { cross(); }},
      {"tee", "methods", {wallBitmap(138), murtrim(131)}, {}, [&] { tee(); }},
      {"corner",
       "methods",
       {wallBitmap(139), murtrim(132)},
       {},
       [&] { corner(kPlainLines, 200, 2); }},
      {"cap", "methods", {wallBitmap(140), murtrim(133)}, {}, [&] { cap(kPlainLines); }},
      {"cap type 1",
       "cap types",
       {murtrim(138)},
       {wallBitmap(132)},
       [&] { corner(kDoubleLines, 300, 1); }},
      {"cap type 2",
       "cap types",
       {murtrim(139)},
       {wallBitmap(133)},
       [&] { corner(kDoubleLines, 300, 2); }},
      {"cap type 3",
       "cap types",
       {murtrim(140)},
       {wallBitmap(134)},
       [&] { corner(kDoubleLines, 300, 3); }},
      {"cap type 4",
       "cap types",
       {murtrim(141)},
       {wallBitmap(135)},
       [&] { corner(kDoubleLines, 300, 4); }},
      {"opening with its sill",
       "sill",
       {wallBitmap(130), gapwel(145)},
       {},
       [&] { opening(kPlainLines, true); }},
      {"opening without a sill",
       "sill",
       {wallBitmap(131), gapwel(144)},
       {},
       [&] { opening(kPlainLines, false); }},
      {"opening in a double wall",
       "opening",
       {wallBitmap(136)},
       {},
       [&] { opening(kDoubleLines, false); }},
      {"finished wall end", "wall ends", {murtrim(142)}, {}, [&] { cap(kFinishedLines); }},
      {"double wall end", "wall ends", {murtrim(143)}, {}, [&] { cap(kDoubleLines); }},
  };
  std::vector<std::pair<std::string, host::render::Image>> drawn;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    c.draw();
    const host::render::Image image = picture(true);
    for (const std::string& file : c.onFace)
      EXPECT_EQ(qvtest::samePicture(file, image), "");
    for (const std::string& file : c.onBlack)
      EXPECT_EQ(qvtest::samePicture(file, picture(false)), "");
    for (const auto& [group, other] : drawn)
      EXPECT_FALSE(group == c.group && other == image) << "the same as another of " << group;
    drawn.emplace_back(c.group, image);
  }
}

// At the terminal each picture is named in words: the method buttons (which carry no tooltip),
// the opening's sill picture as the check turns it, the pictures of the libraries' dialogs.
TEST_F(WallModifyPictures, TheDialogsNameTheirPicturesInWords) {
  // The library loaded by name for the one call, as its callers load it.
  const auto library = [](const char* name,
                          const std::function<void(host::os::ModuleLibrary&)>& call) {
    return [=] {
      std::string error;
      host::os::ModuleLibrary lib;
      ASSERT_EQ(lib.load(QV_MODULE_BUILD_DIR, name, &error), host::ErrorStatus::eOk) << error;
      call(lib);
    };
  };
  const auto endCap = [](host::os::ModuleLibrary& lib) {
    auto* call = lib.findFunction<int()>("CallWallEndCapDlg");
    ASSERT_NE(call, nullptr);
    call();
  };
  const auto gapwel = [](host::os::ModuleLibrary& lib) {
    auto* call = lib.findFunction<int(int*, int*, double*, double*)>("CallGapwel");
    ASSERT_NE(call, nullptr);
    int sill = 0, fromWallEnd = 0;
    double distance = 0, width = 0;
    call(&sill, &fromWallEnd, &distance, &width);
  };
  const struct {
    const char* name;
    const char* typed;
    std::function<void()> open;
    std::vector<std::string> rows;
  } cases[] = {
      {"wall modify",
       "cancel\n",
       [&] { run("wallmodifymain\n"); },
       {"[654] radio showing \"교차로 정리\"", "[655] radio showing \"T자형 정리\"",
        "[656] radio showing \"L자형 정리\"", "[657] radio showing \"끝 정리\""}},
      {"wall opening",
       "click 667\ncancel\n",
       [&] { run("wallopentrim\n"); },
       {"[664] button showing \"문턱을 그린 개구부\"", "  664 showing \"문턱 없는 개구부\""}},
      {"wall end",
       "cancel\n",
       library("Murtrim", endCap),
       {"[1002] radio \"마구리 유형3\" showing \"마구리 유형3 (안쪽 선을 계단식으로 막음)\"",
        "[1005] picture showing \"중공벽 끝 정리\""}},
      {"opening options",
       "click 1007\nlist\ncancel\n",
       library("Gapwel", gapwel),
       {"[1000] picture showing \"문턱을 그린 개구부\"",
        "[1005] picture showing \"문턱 없는 개구부\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream typed(c.typed);
    std::ostringstream said;
    host::ui::TerminalPresenter person(typed, said);
    host::ui::setPresenter(&person);
    c.open();
    host::ui::setPresenter(&host.presenter());
    for (const std::string& row : c.rows)
      EXPECT_NE(said.str().find(row), std::string::npos) << row << "\n" << said.str();
  }
}

// Answers every dialog with Cancel, keeping the size of each control that shows a picture.
class PictureSizes : public qvtest::StandInPresenter {
 public:
  int runModal(host::ui::DialogView& dialog) override {
    for (const host::ui::ControlView& c : dialog.controls()) {
      const std::string svg = dialog.pictureSvg(c.key);
      if (svg.find("<image") == std::string::npos) continue;
      std::smatch size;
      if (std::regex_search(svg, size, std::regex("<svg[^>]* width=\"(\\d+)\" height=\"(\\d+)\"")))
        sizes[dialog.name() + ":" + c.key] = {std::stoi(size[1]), std::stoi(size[2])};
    }
    dialog.close(host::ui::IDCANCEL);
    return dialog.endCode();
  }
  int messageBox(const std::string&, const std::string&, int) override {
    return host::ui::IDCANCEL;
  }

  std::map<std::string, std::pair<int, int>> sizes;
};

// Each picture button and picture of the dialogs is as large as its 48 x 36 picture and of its
// proportions, so that the picture shows whole, neither cut to the control's middle nor
// squeezed.
TEST_F(WallModifyPictures, EveryPictureShowsWhole) {
  PictureSizes sizes;
  host::ui::setPresenter(&sizes);
  run("wallmodifymain\n");
  run("wallopentrim\n");
  for (const auto& [name, function] : {std::pair{"Murtrim", "CallMurtrim"},
                                       {"Murtrim", "CallWallEndCapDlg"},
                                       {"Gapwel", "CallGapwel"}}) {
    std::string error;
    host::os::ModuleLibrary lib;
    ASSERT_EQ(lib.load(QV_MODULE_BUILD_DIR, name, &error), host::ErrorStatus::eOk) << error;
    if (std::string(function) == "CallGapwel") {
      int sill = 0, fromWallEnd = 0;
      double distance = 0, width = 0;
      lib.findFunction<int(int*, int*, double*, double*)>(function)(&sill, &fromWallEnd, &distance,
                                                                    &width);
    } else {
      lib.findFunction<int()>(function)();
    }
  }
  host::ui::setPresenter(&host.presenter());
  // Dialog 136's eight buttons, 129's picture and four buttons, the library dialogs' four
  // buttons and two pictures (in either mode) and Gapwel's two pictures.
  EXPECT_EQ(sizes.sizes.size(), 8u + 5u + 6u + 2u);
  for (const auto& [control, size] : sizes.sizes) {
    const auto [width, height] = size;
    EXPECT_TRUE(width >= 48 && height >= 36 && std::abs(double(width) / height - 48.0 / 36) < 0.05)
        << control << " " << width << " x " << height;
  }
}

}  // namespace
}  // namespace modifytest
