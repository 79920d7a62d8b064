// Boxes picked on the inserted form are stored in form units, in the world whatever the UCS,
// and titles land in them centred or fitted, one text a box however often they are written.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "forms/borderix_dialog.h"
#include "forms/borderix_settings.h"
#include "forms/form_box_file.h"
#include "forms/tests/borderix_fixture.h"
#include "forms/title_writing.h"
#include "host/db/database.h"
#include "host/db/text_style_table_record.h"
#include "host/db/true_type_font.h"
#include "host/dxf/dxf_reader.h"
#include "host/editor/session.h"
#include "runtime/dwg_preview.h"
#include "runtime/font_combos.h"
#include "runtime/layer_variants.h"
#include "runtime/profile_settings.h"
#include "runtime/registry_settings.h"
#include "testing/temp_install.h"

namespace formstest {
namespace {

using host::geom::Point3d;

// The raw text of a key, so that tests see the stored format and not the parsed box.
std::string storedBox(const std::string& form, const char* key) {
  std::string value;
  ReadIniString("FORM", key, value, "<none>", qv::forms::formBoxFileOf(form));
  return value;
}

TEST(FormBoxFile, ABoxIsStoredInFormUnitsAndReadAtAnyScale) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv_form_box_test";
  std::filesystem::create_directories(dir);
  // The .dwg itself is never created: the box functions work from the path alone, and the box file
  // takes its place with the extension .cdf.
  const std::string form = (dir / "A3FORM.dwg").string();
  EXPECT_EQ(qv::forms::formBoxFileOf(form), (dir / "A3FORM.cdf").string());
  ASSERT_TRUE(qv::forms::WriteFieldBox(form, 100, "Project", {1000, 500, 0}, {5000, 1500, 0}));
  // World corners divided by the scale: 1000 / 100 is 10 and 1500 / 100 is 15, each with six
  // decimals.
  EXPECT_EQ(storedBox(form, "Project"), "10.000000,5.000000,50.000000,15.000000");
  // Writing a box also records under Path which form the file belongs to.
  EXPECT_EQ(storedBox(form, "Path"), form);
  Point3d a, b;
  ASSERT_TRUE(qv::forms::ReadFieldBox(form, 50, "Project", a, b));
  // Read at 50 instead of 100, the same stored 10,5 gives 500,250: a box follows the scale the
  // form is inserted at.
  EXPECT_EQ(a, Point3d(500, 250, 0));
  EXPECT_EQ(b, Point3d(2500, 750, 0));
  // No form, or a scale that cannot divide, stores nothing.
  EXPECT_FALSE(qv::forms::WriteFieldBox("", 100, "Title", {1, 1, 0}, {2, 2, 0}));
  EXPECT_FALSE(qv::forms::WriteFieldBox(form, 0, "Title", {1, 1, 0}, {2, 2, 0}));
  EXPECT_EQ(storedBox(form, "Title"), "<none>");

  // A box needs four finite numbers. Zeros, tiny values and negative ones are valid, so 0 must not
  // be taken as a sign of an unset box.
  struct Case {
    const char* value;
    bool box;
  } cases[] = {
      {"", false},
      {"1,2,3", false},
      {"1,2,x,4", false},
      {"nan,2,3,4", false},
      {"0,0,420,20", true},  // a form drawn from the origin
      {"0.00005,1,2,3", true},
      {"-3,2.5,3,4.5", true},
  };
  for (const Case& c : cases) {
    // Written past WriteFieldBox, so that values it would refuse can be in the file.
    WriteIniString("FORM", "Title", c.value, qv::forms::formBoxFileOf(form));
    EXPECT_EQ(qv::forms::ReadFieldBox(form, 1, "Title", a, b), c.box) << c.value;
  }
  EXPECT_FALSE(qv::forms::ReadFieldBox("", 1, "Project", a, b));

