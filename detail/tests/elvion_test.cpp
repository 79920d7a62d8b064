// The elevator dialog library loaded by name and called as its outside caller does: first use,
// switching the type, adding, editing and deleting rows, the layer and colour, what OK and
// Cancel hand back and keep in ELEVATOR.INI, and damaged or missing files.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "detail/Elvion/elevator_info.h"
#include "host/os/module_library.h"
#include "host/ui/dialog.h"
#include "host/ui/list_controls.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"
#include "host/ui/terminal_presenter.h"
#include "rxSymbolTables.h"
#include "testing/headless_host.h"
#include "testing/temp_install.h"

namespace {

using host::ui::Dialog;

// Runs the test's hands on the dialog, then closes it with Cancel unless they ended it.
class ElevatorPresenter : public host::ui::Presenter {
 public:
  std::function<void(Dialog&)> hands;
  std::vector<std::string> boxes;
  int colorAnswer = -1;

  int runModal(host::ui::DialogView& view) override {
    auto* d = dynamic_cast<Dialog*>(&view);
    if (d && hands) hands(*d);
    if (!view.isEnded()) view.close(host::ui::IDCANCEL);
    return view.endCode();
  }
  int messageBox(const std::string& text, const std::string&, int) override {
    boxes.push_back(text);
    return host::ui::IDOK;
  }
  bool fileDialog(const host::ui::FileDialogRequest&, std::string&) override { return false; }
  bool colorDialog(int, bool, int& color) override {
    if (colorAnswer < 0) return false;
    color = colorAnswer;
    return true;
  }
  const std::vector<std::string>& log() const override { return log_; }

 private:
  std::vector<std::string> log_;
};

host::ui::ReportList& sizes(Dialog& d) {
  return *d.get<host::ui::ReportList>(1009);
}

std::vector<std::string> rows(Dialog& d) {
  std::vector<std::string> out;
  const host::ui::ReportList& list = sizes(d);
  for (int r = 0; r < list.count(); ++r) {
    std::string row;
    for (int c = 0; c < list.columnCount(); ++c)
      row += (c ? "," : "") + list.itemText(r, c);
    out.push_back(row);
  }
  return out;
}

class Elvion : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_EQ(library.load(QV_MODULE_BUILD_DIR, "Elvion", &error), host::ErrorStatus::eOk) << error;
    call = library.findFunction<int(ElevatorInfo*, char*, int*)>("CallElvion");
    ASSERT_NE(call, nullptr);
    host::ui::setPresenter(&user);
  }
  void TearDown() override { host::ui::setPresenter(&host.presenter()); }

  // Calls the export with fresh arguments marked so that untouched ones show.
  int show(const std::function<void(Dialog&)>& hands) {
    user.hands = hands;
    std::memset(&info, 0x5a, sizeof info);
    std::strcpy(layer, "untouched");
    colour = -7;
    return call(&info, layer, &colour);
  }
  std::string ini() { return install.readFile("Info/ELEVATOR.INI"); }

  qvtest::TempInstall install;
  qvtest::HeadlessHost host;
  host::os::ModuleLibrary library;
  int (*call)(ElevatorInfo*, char*, int*) = nullptr;
  ElevatorPresenter user;
  ElevatorInfo info{};
  char layer[kElvionLayerMax + 1] = {};
  int colour = 0;
};

TEST_F(Elvion, FirstUseAndOkWithoutARow) {
  rxMakeLayer("STAIR", 6, "CONTINUOUS");
  int picture = 0;
  std::size_t rowCount = 0;
  int selected = 7;
  std::string comboText, colorText;
  bool stayed = false;
  EXPECT_EQ(show([&](Dialog& d) {
              picture = d.get<host::ui::Picture>(1000)->bitmap();
              rowCount = rows(d).size();
              selected = sizes(d).selectedRow();
              comboText = d.itemText(1016);
              colorText = d.itemText(1015);
              for (int id : {1001, 1003, 1005, 1007})
                EXPECT_TRUE(d.isChecked(id)) << id;
              d.click("1");
              stayed = !d.isEnded();
            }),
            0);
  EXPECT_EQ(picture, 133);
  EXPECT_EQ(rowCount, 13u);
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(comboText, "STAIR");
  EXPECT_EQ(colorText, "BYLAYER");
  EXPECT_TRUE(stayed);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0], "작업할 엘리베이터 정보를 선택하십시요.");
  // Cancel hands nothing back and writes nothing.
  EXPECT_EQ(std::string(layer), "untouched");
  EXPECT_EQ(colour, -7);
  EXPECT_EQ(info.type, 0x5a5a5a5a);
  EXPECT_EQ(ini(), "");
}

