// A dialog at the terminal must say what its pictures stand for, not the bitmap or slide they
// show, and `picture` must draw each control where the dialog put it, checks and radios with
// their state, bitmaps with their pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "host/ui/control.h"
#include "host/ui/dcl_functions.h"
#include "host/ui/dialog.h"
#include "host/ui/dialog_picture.h"
#include "host/ui/terminal_presenter.h"
#include "host/ui/tests/presenter_guard.h"

namespace host::ui {
namespace {

namespace fs = std::filesystem;

class DialogPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("dialog_picture_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    editor::resources().removeModule("PictureTest");
    fs::remove_all(dir_);
  }
  // Runs the dialog at the terminal with `typed`; what it printed.
  static std::string atTerminal(const std::string& typed, const std::function<void()>& run) {
    std::istringstream in(typed);
    std::ostringstream out;
    TerminalPresenter t(in, out);
    PresenterGuard guard(t);
    run();
    return out.str();
  }
  std::string file(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

TEST_F(DialogPicture, PicturesAreNamedByTheirTipOrWhatTheyStandFor) {
  Dialog d(204, "창문");
  d.addButton(240, "창문 유형 선택").setBitmap(208);
  d.addButton(244, "").setBitmap(232);
  d.setToolTip(244, "Detail/Simple 변환");
  d.addPicture(279, 218);
  d.addButton(IDCANCEL, "취  소");
  const std::string shown = atTerminal("cancel\n", [&] { d.doModal(); });
  EXPECT_NE(shown.find("  [240] button \"창문 유형 선택\"\n"
                       "  [244] button showing \"Detail/Simple 변환\"\n"
                       "  [279] picture showing \"bitmap 218\"\n"),
            std::string::npos)
      << shown;
}

TEST_F(DialogPicture, AnImageButtonIsNamedByTheTextUnderIt) {
  std::ofstream(dir_ / "pat.dcl") << R"(pat : dialog {
  label = "Patterns";
  : row {
    : column { : image_button { key = "0"; width = 10; height = 4; } : text { key = "il0"; } }
    : column { : image_button { key = "1"; width = 10; height = 4; } : text { key = "il1"; } }
  }
  cancel_button;
}
)";
  std::ofstream(dir_ / "ANSI31.sld") << "QVSLIDE 1\nsize 10 10\nv 0 0 10 10 2\n";
  setDclFolders({dir_});
  const int id = loadDialog((dir_ / "pat.dcl").string());
  ASSERT_GT(id, 0) << lastDclError().text();
  DclHandle d = newDialog("pat", id);
  ASSERT_NE(d, nullptr);
  setTile(d, "il0", "ANSI31");
  startImage(d, "0");
  slideImage(0, 0, dimXTile(d, "0"), dimYTile(d, "0"), "ANSI31");
  endImage();
  std::istringstream in("click ansi31\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  std::string clicked;
  actionTile(d, "0", [&](const DclCallbackPacket& p) {
    clicked = p.key;
    doneDialog(p.dialog, 1);
  });
  int status = -1;
  EXPECT_EQ(startDialog(d, status), RTNORM);
  unloadDialog(id);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(clicked, "0");
  EXPECT_NE(out.str().find("  [0] image_button \"ANSI31\"\n"), std::string::npos) << out.str();
}

TEST_F(DialogPicture, AnImageButtonShowsTheValueItWasGiven) {
  std::ofstream(dir_ / "src.dcl") << R"(src : dialog {
  label = "Sources";
  : image_button { key = "acad"; width = 32; height = 1.5; color = -15; }
  : image_button { key = "kor"; width = 32; height = 1.5; color = -15; }
  : image_button { key = "none"; width = 32; height = 1.5; color = -15; }
  cancel_button;
}
)";
  setDclFolders({dir_});
  const int id = loadDialog((dir_ / "src.dcl").string());
  ASSERT_GT(id, 0) << lastDclError().text();
  DclHandle d = newDialog("src", id);
  ASSERT_NE(d, nullptr);
  // Labels right-aligned in 30 characters, a frame drawn over each.
  setTile(d, "acad", "                 AutoCAD Style");
  setTile(d, "kor", "                     Hangul<&>");
  for (const char* key : {"acad", "kor", "none"}) {
    startImage(d, key);
    vectorImage(0, dimYTile(d, key) - 1, dimXTile(d, key) - 1, dimYTile(d, key) - 1, 8);
    endImage();
  }
  std::istringstream in("picture " + (dir_ / "src.svg").string() + "\ncancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  int status = -1;
  EXPECT_EQ(startDialog(d, status), RTNORM);
  unloadDialog(id);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("  [acad] image_button \"AutoCAD Style\"\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("  [kor] image_button \"Hangul<&>\"\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("  [none] image_button\n"), std::string::npos) << shown;
  // The picture writes each value on its button, blanks kept, over the frame drawn there.
  const std::string svg = file("src.svg");
  const std::size_t acad = svg.find(">                 AutoCAD Style</text>");
  EXPECT_NE(acad, std::string::npos) << svg;
  EXPECT_NE(svg.find(">                     Hangul&lt;&amp;&gt;</text>"), std::string::npos) << svg;
  EXPECT_LT(svg.rfind("<line", acad), acad) << svg;
}

TEST_F(DialogPicture, ADclDialogsRowsStandSideBySide) {
  std::ofstream(dir_ / "tiles.dcl") << R"(tiles : dialog {
  label = "Tiles";
  : row {
    : column { : image_button { key = "a"; width = 10; height = 4; } : text { label = "Alpha"; } }
    : column { : image_button { key = "b"; width = 10; height = 4; } : text { label = "Beta"; } }
    : column { : image_button { key = "c"; width = 10; height = 4; } : text { label = "Gamma"; } }
  }
  : boxed_row {
    key = "box";
    label = "A long label for the buttons";
    : button { key = "one"; label = "One"; }
    : button { key = "two"; label = "Two"; }
  }
  cancel_button;
}
)";
  setDclFolders({dir_});
  const int id = loadDialog((dir_ / "tiles.dcl").string());
  ASSERT_GT(id, 0) << lastDclError().text();
  DclHandle d = newDialog("tiles", id);
  ASSERT_NE(d, nullptr);
  std::istringstream in("picture " + (dir_ / "tiles.svg").string() + "\ncancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  int status = -1;
  EXPECT_EQ(startDialog(d, status), RTNORM);
  unloadDialog(id);
  const std::string svg = file("tiles.svg");
  struct Box {
    int x, y, w, h;
  };
  // Buttons in the order written: the image buttons a, b and c (10 x 4 cells, drawn as their
  // images), then One, Two and Cancel.
  std::vector<Box> buttons;
  const std::regex image("<g transform=\"translate\\(([0-9]+),([0-9]+)\\) scale\\(1\\)\">");
  for (std::sregex_iterator m(svg.begin(), svg.end(), image), end; m != end; ++m)
    buttons.push_back({std::stoi((*m)[1]), std::stoi((*m)[2]), 80, 64});
  const std::regex rect(
      "<rect x=\"([0-9]+)\" y=\"([0-9]+)\" width=\"([0-9]+)\" height=\"([0-9]+)\" "
      "fill=\"#e4e4e4\"");
  for (std::sregex_iterator m(svg.begin(), svg.end(), rect), end; m != end; ++m)
    buttons.push_back(
        {std::stoi((*m)[1]), std::stoi((*m)[2]), std::stoi((*m)[3]), std::stoi((*m)[4])});
  ASSERT_EQ(buttons.size(), 6u) << svg;
  auto label = [&](const std::string& s) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(
        svg, m, std::regex("<text x=\"([0-9]+)\" y=\"([0-9]+)\"\\s*>" + s + "</text>")))
        << s << "\n"
        << svg;
    return m.empty() ? Box{-1, -1, 0, 0} : Box{std::stoi(m[1]), std::stoi(m[2]), 0, 0};
  };
  const Box texts[] = {label("Alpha"), label("Beta"), label("Gamma")};
  for (int k = 0; k < 3; ++k) {
    // A tile of the row: its image button at the row's height, its text under it.
    EXPECT_EQ(buttons[k].y, buttons[0].y) << svg;
    EXPECT_EQ(texts[k].x, buttons[k].x) << svg;
    EXPECT_GT(texts[k].y, buttons[k].y + buttons[k].h) << svg;
    EXPECT_EQ(texts[k].y, texts[0].y) << svg;
    if (k > 0) {
      EXPECT_GE(buttons[k].x, buttons[k - 1].x + buttons[k - 1].w) << svg;
    }
  }
  // The boxed row's buttons side by side, under the tiles, inside a frame as wide as its label.
  EXPECT_EQ(buttons[3].y, buttons[4].y) << svg;
  EXPECT_GE(buttons[4].x, buttons[3].x + buttons[3].w) << svg;
  EXPECT_GT(buttons[3].y, texts[0].y) << svg;
  std::smatch frame;
  ASSERT_TRUE(std::regex_search(svg, frame,
                                std::regex("<rect x=\"([0-9]+)\" y=\"([0-9]+)\" width=\"([0-9]+)\" "
                                           "height=\"([0-9]+)\" fill=\"none\" stroke=\"#999\"")))
      << svg;
  const Box box{std::stoi(frame[1]), std::stoi(frame[2]), std::stoi(frame[3]), std::stoi(frame[4])};
  EXPECT_GE(box.w, 28 * 8) << svg;
  for (int k : {3, 4})
    EXPECT_TRUE(box.x < buttons[k].x && buttons[k].x + buttons[k].w < box.x + box.w &&
                box.y < buttons[k].y && buttons[k].y + buttons[k].h < box.y + box.h)
        << k << "\n"
        << svg;
  EXPECT_GT(buttons[5].y, buttons[3].y + buttons[3].h) << svg;
  // Nothing overlaps.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const Box &p = buttons[i], &q = buttons[j];
      EXPECT_TRUE(p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y)
          << i << " and " << j << "\n"
          << svg;
    }
}