  // Far boxes: stored only within 1e8 form units, as they read back; refused where the scale
  // takes them past the numbers.
  ASSERT_TRUE(qv::forms::WriteFieldBox(form, 1, "Title", {-1e8, 1, 0}, {1e8, 2, 0}));
  ASSERT_TRUE(qv::forms::ReadFieldBox(form, 1, "Title", a, b));
  EXPECT_EQ(a.x, -1e8);
  EXPECT_EQ(b.x, 1e8);
  EXPECT_FALSE(qv::forms::WriteFieldBox(form, 1, "Title", {-1e50, 1, 0}, {1e50, 2, 0}));
  // The refused write left the earlier box in place, so b.x is still 1e8.
  ASSERT_TRUE(qv::forms::ReadFieldBox(form, 1, "Title", a, b));
  EXPECT_EQ(b.x, 1e8);
  // 1e8 times 1e301 would be 1e309, beyond the largest double of about 1.8e308.
  EXPECT_FALSE(qv::forms::ReadFieldBox(form, 1e301, "Title", a, b));
  // The last value goes over the limit by a single unit, while 1e8 itself was accepted above.
  for (const char* far : {"1e307,0,2e307,1", "1e300,0,2e300,1", "0,0,100000001,1"}) {
    WriteIniString("FORM", "Title", far, qv::forms::formBoxFileOf(form));
    EXPECT_FALSE(qv::forms::ReadFieldBox(form, 1, "Title", a, b)) << far;
  }
  // Dividing by 1e-10 takes 1e300 to 1e310, which is infinite; the stored text stays that of the
  // last loop pass.
  EXPECT_FALSE(qv::forms::WriteFieldBox(form, 1e-10, "Title", {1e300, 0, 0}, {2e300, 1, 0}));
  EXPECT_EQ(storedBox(form, "Title"), "0,0,100000001,1");
  std::filesystem::remove_all(dir);
}

// The picker names a form "A2form.dxf" when its file is A2FORM.DXF: its boxes are those of
// A2FORM.cdf, and a box picked on it goes there, not into a second file.
TEST(FormBoxFile, TheBoxFileIsFoundWhateverTheCaseTheFormIsNamedIn) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv_form_case_test";
  std::filesystem::create_directories(dir / "FORM");
  // On disk both the folder and the file are in upper case, while the path asked for below differs
  // in both and in the extension.
  WriteIniString("FORM", "Title", "429,42,584,50", dir / "FORM" / "A2FORM.cdf");
  const std::string form = (dir / "form" / "A2form.dxf").string();
  EXPECT_EQ(qv::forms::formBoxFileOf(form), (dir / "FORM" / "A2FORM.cdf").string());
  Point3d a, b;
  ASSERT_TRUE(qv::forms::ReadFieldBox(form, 100, "Title", a, b));
  // 429 and 42 form units at scale 100.
  EXPECT_EQ(a, Point3d(42900, 4200, 0));
  EXPECT_EQ(b, Point3d(58400, 5000, 0));
  ASSERT_TRUE(qv::forms::WriteFieldBox(form, 100, "Scale", {42900, 1000, 0}, {46400, 1800, 0}));
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir / "FORM"))
    files.push_back(e.path().filename().string());
  // One entry only: the write for A2form.dxf went into the existing file.
  EXPECT_EQ(files, std::vector<std::string>{"A2FORM.cdf"});
  EXPECT_EQ(storedBox(form, "Scale"), "429.000000,10.000000,464.000000,18.000000");
  std::filesystem::remove_all(dir);
}

TEST(TitlePlacement, AShortTextIsCentredALongOneFittedInsetByHalfItsHeight) {
  const Point3d p1{1000, 1000, 0}, p2{6000, 2000, 0};
  // The box is 5000 wide and the text 3000 by 300, which is below 5000 - 300 = 4700, so it is
  // centred at 3500,1500. In DXF terms, modes 1 and 2 are centre and middle.
  qv::forms::TitlePlacement c = qv::forms::placeTitle(p1, p2, 3000, 300);
  EXPECT_FALSE(c.fitted);
  EXPECT_EQ(c.horizontalMode, 1);
  EXPECT_EQ(c.verticalMode, 2);
  EXPECT_EQ(c.position, Point3d(3500, 1500, 0));
  EXPECT_EQ(c.alignment, Point3d(3500, 1500, 0));
  // Reaching W - ty fits; the corners' order does not matter.
  qv::forms::TitlePlacement f = qv::forms::placeTitle(p2, p1, 4700, 300);
  EXPECT_TRUE(f.fitted);
  EXPECT_EQ(f.horizontalMode, 5);
  EXPECT_EQ(f.verticalMode, 1);
  // Exactly 4700 already fits. Half the height, 150, comes off both sides (1000 + 150 and 6000 -
  // 150) and off the middle line (1500 - 150). Modes 5 and 1 are fit and bottom.
  EXPECT_EQ(f.position, Point3d(1150, 1350, 0));
  EXPECT_EQ(f.alignment, Point3d(5850, 1350, 0));
}