TEST_F(Elvion, TheLayerFallsBackToZero) {
  std::string comboText;
  show([&](Dialog& d) { comboText = d.itemText(1016); });
  EXPECT_EQ(comboText, "0");
}

TEST_F(Elvion, SwitchingTheTypeWritesTheRowsItLeaves) {
  std::vector<std::string> trunk, back;
  int columns = 0, picture = 0;
  show([&](Dialog& d) {
    d.click("1006");
    trunk = rows(d);
    columns = sizes(d).columnCount();
    picture = d.get<host::ui::Picture>(1000)->bitmap();
    d.click("1005");
    back = rows(d);
  });
  EXPECT_EQ(columns, 6);
  EXPECT_EQ(picture, 130);
  ASSERT_EQ(trunk.size(), 5u);
  EXPECT_EQ(trunk[3], "15,1650,1682,900,800,600");
  ASSERT_EQ(back.size(), 13u);
  EXPECT_EQ(back[0], "06,1450,1032,800");
  const std::string text = ini();
  EXPECT_NE(text.find("[ELEVATOR STANDARD]"), std::string::npos) << text;
  EXPECT_NE(text.find("DATA12=24,2240,1797,1100"), std::string::npos) << text;
  EXPECT_NE(text.find("[ELEVATOR TRUNK]"), std::string::npos) << text;
  EXPECT_EQ(text.find("[ELEVATOR DIALOG]"), std::string::npos) << text;
}

TEST_F(Elvion, AddingEditingAndDeletingRows) {
  std::vector<std::string> added, edited;
  int selected = -1;
  EXPECT_EQ(show([&](Dialog& d) {
              d.click("1010");
              added = rows(d);
              selected = sizes(d).selectedRow();
              d.editLabel("1009", 0, 0, "12a");
              EXPECT_EQ(sizes(d).itemText(0, 0), "0");
              d.editLabel("1009", 0, 0, "7");
              // The rows sort by text: 7 after 24, and the chosen row goes with it.
              d.editLabel("1009", 13, 2, "950");
              edited = rows(d);
              d.click("1");
            }),
            1);
  ASSERT_EQ(added.size(), 14u);
  EXPECT_EQ(added[0], "0,0,0,0");
  EXPECT_EQ(selected, 0);
  ASSERT_EQ(edited.size(), 14u);
  EXPECT_EQ(edited.front(), "06,1450,1032,800");
  EXPECT_EQ(edited.back(), "7,0,950,0");
  EXPECT_EQ(info.persons, 7);
  EXPECT_EQ(info.b, 950);
  std::vector<std::string> reopened;
  show([&](Dialog& d) { reopened = rows(d); });
  EXPECT_EQ(reopened, edited);

  int afterDelete = -1;
  show([&](Dialog& d) {
    sizes(d).selectRow(0);
    d.click("1011");
    afterDelete = sizes(d).selectedRow();
    EXPECT_EQ(rows(d).size(), 13u);
    while (sizes(d).count() > 0) {
      sizes(d).selectRow(0);
      d.click("1011");
    }
    d.click("1011");  // nothing to delete
    d.click("1");
  });
  EXPECT_EQ(afterDelete, 0);
}