TEST_F(DialogPicture, ControlsStandWhereTheDialogPutThemWithTheirState) {
  const fs::path bmp = dir_ / "201.bmp";
  {
    std::ofstream(bmp, std::ios::binary)
        << render::encodeBmpFile(render::Image(8, 8, {200, 10, 10}));
  }
  editor::resources().addBitmap("PictureTest", 201, bmp);
  editor::ResourceModuleScope module("PictureTest");
  Dialog d(206, "창문 그리기 환경 설정");
  d.addCheck(234, "벽끝점에서 거리:").moveWindow({10, 10, 150, 26});
  d.addCheck(276, "목재 창문틀의 폭:").moveWindow({10, 30, 150, 46});
  d.addRadio(270, "", true).moveWindow({200, 10, 240, 50});
  d.addRadio(271, "").moveWindow({250, 10, 290, 50});
  d.control(270)->setToolTip("마구리 유형1");
  d.control(271)->setToolTip("마구리 유형2");
  static_cast<Button*>(d.control(270))->setBitmap(201);
  static_cast<Button*>(d.control(271))->setBitmap(201);
  d.addButton(IDOK, "확 인", ButtonStyle::Default).moveWindow({400, 300, 475, 323});
  d.addButton(IDCANCEL, "취 소");  // not placed: drawn below the placed ones
  d.setChecked(234, true);
  d.setChecked(271, true);
  const std::string typed = "picture " + (dir_ / "setup.svg").string() + "\ncancel\n";
  const std::string shown = atTerminal(typed, [&] { d.doModal(); });
  ASSERT_NE(shown.find("Picture of the dialog: "), std::string::npos) << shown;
  const std::string svg = file("setup.svg");
  // The client area starts at (12, 36): the ticked check's box has its tick, the other none.
  EXPECT_NE(svg.find("<rect x=\"22\" y=\"47.5\" width=\"13\" height=\"13\" fill=\"#fff\""),
            std::string::npos)
      << svg;
  EXPECT_EQ(std::regex_search(svg, std::regex("<path d=\"M24.6 54")), true) << svg;
  EXPECT_EQ(std::regex_search(svg, std::regex("<path d=\"M24.6 74")), false) << svg;
  // The radio that is on is framed; both carry their bitmap's pixels where they stand.
  EXPECT_NE(svg.find("<rect x=\"260\" y=\"44\" width=\"44\" height=\"44\" fill=\"none\" "
                     "stroke=\"#2b4f81\""),
            std::string::npos)
      << svg;
  EXPECT_EQ(svg.find("<rect x=\"210\" y=\"44\" width=\"44\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("translate(212,46)"), std::string::npos) << svg;
  EXPECT_NE(svg.find("data:image/bmp;base64,"), std::string::npos);
  // The default button at its place; Cancel, not placed, below everything placed.
  EXPECT_NE(svg.find("<rect x=\"412\" y=\"336\" width=\"75\" height=\"23\""), std::string::npos)
      << svg;
  std::smatch cancel;
  ASSERT_TRUE(std::regex_search(
      svg, cancel, std::regex("<rect x=\"12\" y=\"([0-9]+)\" width=\"75\" height=\"23\"")))
      << svg;
  EXPECT_GT(std::stoi(cancel[1]), 36 + 323);
}

// A dialog whose controls were given no place is drawn as it looks, not as a column of lines:
// each field beside the text that labels it, a browse button beside its field, the buttons and
// the checks side by side, a list with the numbers of its rows.
TEST_F(DialogPicture, ControlsWithoutAPlaceStandInRowsAsTheyLook) {
  Dialog d(719, "");
  d.addEdit(429, "작성 파일");
  d.addCheck(11003, "파일 존재시 덮어쓰기");
  d.addCheck(11004, "메뉴 검사");
  d.addStatic(-1, "작업 경로");
  d.addEdit(11005);
  d.addButton(11006, "").setBitmap(11001);
  d.addCombo(11007).addString("A0");
  d.get<ComboBox>(11007)->setCurSel(0);
  d.addList(1010).addString("첫째");
  d.addButton(IDOK, "확인", ButtonStyle::Default);
  d.addButton(IDCANCEL, "취소");
  d.addButton(487, "프로젝트 관리기");
  d.setItemText(429, "A101");
  d.setItemText(11005, "/home/me/work");
  const std::string svg = dialogPictureSvg(d);
  // The top of a control's box, and its left edge, found by the text drawn in it.
  auto at = [&](const std::string& shown) {
    const std::size_t text = svg.find(">" + shown + "</text>");
    EXPECT_NE(text, std::string::npos) << shown << "\n" << svg;
    const std::size_t open = svg.rfind("<text x=\"", text);
    return std::make_pair(std::stod(svg.substr(open + 9)),
                          std::stod(svg.substr(svg.find(" y=\"", open) + 4)));
  };
  const auto label = at("작성 파일"), file = at("A101");
  EXPECT_EQ(label.second, file.second);  // the label and its field on one row
  EXPECT_LT(label.first, file.first);
  const auto overwrite = at("파일 존재시 덮어쓰기"), menu = at("메뉴 검사");
  EXPECT_EQ(overwrite.second, menu.second);
  EXPECT_GT(overwrite.second, file.second);
  const auto path = at("작업 경로"), folder = at("/home/me/work");
  EXPECT_EQ(path.second, folder.second);
  // The browse button's bitmap right of the field's box, at its top.
  const std::size_t box = svg.rfind("<rect x=\"", svg.find(">/home/me/work<"));
  const std::size_t browse = svg.rfind("translate(", svg.find("res:11001"));
  ASSERT_NE(browse, std::string::npos) << svg;
  EXPECT_GT(std::stod(svg.substr(browse + 10)), folder.first);
  EXPECT_EQ(std::stod(svg.substr(svg.find(',', browse) + 1)),
            std::stod(svg.substr(svg.find(" y=\"", box) + 4)));
  EXPECT_GT(at("0: 첫째").second, at("A0").second);
  const auto ok = at("확인"), cancel = at("취소"), manager = at("프로젝트 관리기");
  EXPECT_EQ(ok.second, cancel.second);
  EXPECT_EQ(ok.second, manager.second);
  EXPECT_LT(ok.first, cancel.first);
  EXPECT_LT(cancel.first, manager.first);
}

// A list drawn by its owner, whose cells ask the owner their texts, is read at the terminal by
// those texts and drawn at its own size, not shrunk into a tile.
TEST_F(DialogPicture, AnOwnerDrawnListIsListedByItsOwnersTextsAndDrawnAtItsSize) {
  Dialog d(129, "Layer Manager");
  ReportList& list = d.addReport(1000);
  list.setSize(420, 200);
  list.insertColumn(0, "", 0);
  list.insertColumn(1, "Name", 120);
  list.insertColumn(2, "Color", 40);
  const std::vector<std::pair<std::string, int>> layers = {{"0", 7}, {"A-WALL", 1}};
  for (std::size_t i = 0; i < layers.size(); ++i)
    list.setItemData(list.insertItem(-1, ""), std::intptr_t(i));
  list.setCellTextSource([&](int row, int column) -> std::string {
    const auto& layer = layers[std::size_t(list.itemData(row))];
    return column == 1 ? layer.first : column == 2 ? std::to_string(layer.second) : "";
  });
  list.setOwnerDraw([&](Canvas& canvas, const DrawState&) {
    for (int row = 0; row < list.count(); ++row)
      canvas.text({0, 16 * row, 420, 16 * row + 16}, list.shownText(row, 1), Rgb{0, 0, 0},
                  kAlignLeft);
  });
  d.addButton(IDCANCEL, "Exit");
  const std::string typed =
      "list\nselect 1000 1\npicture " + (dir_ / "rows.svg").string() + "\ncancel\n";
  const std::string shown = atTerminal(typed, [&] { d.doModal(); });
  EXPECT_NE(shown.find("      0: \t0\t7\n      1: \tA-WALL\t1\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(">   1000 = A-WALL | 1\n"), std::string::npos) << shown;
  const std::string svg = file("rows.svg");
  // The frame is the list's own size and its picture is drawn unscaled inside it.
  EXPECT_NE(svg.find("width=\"420\" height=\"200\" fill=\"#fff\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(" scale(1)\">"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">A-WALL</text>"), std::string::npos) << svg;
  EXPECT_GE(std::stoi(svg.substr(svg.find("width=\"") + 7)), 420 + 24) << svg;
}

TEST_F(DialogPicture, PictureRadiosDrawnInTurnShowWhichIsOn) {
  Dialog d(206, "문턱 그리기");
  d.addRadio(268, "", true).setBitmap(220);
  d.addRadio(269, "").setBitmap(221);
  d.setToolTip(268, "그려짐");
  d.setToolTip(269, "안그려짐");
  d.setChecked(269, true);
  const std::string svg = dialogPictureSvg(d);
  const std::regex frame("stroke=\"#2b4f81\" stroke-width=\"3\"");
  EXPECT_EQ(std::distance(std::sregex_iterator(svg.begin(), svg.end(), frame), {}), 1) << svg;
  // The frame is round the second tile, which starts a tile and a gap further right.
  EXPECT_NE(svg.find("<rect x=\"134\" y=\"38\" width=\"116\" height=\"116\" fill=\"none\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find(">안그려짐</text>"), std::string::npos);
}

// The hatch dialog's edit boxes carry their labels in their tiles: each label stands left of
// its box on the box's row, the box starting after it.
TEST_F(DialogPicture, AnEditBoxsLabelStandsBesideItsBox) {
  setDclFolders({fs::path(QV_SOURCE_DIR) / "data" / "Lisp"});
  const int id = loadDialog("hatch.dcl");
  ASSERT_GT(id, 0) << lastDclError().text();
  DclHandle d = newDialog("phatch", id);
  ASSERT_NE(d, nullptr);
  setTile(d, "phat_hatangle", "45");
  std::istringstream in("picture " + (dir_ / "hatch.svg").string() + "\ncancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  int status = -1;
  EXPECT_EQ(startDialog(d, status), RTNORM);
  unloadDialog(id);
  setDclFolders({});
  const std::string svg = file("hatch.svg");
  struct Field {
    double x, y, w, h;
  };
  std::vector<Field> boxes;
  const std::regex field(
      "<rect x=\"([0-9.]+)\" y=\"([0-9.]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\" "
      "fill=\"#(fff|eee)\" stroke=\"#777\"");
  for (std::sregex_iterator m(svg.begin(), svg.end(), field), end; m != end; ++m)
    boxes.push_back(
        {std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4])});
  for (const char* label : {"축척:", "각도:", "간격 1:", "간격 2:"}) {
    SCOPED_TRACE(label);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        svg, m,
        std::regex(std::string("<text x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*>") + label + "</text>")))
        << svg;
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    const Field* beside = nullptr;
    for (const Field& b : boxes)
      if (b.y < y && y < b.y + b.h && b.x > x) beside = &b;
    ASSERT_NE(beside, nullptr) << svg;
    EXPECT_GE(beside->x, x + 7 * 4) << svg;
    for (const Field& b : boxes)
      EXPECT_FALSE(b.x <= x && x < b.x + b.w && b.y < y && y < b.y + b.h) << svg;
  }
  EXPECT_NE(svg.find(">45</text>"), std::string::npos) << svg;
}

// Every image tile names its clip the same: in the picture of a dialog with a small tile before
// a large preview, a viewer clipped the preview to the small tile's box, so the preview showed
// a black corner whatever was drawn in it. Each picture must be clipped by its own box.
TEST_F(DialogPicture, APreviewAfterASmallTileIsClippedByItsOwnBox) {
  std::ofstream(dir_ / "preview.dcl") << R"(preview : dialog {
  label = "Preview";
  : row {
    : column {
      : image_button { key = "small"; width = 8; height = 3; color = 0; }
      : edit_box { key = "t"; label = "Offset:"; }
    }
    : image { key = "big"; width = 30; height = 14; color = 0; }
  }
  cancel_button;
}
)";
  setDclFolders({dir_});
  const int id = loadDialog((dir_ / "preview.dcl").string());
  ASSERT_GT(id, 0) << lastDclError().text();
  DclHandle d = newDialog("preview", id);
  ASSERT_NE(d, nullptr);
  // The preview's line moves with the offset typed, as a module redraws it after an edit.
  auto draw = [d](int offset) {
    int w = 0, h = 0;
    dimensionsTile(d, "big", w, h);
    startImage(d, "big");
    fillImage(0, 0, w, h, 0);
    vectorImage(offset, h - 10, offset, offset, 2);
    endImage();
  };
  startImage(d, "small");
  vectorImage(2, 2, 20, 2, 3);
  endImage();
  draw(60);
  actionTile(d, "t", [&](const DclCallbackPacket& p) { draw(std::atoi(p.value.c_str())); });
  std::istringstream in("t = 90\npicture " + (dir_ / "preview.svg").string() + "\ncancel\n");
  std::ostringstream out;
  TerminalPresenter t(in, out);
  PresenterGuard guard(t);
  int status = -1;
  EXPECT_EQ(startDialog(d, status), RTNORM);
  unloadDialog(id);
  setDclFolders({});
  const std::string svg = file("preview.svg");

  // No name is given twice in the picture.
  std::map<std::string, int> names;
  const std::regex named(" id=\"([^\"]+)\"");
  for (std::sregex_iterator m(svg.begin(), svg.end(), named), end; m != end; ++m)
    EXPECT_EQ(++names[(*m)[1]], 1) << (*m)[1] << "\n" << svg;
  // The preview, 240 x 224 pixels, holds the line drawn after the edit, and the clip it names
  // is, where a viewer looks first, the one of its own size.
  const std::size_t big = svg.find(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
      "width=\"240\" height=\"224\"");
  ASSERT_NE(big, std::string::npos) << svg;
  const std::string preview = svg.substr(big, svg.find("</svg>", big) - big);
  EXPECT_NE(preview.find("<line x1=\"90\" y1=\"214\" x2=\"90\" y2=\"90\""), std::string::npos)
      << preview;
  std::smatch clip;
  ASSERT_TRUE(std::regex_search(preview, clip, std::regex("clip-path=\"url\\(#([^)]+)\\)\"")))
      << preview;
  const std::size_t first = svg.find(" id=\"" + clip[1].str() + "\"");
  ASSERT_NE(first, std::string::npos) << svg;
  EXPECT_EQ(svg.substr(first, 120).find("width=\"240\" height=\"224\""),
            (" id=\"" + clip[1].str() + "\"><rect x=\"0\" y=\"0\" ").size())
      << svg.substr(first, 80);
}
}  // namespace
}  // namespace host::ui