TEST(TitlePlacement, TheScaleTitleIsOneOverTheScaleAndNoneWithoutOne) {
  const qv::forms::TitleField& scale = *qv::forms::titleFieldByCode(qv::forms::kScaleField);
  EXPECT_EQ(qv::forms::titleText(scale, "", 50), "1 / 50");
  EXPECT_EQ(qv::forms::titleText(scale, "", 0.5), "1 / 0.5");
  // With a scale of 0 the title is empty, not "1 / 0".
  EXPECT_EQ(qv::forms::titleText(scale, "", 0), "");
  // Other fields return the text given and pay no heed to the scale.
  EXPECT_EQ(qv::forms::titleText(*qv::forms::titleFieldByKey("project"), "공사", 0), "공사");
}

// Starts with one registered, current form that has a border but no box file, so a test decides
// which boxes exist.
class BorderixTitlesTest : public BorderixTest {
 protected:
  void SetUp() override {
    BorderixTest::SetUp();
    form = makeForm("A3FORM");
    registerForms({form}, form);
  }
  std::string form;
};

TEST_F(BorderixTitlesTest, APickedBoxIsStoredInFormUnitsAndItsCheckSet) {
  run("BORDERIX\n");
  act("#set 115 100\n#click 1\n");
  // The two points follow the window block and so answer the command that button 123 queued.
  const std::string said = act("#click 123\n", "1000,500\n5000,1500\n");
  EXPECT_EQ(host.session().postedTexts().back(), "QvBorderixBoxPoint ");
  EXPECT_NE(said.find("\n<*주의*> 좌측 하단에서 우측 상단으로 설정."), std::string::npos) << said;
  EXPECT_NE(said.find("\n공사명이 쓰일 칸의 좌측 하단 점: "), std::string::npos) << said;
  EXPECT_NE(said.find("\n공사명이 쓰일 칸의 우측 상단 점: \n"), std::string::npos) << said;
  EXPECT_EQ(storedBox(form, "Project"), "10.000000,5.000000,50.000000,15.000000");
  // Control 170 is the check of the Project box; it is set once the box is stored.
  EXPECT_EQ(control(170).value, "1");
  EXPECT_TRUE(window()->isWindowVisible());
  // The log is read because by now the window is back: only there can it be seen that it was
  // hidden during the pick.
  const auto& log = host.presenter().log();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "modeless dialog 101 \"QuarVent Drawing Form Dialog\" hidden"),
            log.end());
}

// A box file that took no write was said as a box too far to store: the file and why are said,
// the check stays off and the file as it was.
TEST_F(BorderixTitlesTest, ABoxFileThatCannotBeWrittenIsSaidWithItsReason) {
  // The file has to exist before its permissions can be taken away; the Building box gives it
  // content to compare afterwards.
  writeBoxes(form, "Building=10,40,60,60\r\n");
  const std::filesystem::path file = qv::forms::formBoxFileOf(form);
  const std::string before = qvtest::readBytes(file);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  run("BORDERIX\n");
  act("#set 115 100\n#click 1\n");
  const std::string said = act("#click 123\n", "1000,500\n5000,1500\n");
  // Write permission is given back before the checks, so a failing check cannot leave the file
  // read-only.
  std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_NE(
      said.find("<*ERROR*> " + file.string() + ": 파일을 쓸 수 없습니다: 읽기 전용 파일입니다."),
      std::string::npos)
      << said;
  // The message for a box too far away must not appear in place of the real reason.
  EXPECT_EQ(said.find("너무 멀어"), std::string::npos) << said;
  EXPECT_EQ(control(170).value, "0");
  EXPECT_EQ(qvtest::readBytes(file), before);
}