// A capacity typed into a new row left the row where it was added while the list reads in
// order by capacity: OK stored the chosen row's place in that unsorted list, and the next opening,
// sorted, chose the car below it ("08 1450 1212" came back as "09 1450 1282").
TEST_F(Elvion, TheCarChosenAfterANewCapacityIsTheCarTheNextOpeningChooses) {
  host::ui::setPresenter(&host.presenter());
  using Car = std::array<int, 4>;  // persons, A, B, entrance
  struct Case {
    const char* capacity;
    int picked;  // the row chosen in the list as shown after the edit
    Car car;
  } cases[] = {
      {"12", 2, {9, 1450, 1282, 800}},  // the new row moves down past the chosen car
      {"7", 13, {7, 0, 0, 0}},          // by text, after 24: the new row chosen
      {"05", 1, {6, 1450, 1032, 800}},  // the new row stays first
  };
  auto carOf = [](const ElevatorInfo& i) { return Car{i.persons, i.a, i.b, i.entrance}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    std::filesystem::remove(install.info() / "ELEVATOR.INI");
    // Add, type the capacity, choose a row, OK; then open again and OK what it chose.
    std::istringstream script(std::string("#dialog 129\n#click 1010\n#edit 1009 0,0 ") +
                              c.capacity + "\n#select 1009 " + std::to_string(c.picked) +
                              "\n#click 1\n#dialog 129\n#click 1\n");
    for (std::string line, error; std::getline(script, line);)
      ASSERT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << line << error;
    ASSERT_EQ(show(nullptr), 1);
    const Car chosen = carOf(info);
    ASSERT_EQ(show(nullptr), 1);
    EXPECT_EQ(carOf(info), chosen) << "the next opening chose another car";
    EXPECT_EQ(chosen, c.car);
    EXPECT_EQ(host.presenter().pending(), 0u);
    EXPECT_FALSE(host.presenter().failed()) << host.presenter().errors().front();
  }
}

TEST_F(Elvion, RowsAsTheFileHoldsThem) {
  install.writeFile("Info/ELEVATOR.INI",
                    "[ELEVATOR DIALOG]\r\nSELECT=5\r\n[ELEVATOR STANDARD]\r\nCOUNT=3\r\n"
                    "DATA0=08 , 1450,1212, 800\r\nDATA1=\r\nDATA2=13,1650,1532,900\r\n");
  std::vector<std::string> loaded;
  int selected = 0;
  show([&](Dialog& d) {
    loaded = rows(d);
    selected = sizes(d).selectedRow();
  });
  EXPECT_EQ(loaded, (std::vector<std::string>{"08,1450,1212,800", "13,1650,1532,900"}));
  EXPECT_EQ(selected, -1);
}

// The library's two files stored under another case are still its files: the settings are read
// and written back in place, not beside them, and the layer table comes from the install folder
// itself, whose copy wins over the Info folder's.
TEST_F(Elvion, ItsFilesAreFoundWhateverTheirCase) {
  std::filesystem::remove(install.root() / "Default.LAH");
  std::string table = install.readFile("Info/Default.lah");
  const std::size_t stair = table.find("STAIR   ");
  ASSERT_NE(stair, std::string::npos);
  table.replace(stair, 8, "LIFT    ");
  install.writeFile("DEFAULT.LAH", table);
  install.writeFile("Info/elevator.ini", "[ELEVATOR DIALOG]\r\nTYPE=1\r\n");
  rxMakeLayer("STAIR", 6, "CONTINUOUS");
  rxMakeLayer("LIFT", 6, "CONTINUOUS");
  int picture = 0;
  std::string comboText;
  EXPECT_EQ(show([&](Dialog& d) {
              picture = d.get<host::ui::Picture>(1000)->bitmap();
              comboText = d.itemText(1016);
              sizes(d).selectRow(0);
              d.click("1");
            }),
            1);
  EXPECT_EQ(picture, 130);
  EXPECT_EQ(comboText, "LIFT");
  EXPECT_EQ(std::string(layer), "LIFT");
  const std::string kept = install.readFile("Info/elevator.ini");
  EXPECT_NE(kept.find("SELECT=0"), std::string::npos) << kept;
  EXPECT_FALSE(std::filesystem::exists(install.info() / "ELEVATOR.INI"));
}

// COUNT=0 over rows showed the default sizes, and the next save dropped the rows.
TEST_F(Elvion, ACountBelowTheRowsHidesNoneAndIsWrittenRight) {
  for (const char* count : {"0", "-1", "1"}) {
    SCOPED_TRACE(count);
    install.writeFile("Info/ELEVATOR.INI",
                      std::string("[ELEVATOR STANDARD]\r\nCOUNT=") + count +
                          "\r\nDATA0=08,1450,1212,800\r\nDATA1=13,1650,1532,900\r\n");
    std::vector<std::string> loaded;
    show([&](Dialog& d) {
      loaded = rows(d);
      sizes(d).selectRow(0);
      d.click("1");
    });
    EXPECT_EQ(loaded, (std::vector<std::string>{"08,1450,1212,800", "13,1650,1532,900"}));
    const std::string text = ini();
    EXPECT_NE(text.find("COUNT=2"), std::string::npos) << text;
    EXPECT_NE(text.find("DATA1=13,1650,1532,900"), std::string::npos) << text;
  }
}