TEST_F(BorderixTitlesTest, UnderAnotherUcsTheBoxAndItsTitleStayInTheWorld) {
  // Moves the UCS origin to world 100,200.
  run("ucs\no\n100,200\n");
  run("BORDERIX\n");
  act("#set 115 100\n#click 1\n#click 123\n", "0,0\n1000,500\n");
  // Typed 0,0 is world 100,200 and typed 1000,500 is world 1100,700; divided by 100 these give 1,2
  // and 11,7.
  EXPECT_EQ(storedBox(form, "Project"), "1.000000,2.000000,11.000000,7.000000");
  act("#set 108 가\n#click 3000\n");
  auto t = titles();
  ASSERT_EQ(t.size(), 1u);
  // The middle of world 100..1100 by 200..700.
  EXPECT_EQ(t[0].alignment, Point3d(600, 450, 0));
}

TEST_F(BorderixTitlesTest, ACancelledPickStoresNothingAndAClosedWindowCancelsItsRequest) {
  run("BORDERIX\n");
  // "#break" is the Escape at the first corner; the second try below gives one corner and then
  // breaks.
  act("#set 115 100\n#click 1\n#click 124\n", "#break\n");
  EXPECT_EQ(storedBox(form, "Building"), "<none>");
  EXPECT_TRUE(window()->isWindowVisible());
  act("#click 124\n", "0,0\n#break\n");
  EXPECT_EQ(storedBox(form, "Building"), "<none>");
  EXPECT_TRUE(window()->isWindowVisible());
  // Closing the window cancels the box request it queued.
  const std::string said = act("#click 124\n#close cancel\n", "line\n0,0\n10,0\n\n");
  EXPECT_EQ(window(), nullptr);
  // The prompt for the corners never came up, so the queued request was dropped and did not eat
  // the lines that follow.
  EXPECT_EQ(said.find("쓰일 칸"), std::string::npos) << said;
  EXPECT_EQ(storedBox(form, "Building"), "<none>");
  // The typed points reached the LINE command and drew its single line.
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(BorderixTitlesTest, BoxPointWithoutAWindowOrBeforeAnyFieldStoresNothing) {
  const std::string said = run("QvBorderixBoxPoint\n");
  // With no window open the command ends before it asks for a corner.
  EXPECT_EQ(said.find("쓰일 칸"), std::string::npos) << said;
  const std::string asked = run("BORDERIX\nQvBorderixBoxPoint\n0,0\n10,10\n");
  // With the window open but no field chosen the prompt comes up with an empty field name, and
  // both points are taken without a box file being made.
  EXPECT_NE(asked.find("\n 쓰일 칸의 좌측 하단 점: "), std::string::npos) << asked;
  EXPECT_FALSE(std::filesystem::exists(qv::forms::formBoxFileOf(form)));
}

TEST_F(BorderixTitlesTest, TitlesAreCentredOrFittedAndWritingAgainKeepsOneABox) {
  // Title has its corners in reverse order and still counts as 10..60 by 70..90, middle 35,80.
  // Designer has only three numbers and so gets no title, which leaves four texts for five keys.
  writeBoxes(form,
             "Project=10,10,110,30\r\nBuilding=10,40,60,60\r\nScale=0,0,50,8\r\n"
             "Title=60,90,10,70\r\nDesigner=1,2,3\r\n");
  saveAs("plan");
  run("BORDERIX\n");
  const std::string longName = "아주 긴 건물 이름을 적은 제목입니다 정말로 길어요";
  act("#set 108 가\n#set 109 " + longName +
      "\n#set 110 평면도\n#set 111 김설계\n#set 115 100\n#click 1\n");
  auto t = titles();
  ASSERT_EQ(t.size(), 4u);
  // In the order written: Project, Building, Title, then Scale.
  EXPECT_EQ(t[0].text, "가");
  EXPECT_EQ(t[0].horizontal, 1);
  EXPECT_EQ(t[0].vertical, 2);
  EXPECT_EQ(t[0].alignment, Point3d(6000, 2000, 0));
  EXPECT_EQ(t[0].height, 300);
  EXPECT_EQ(t[1].text, longName);
  EXPECT_EQ(t[1].horizontal, 5);
  EXPECT_EQ(t[1].vertical, 1);
  // The text's height is taken from where it was placed and not from a fixed number: the box spans
  // 4000..6000, its middle is 5000, and the bottom line lies half a height below.
  const double half = 5000 - t[1].position.y;  // ty/2 below the box's middle
  EXPECT_GT(half, 0);
  EXPECT_DOUBLE_EQ(t[1].position.x, 1000 + half);
  EXPECT_DOUBLE_EQ(t[1].alignment.x, 6000 - half);
  EXPECT_DOUBLE_EQ(t[1].alignment.y, t[1].position.y);
  EXPECT_EQ(t[2].text, "평면도");
  EXPECT_EQ(t[2].alignment, Point3d(3500, 8000, 0));
  EXPECT_EQ(t[3].text, "1 / 100");
  EXPECT_EQ(t[3].alignment, Point3d(2500, 400, 0));

  // Written again, every box still holds one text; a scale of 0 writes no scale title.
  act("#click 3000\n#click 3000\n");
  EXPECT_EQ(titles().size(), 4u);
  act("#set 115 0\n#click 3000\n");
  // With the scale set to 0 no text may read as a division by it.
  for (const Title& title : titles())
    EXPECT_NE(title.text, "1 / 0");
}

TEST_F(BorderixTitlesTest, ABoxDeletedInThePositionListClearsItsCheck) {
  writeBoxes(form, "Project=10,10,110,30\r\nTitle=10,40,60,60\r\n");
  run("BORDERIX\n");
  act("#set 115 100\n#click 1\n");
  EXPECT_EQ(control(170).value, "1");
  // Button 184 opens the position list as dialog 182, in which 186 deletes the Project entry.
  act("#click 184\n#dialog 182\n#click 186\n#close ok\n");
  EXPECT_EQ(control(170).value, "0");
  // The check of the Title box stays on; only the deleted box loses its own.
  EXPECT_EQ(control(173).value, "1");
  // The key itself is gone from the file, not merely emptied.
  EXPECT_EQ(storedBox(form, "Project"), "<none>");
}

TEST_F(BorderixTitlesTest, WritingWithoutAnyBoxIsRefusedWithAMessage) {
  run("BORDERIX\n");
  // The script answers the message box and states the text it must show.
  act("#set 108 가\n#click 3000\n#msgbox ok 도면에 대한 글자들의 위치가 설정된게 하나도 "
      "없습니다.\n");
  EXPECT_TRUE(titles().empty());
  // Neither a zoom nor a save is posted when nothing was written.
  EXPECT_TRUE(host.session().postedTexts().empty());
}

TEST_F(BorderixTitlesTest, AnUnusableBoxFileIsNamedWithItsLine) {
  struct Case {
    const char* bytes;
    const char* said;
  } cases[] = {
      {"", "A3FORM.cdf: 빈 파일이어서 글자 위치가 하나도 없습니다."},
      {"\x01\x02garbage\r\n", "A3FORM.cdf: 1번째 줄은 \"이름=값\"이 아니어서 쓸 수 없습니다."},
      {"[FORM]\r\nProject=nan,0,10,10\r\n",
       "A3FORM.cdf: 2번째 줄 Project의 위치 \"nan,0,10,10\"은(는) 유한한 수 네 개가 아니거나 "
       "1e+08보다 멀어서 쓸 수 없습니다."},
      {"[FORM]\r\nPath=x\r\n\r\nTitle=0,0,inf,10\r\nProject=10,10,110,30\r\n",
       "A3FORM.cdf: 4번째 줄 Title의 위치"},
      {"[OTHER]\r\nProject=10,10,110,30\r\n", "A3FORM.cdf: [FORM] 구역이 없어"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::ofstream(qv::forms::formBoxFileOf(form), std::ios::binary) << c.bytes;
    // A new drawing for each case, so that nothing carries over from the one before.
    freshDrawing();
    run("BORDERIX\n");
    const std::string said = act("#set 108 가\n#set 115 100\n#click 1\n#close cancel\n");
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  // A sound file says nothing.
  writeBoxes(form, "Project=10,10,110,30\r\n");
  freshDrawing();
  run("BORDERIX\n");
  const std::string said = act("#set 108 가\n#set 115 100\n#click 1\n#close cancel\n");
  EXPECT_EQ(said.find("A3FORM.cdf"), std::string::npos) << said;
}

// A box file with a UTF-8 mark wrote no title, a box at 1e300 put its title there, and a long
// file was parsed again for every key.
TEST_F(BorderixTitlesTest, ABoxFileIsReadOnceInItsCodingAndAFarBoxIsNamed) {
  std::string longFile = "[FORM]\r\nProject=10,10,110,30\r\n";
  // The notes come after the one box that matters, so reading the file costs 600,000 lines while
  // the result is the same single title.
  for (int i = 0; i < 600000; ++i)
    longFile += "Note" + std::to_string(i) + "=x\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t titles;
    const char* said;  // "" when nothing is said
  } cases[] = {
      {"a UTF-8 mark", "\xEF\xBB\xBF[FORM]\r\nProject=10,10,110,30\r\n", 1, ""},
      {"UTF-8 without one", "[FORM]\r\n; 표제 위치\r\nProject=10,10,110,30\r\n", 1, ""},
      {"a far box", "[FORM]\r\nProject=1e300,10,1.5e300,30\r\n", 0,
       "A3FORM.cdf: 2번째 줄 Project의 위치 \"1e300,10,1.5e300,30\"은(는) 유한한 수 네 개가 "
       "아니거나 1e+08보다 멀어서 쓸 수 없습니다."},
      {"600,000 lines", longFile, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(qv::forms::formBoxFileOf(form), std::ios::binary) << c.bytes;
    // Titles are counted per case, so each case needs a drawing without earlier ones.
    freshDrawing();
    run("BORDERIX\n");
    const auto started = std::chrono::steady_clock::now();
    const std::string said = act("#set 108 가\n#set 115 100\n#click 1\n#close cancel\n");
    // A generous bound: one pass over the long file keeps well within it, a pass for every key
    // would not.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_EQ(titles().size(), c.titles) << said;
    if (*c.said) {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_EQ(said.find("A3FORM.cdf"), std::string::npos) << said;
    }
  }
  // A box picked into a file with a UTF-8 mark leaves one [FORM] section, the file UTF-8 still.
  std::ofstream(qv::forms::formBoxFileOf(form), std::ios::binary)
      << "\xEF\xBB\xBF[FORM]\r\n; 표제 위치\r\nProject=10,10,110,30\r\n";
  // The file begins with a mark and a Korean comment, both of which have to come through the
  // write.
  ASSERT_TRUE(qv::forms::WriteFieldBox(form, 1, "Title", {1, 2, 0}, {3, 4, 0}));
  std::ifstream in(qv::forms::formBoxFileOf(form), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF[FORM]\r\n; 표제 위치\r\n")) << bytes;
  // The first and the last match are the same one, so the new key went into the existing section.
  EXPECT_EQ(bytes.find("[FORM]"), bytes.rfind("[FORM]")) << bytes;
  // The old value keeps its own spelling while the new one has six decimals.
  EXPECT_EQ(qv::forms::storedFieldBox(form, "Project"), "10,10,110,30");
  EXPECT_EQ(qv::forms::storedFieldBox(form, "Title"), "1.000000,2.000000,3.000000,4.000000");
}

TEST_F(BorderixTitlesTest, TitlesTakeTheStyleGroupsLayerAndFont) {
  writeBoxes(form, "Project=10,10,110,30\r\nDwgNo=10,40,60,60\r\n");
  CRegistrySettings& r = qv::forms::borderixSettings();
  // Project has settings of its own, while DwgNo takes those of the Etc group.
  r.WriteString("Config", "Project_Layer", "TITLE").report();
  r.WriteInt("Config", "Project_Color", 3).report();
  r.WriteDouble("Config", "Project_Height", 5.0).report();
  r.WriteString("Config", "Etc_Layer", "ETCLAYER").report();
  r.WriteString("Config", "Etc_UniFont", "romans.shx").report();
  run("BORDERIX\n");
  act("#set 108 가\n#set 116 A-101\n#set 115 10\n#click 1\n");
  auto t = titles();
  ASSERT_EQ(t.size(), 2u);
  // Height 5 at scale 10 gives 50; the Etc group has no height set and comes out at 30, which is 3
  // at the same scale.
  EXPECT_EQ(t[0].height, 50);
  EXPECT_EQ(t[1].height, 30);
  EXPECT_EQ(GetLayerColorIndex("TITLE"), 3);
  // No colour was set for this group, and its layer comes out as 7.
  EXPECT_EQ(GetLayerColorIndex("ETCLAYER"), 7);
  // The last group's layer and style are left current, as writing a title makes them.
  EXPECT_EQ(sysString("CLAYER"), "ETCLAYER");
  EXPECT_EQ(sysString("TEXTSTYLE"), "romans");

  // A face's style names the file Windows keeps the face in, where other programs look, and
  // records the face beside it, as the font conversion writes it; a shape font is its file.
  const auto style = [&](host::db::Database& db, const char* name) {
    return dynamic_cast<const host::db::TextStyleTableRecord*>(
        db.peek(db.findRecord(host::db::Database::kTextStyleTable, name)));
  };
  // The charset and pitch come from the same helper the expected face is built with, so only the
  // name, weight and slant are fixed here.
  const qv::FaceStyle regular = qv::RegularFaceStyle("굴림");
  const host::db::TrueTypeFont gulim{"굴림", false, false, regular.charset, regular.pitchAndFamily};
  ASSERT_NE(style(host.db(), "굴림"), nullptr);
  EXPECT_EQ(style(host.db(), "굴림")->fileName(), "gulim.ttc");
  host::db::TrueTypeFont face;
  ASSERT_TRUE(host::db::trueTypeFontOf(*style(host.db(), "굴림"), face));
  EXPECT_EQ(face, gulim);
  ASSERT_NE(style(host.db(), "romans"), nullptr);
  EXPECT_EQ(style(host.db(), "romans")->fileName(), "romans.shx");
  // A shape font has no face recorded beside its file.
  EXPECT_FALSE(host::db::trueTypeFontOf(*style(host.db(), "romans"), face));

  // Saved, the file holds the face's file as the style's font (group 3), and read back the
  // style keeps the file and the face.
  const std::filesystem::path saved =
      std::filesystem::path(saveAs("titles")).replace_extension(".dxf");
  std::ifstream in(saved, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // In DXF text the group code stands right-aligned on a line of its own, with the value on the
  // next.
  EXPECT_NE(bytes.find("\n  3\ngulim.ttc\n"), std::string::npos);
  EXPECT_EQ(bytes.find("\n  3\n\xB1\xBC\xB8\xB2\n"), std::string::npos);  // no file "굴림"
  host::dxf::ReadResult back = host::dxf::readDxfFile(saved);
  ASSERT_FALSE(back.error);
  // Asserted, since the style is dereferenced right after.
  ASSERT_NE(style(*back.db, "굴림"), nullptr);
  EXPECT_EQ(style(*back.db, "굴림")->fileName(), "gulim.ttc");
  ASSERT_TRUE(host::db::trueTypeFontOf(*style(*back.db, "굴림"), face));
  EXPECT_EQ(face, gulim);
}

// A drawing titled before names the face itself as the style's file: written again, the style
// names the face's file and keeps its face.
TEST_F(BorderixTitlesTest, AStyleNamingTheFaceAsItsFileGetsTheFacesFile) {
  writeBoxes(form, "Project=10,10,110,30\r\n");
  auto record = std::make_unique<host::db::TextStyleTableRecord>();
  record->setName("굴림");
  record->setFileName("굴림");
  // Bold, unlike the regular face of the test above, so that a face replaced instead of kept would
  // show.
  const host::db::TrueTypeFont bold{"굴림", true, false, 129, 49};
  host::db::setTrueTypeFont(*record, bold);
  // The record is moved into the database here; from now on it is reached through its id.
  const host::db::ObjectId id =
      host::db::addRecordTo(host.db(), host.db().textStyleTableId(), std::move(record));
  ASSERT_FALSE(id.isNull());
  run("BORDERIX\n");
  act("#set 108 가\n#set 115 10\n#click 1\n");
  ASSERT_EQ(titles().size(), 1u);
  const auto* style = dynamic_cast<const host::db::TextStyleTableRecord*>(host.db().peek(id));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->fileName(), "gulim.ttc");
  host::db::TrueTypeFont face;
  ASSERT_TRUE(host::db::trueTypeFontOf(*style, face));
  EXPECT_EQ(face, bold);
}

// Measured at the group's width factor but written at 1, a centred title with leading blanks
// starts left of its box; written again it is replaced, never stacked.
TEST_F(BorderixTest, AFormRegisteredFirstTakesItsTitlesAndRewritesThemInPlace) {
  const std::string a3 = makeForm("A3FORM");
  writeBoxes(a3, "Project=10,10,50,30\r\n");
  qv::forms::borderixSettings().WriteDouble("Config", "Project_Width", 0.7).report();
  run("BORDERIX\n");
  // No form is registered, so the list starts out empty.
  EXPECT_TRUE(formsListed().empty());
  // Registers the first form through the picker: 125 selects the folder and 127 the first entry in
  // it.
  act("#click 121\n#dialog 102\n#select 125 " + forms().string() + "\n#select 127 0\n#close ok\n");
  // The picker spells the name A3form although the file is A3FORM.dxf, and it is this spelling
  // that is registered.
  const std::string picked = (forms() / "A3form.dxf").string();
  EXPECT_EQ(formSlot(0), picked);
  EXPECT_EQ(formCount(), 1);
  EXPECT_EQ(currentForm(), picked);
  EXPECT_EQ(formsListed(), std::vector<std::string>{"A3form"});

  // Twenty leading blanks make the text wider than its box of 100..500.
  const std::string title = std::string(20, ' ') + "가나다";
  act("#set 108 " + title + "\n#set 115 10\n#click 1\n");
  auto t = titles();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, title);
  EXPECT_EQ(t[0].alignment, Point3d(300, 200, 0));
  // The text starts left of the box although its alignment point is the middle, 300,200; the
  // rewrite below has to recognise it all the same.
  EXPECT_LT(t[0].position.x, 100);
  act("#click 3000\n#click 3000\n");
  EXPECT_EQ(titles().size(), 1u);
}

TEST_F(BorderixTitlesTest, InsertAgainBeforeAnyInsertionRestoresTheDrawingsSettings) {
  // Makes a layer that differs from the form's, so that a current layer left changed would be
  // noticed.
  run("-layer\nm\nWORK\n\n");
  setString("CLAYER", "WORK");
  run("OSMODE\n33\n");
  // The window is open but nothing was inserted yet, so the command has no form to repeat.
  run("BORDERIX\nQvBorderixInsert\n");
  EXPECT_TRUE(references().empty());
  EXPECT_EQ(sysString("CLAYER"), "WORK");
  EXPECT_EQ(sysInt("OSMODE"), 33);
  // Layer, snaps and echo must be back as they were even though the command had nothing to do.
  EXPECT_EQ(sysInt("CMDECHO"), 1);

  // After an insertion it inserts the last form again on the form layer.
  act("#set 115 20\n#click 1\n");
  run("QvBorderixInsert\n");
  auto refs = references();
  // The window's insertion comes first and the command's second.
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[1].scale, 20);
  EXPECT_EQ(refs[1].layer, "FORM");
  // The form went on its own layer, and the drafter's is current again afterwards.
  EXPECT_EQ(sysString("CLAYER"), "WORK");
}

TEST_F(BorderixTest, TheShippedFormsCarryAPreviewAndTakeTitlesRightAfterAFirstInsertion) {
  for (const char* paper : {"A1FORM", "A2FORM", "A3FORM"}) {
    std::string dib;
    EXPECT_EQ(qv::ReadDrawingPreview(
                  qvtest::readBytes(install.libr() / "FORM" / (std::string(paper) + ".dxf")), dib),
              qv::PreviewRead::kOk)
        << paper;
  }
  // Registered as .dwg while the preview above was read from the .dxf of the same name.
  const std::string a3 = (install.libr() / "FORM" / "A3FORM.dwg").string();
  registerForms({a3}, a3);
  run("BORDERIX\n");
  act("#set 108 쿼벤트 주택\n#set 116 A-101\n#set 115 100\n#click 1\n");
  EXPECT_EQ(status(), "   EditBox에 필요한 정보를 입력 하시고 [타이틀쓰기] 버튼을 누르세요 !");
  // Keyed by text, since the order of the titles is of no interest here.
  std::map<std::string, Point3d> at;
  for (const Title& t : titles())
    at[t.text] = t.alignment;
  // At scale 100 this is 332.5,62 in form units, the middle of a box that came with the form, as
  // the test writes none.
  EXPECT_EQ(at["쿼벤트 주택"], Point3d(33250, 6200, 0));
  EXPECT_EQ(at["A-101"], Point3d(27250, 2200, 0));
  EXPECT_EQ(at["1 / 100"], Point3d(27250, 1400, 0));
  // Checked last, since looking up a text that was not drawn would add an entry and raise the
  // count.
  EXPECT_EQ(at.size(), 4u);  // with the date
}

}  // namespace
}  // namespace formstest