// A session that keeps the dialog open while another saves a row keeps that row: OK writes its
// own change over what is in the file now, not the list it read (a second DATA0 line, which
// no read takes, stays too).
TEST_F(Elvion, OkKeepsARowAnotherSessionSavedMeanwhile) {
  const std::string head = "[ELEVATOR DIALOG]\r\nTYPE=0\r\n[ELEVATOR STANDARD]\r\nCOUNT=2\r\n";
  install.writeFile("Info/ELEVATOR.INI", head +
                                             "DATA0=08,1450,1212,800\r\nDATA1=13,1650,1532,900\r\n"
                                             "DATA0=99,1,1,1\r\n");
  show([&](Dialog& d) {
    install.writeFile("Info/ELEVATOR.INI",
                      "[ELEVATOR DIALOG]\r\nTYPE=0\r\n[ELEVATOR STANDARD]\r\nCOUNT=3\r\n"
                      "DATA0=08,1450,1212,800\r\nDATA1=13,1650,1532,900\r\n"
                      "DATA2=15,1650,1682,900\r\nDATA0=99,1,1,1\r\n");
    sizes(d).selectRow(1);
    d.click("1011");  // this session takes out 13
    d.click("1");
  });
  std::vector<std::string> reopened;
  show([&](Dialog& d) { reopened = rows(d); });
  EXPECT_EQ(reopened, (std::vector<std::string>{"08,1450,1212,800", "15,1650,1682,900"}));
  const std::string text = ini();
  EXPECT_NE(text.find("DATA0=99,1,1,1"), std::string::npos) << text;
  EXPECT_EQ(text.find("13,1650"), std::string::npos) << text;
}

// Another session's rows merged in at OK move the chosen car in the file's list: SELECT is its
// place there, so that the next opening chooses the same car (it pointed one row off).
TEST_F(Elvion, TheCarChosenStaysChosenWhenAnotherSessionsRowsAreMergedIn) {
  const std::string head = "[ELEVATOR DIALOG]\r\nTYPE=0\r\n[ELEVATOR STANDARD]\r\n";
  const std::string r08 = "08,1450,1212,800", r09 = "09,1450,1282,800", r13 = "13,1650,1532,900",
                    r15 = "15,1650,1682,900";
  auto data = [](const std::vector<std::string>& rows) {
    std::string text = "COUNT=" + std::to_string(rows.size()) + "\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
      text += "DATA" + std::to_string(i) + "=" + rows[i] + "\r\n";
    return text;
  };
  struct Case {
    const char* what;
    std::vector<std::string> theirs;  // the list the other session saved meanwhile
    int chosenNext;                   // the row the next opening chooses, -1 none
  } cases[] = {
      {"a row added before the chosen one", {r08, r09, r13, r15}, 3},
      {"a row taken out before the chosen one", {r13, r15}, 1},
      {"their rows saved unsorted", {r15, r08, r13, r09}, 3},
      {"the chosen row taken out", {r08, r13}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    install.writeFile("Info/ELEVATOR.INI", head + data({r08, r13, r15}));
    ASSERT_EQ(show([&](Dialog& d) {
                install.writeFile("Info/ELEVATOR.INI", head + data(c.theirs));
                d.select("1009", 2);  // 15 persons
                d.click("1");
              }),
              1);
    EXPECT_EQ(info.persons, 15);
    int chosen = -2;
    std::string car;
    show([&](Dialog& d) {
      chosen = sizes(d).selectedRow();
      if (chosen >= 0) car = rows(d)[std::size_t(chosen)];
    });
    EXPECT_EQ(chosen, c.chosenNext) << ini();
    if (c.chosenNext >= 0) {
      EXPECT_EQ(car, r15);
    }
  }
}

// The editor "추가" opens on its new row ends when the list is edited another way: left open, it
// wrote its "0" into the row of its old number when the next "추가" ended it, here the row whose
// capacity had just been emptied and had moved to the top.
TEST_F(Elvion, TheAddedRowsEditorEndsWhenTheListIsEditedAnotherWay) {
  host::ui::setPresenter(&host.presenter());
  std::istringstream script(
      "#dialog 129\n#click 1010\n#edit 1009 1,0 \n#click 1010\n#select 1009 0\n#click 1\n");
  for (std::string line, error; std::getline(script, line);)
    ASSERT_TRUE(host::ui::applyDirective(host.presenter(), line, error)) << line << error;
  ASSERT_EQ(show(nullptr), 1);
  EXPECT_EQ(host.presenter().pending(), 0u);
  EXPECT_FALSE(host.presenter().failed()) << host.presenter().errors().front();
  // The first row is the 6-person car, its capacity emptied; the two added rows follow it.
  EXPECT_EQ(info.persons, 0);
  EXPECT_EQ(info.a, 1450);
  EXPECT_EQ(info.b, 1032);
  const std::string text = ini();
  EXPECT_NE(text.find("DATA0=,1450,1032,800\r\nDATA1=0,0,0,0\r\nDATA2=0,0,0,0\r\n"),
            std::string::npos)
      << text;
}

TEST_F(Elvion, ADamagedFileIsReadAsFarAsItIsSound) {
  install.writeFile("Info/ELEVATOR.INI",
                    "[ELEVATOR DIALOG]\r\nTYPE=1\r\nthis line is no key\r\nANCHOR=1\r\nCOLOR=x\r\n"
                    "[ELEVATOR TRUNK]\r\nCOUNT=2\r\nDATA0=11,1450,1532,800,800,750\r\n");
  int picture = 0;
  std::vector<std::string> loaded;
  show([&](Dialog& d) {
    picture = d.get<host::ui::Picture>(1000)->bitmap();
    loaded = rows(d);
  });
  EXPECT_EQ(picture, 131);
  EXPECT_EQ(loaded, std::vector<std::string>{"11,1450,1532,800,800,750"});
}

TEST_F(Elvion, LayerAndColour) {
  rxMakeLayer("STAIR", 6, "CONTINUOUS");
  rxMakeLayer("승강기", 1, "CONTINUOUS");
  std::string name, swatch;
  user.colorAnswer = 3;
  std::string picked;
  EXPECT_EQ(show([&](Dialog& d) {
              d.click("1014");
              picked = d.itemText(1015);
              d.setValue("1016", "승강기");
              name = d.itemText(1015);
              swatch = d.paint(1014).svg();
              sizes(d).selectRow(2);
              d.click("1");
            }),
            1);
  EXPECT_EQ(picked, "초록색");
  EXPECT_EQ(name, "BYLAYER");
  EXPECT_NE(swatch.find("#ff0000"), std::string::npos) << swatch;
  EXPECT_EQ(std::string(layer), "승강기");
  EXPECT_EQ(colour, 256);
  EXPECT_EQ(info.type, 0);
  EXPECT_EQ(info.persons, 9);
  EXPECT_EQ(info.a, 1450);
  EXPECT_EQ(info.b, 1282);
  EXPECT_EQ(info.entrance, 800);
  EXPECT_EQ(info.w, 0);
  EXPECT_EQ(info.d, 0);
  const std::string text = ini();
  for (const char* key :
       {"TYPE=0", "DRAWTYPE=0", "DRAWMODE=0", "ANCHOR=0", "COLOR=256", "SELECT=2", "COUNT=13"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  // The file is code page 949: the layer's name in its two-byte form.
  EXPECT_NE(text.find("LAYER=\xbd\xc2\xb0\xad\xb1\xe2"), std::string::npos) << text;
}

TEST_F(Elvion, OkWritesEveryKeyInTheFilesOrderAndReadsItBack) {
  rxMakeLayer("승강기", 1, "CONTINUOUS");
  user.colorAnswer = 3;
  EXPECT_EQ(show([&](Dialog& d) {
              for (const char* option : {"1002", "1004", "1006", "1008"})
                d.click(option);
              d.setValue("1016", "승강기");
              d.click("1014");
              sizes(d).selectRow(3);
              d.click("1");
            }),
            1);
  // The standard rows written on leaving their type, the dialog's keys, then the trunk rows;
  // the layer's name in code page 949.
  std::string expected = "[ELEVATOR STANDARD]\r\nCOUNT=13\r\n";
  const char* standard[] = {"06,1450,1032,800",  "08,1450,1212,800",  "09,1450,1282,800",
                            "10,1450,1432,800",  "11,1450,1532,800",  "13,1650,1532,900",
                            "15,1650,1682,900",  "17,1890,1700,1000", "17,2090,1547,1100",
                            "20,1890,1897,1000", "20,2090,1700,1100", "24,2090,1947,1100",
                            "24,2240,1797,1100"};
  for (std::size_t i = 0; i < std::size(standard); ++i)
    expected += "DATA" + std::to_string(i) + "=" + standard[i] + "\r\n";
  expected +=
      "[ELEVATOR DIALOG]\r\nTYPE=1\r\nDRAWTYPE=1\r\nDRAWMODE=1\r\nANCHOR=1\r\n"
      "LAYER=\xbd\xc2\xb0\xad\xb1\xe2\r\nCOLOR=3\r\nSELECT=3\r\n"
      "[ELEVATOR TRUNK]\r\nCOUNT=5\r\nDATA0=08,1450,1212,800,800,750\r\n"
      "DATA1=11,1450,1532,800,800,750\r\nDATA2=13,1650,1532,900,800,750\r\n"
      "DATA3=15,1650,1682,900,800,600\r\nDATA4=17,1890,1700,1000,800,600\r\n";
  const std::string written = ini();
  EXPECT_EQ(written, expected);

  std::vector<int> checked;
  std::string comboText, colorText;
  int selected = -1;
  EXPECT_EQ(show([&](Dialog& d) {
              for (int id = 1001; id <= 1008; ++id)
                if (d.isChecked(id)) checked.push_back(id);
              comboText = d.itemText(1016);
              colorText = d.itemText(1015);
              selected = sizes(d).selectedRow();
              d.click("1");
            }),
            1);
  EXPECT_EQ(checked, (std::vector<int>{1002, 1004, 1006, 1008}));
  EXPECT_EQ(comboText, "승강기");
  EXPECT_EQ(colorText, "초록색");
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(ini(), written);
}

TEST_F(Elvion, TrunkRowFillsTheAlcove) {
  EXPECT_EQ(show([&](Dialog& d) {
              d.click("1006");
              d.click("1002");
              sizes(d).selectRow(4);
              d.click("1");
            }),
            1);
  EXPECT_EQ(info.type, 1);
  EXPECT_EQ(info.drawType, 1);
  EXPECT_EQ(info.persons, 17);
  EXPECT_EQ(info.w, 800);
  EXPECT_EQ(info.d, 600);
  // A shorter list saved later leaves no stale rows.
  show([&](Dialog& d) {
    while (sizes(d).count() > 1) {
      sizes(d).selectRow(0);
      d.click("1011");
    }
    sizes(d).selectRow(0);
    d.click("1");
  });
  const std::string ini = this->ini();
  const std::string trunk = ini.substr(ini.find("[ELEVATOR TRUNK]"));
  EXPECT_NE(trunk.find("COUNT=1"), std::string::npos) << trunk;
  EXPECT_NE(trunk.find("DATA0="), std::string::npos) << trunk;
  EXPECT_EQ(trunk.find("DATA1="), std::string::npos) << trunk;
}

TEST(ElvionWithoutInstall, RefusesAndWritesNothing) {
  qvtest::TempInstall install(false);
  qvtest::HeadlessHost host;
  host::os::ModuleLibrary library;
  ASSERT_EQ(library.load(QV_MODULE_BUILD_DIR, "Elvion"), host::ErrorStatus::eOk);
  auto* call = library.findFunction<int(ElevatorInfo*, char*, int*)>("CallElvion");
  ASSERT_NE(call, nullptr);
  ElevatorPresenter user;
  host::ui::setPresenter(&user);
  ElevatorInfo info{};
  char layer[8] = "x";
  int colour = -7;
  EXPECT_EQ(call(&info, layer, &colour), 0);
  host::ui::setPresenter(&host.presenter());
  EXPECT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(colour, -7);
}

// At the terminal a size the list refused (letters in a number) was met with silence.
TEST_F(Elvion, ARefusedSizeAtTheTerminalSaysItWasRefused) {
  std::istringstream typed("edit 1009 0,0 12a\ncancel\n");
  std::ostringstream said;
  host::ui::TerminalPresenter person(typed, said);
  host::ui::setPresenter(&person);
  call(&info, layer, &colour);
  host::ui::setPresenter(&user);
  EXPECT_NE(said.str().find("? 1009 refused \"12a\" at row 0, column 0"), std::string::npos)
      << said.str();
}

}  // namespace
