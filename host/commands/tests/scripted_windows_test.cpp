// A script must drive a modeless window between its commands, and a directive that cannot be
// taken must stop the run at its line with the drawing as the last complete command left it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/commands/host_commands.h"
#include "host/commands/tests/draw_test_harness.h"
#include "host/db/line.h"
#include "host/editor/script_reader.h"
#include "host/editor/session.h"
#include "host/ui/dialog.h"
#include "host/ui/list_controls.h"
#include "host/ui/presenter.h"
#include "host/ui/script_directives.h"
#include "host/ui/scripted_presenter.h"

namespace host::commands {
namespace {

// A session with the host's commands, a scripted presenter fed by the script's directives,
// and two test commands.
struct WindowHost {
  WindowHost() {
    registerHostCommands(session);
    doc = &session.newDocument();
    ui::setPresenter(&presenter);
    ui::installScriptDirectives(&presenter);
    // FORMSWIN opens a window whose Draw button draws a line 10 long from the point typed in it.
    session.commands().addCommand("TEST", "FORMSWIN", "FORMSWIN", editor::kCmdModal, [this] {
      forms = std::make_unique<ui::Dialog>(900, "Drawing forms");
      forms->addEdit(1001, "From");
      forms->addButton(1002, "Draw");
      // Circle queues the command for the command line, as a window's buttons do.
      forms->addButton(1003, "Circle");
      forms->on(1003, ui::Notify::Clicked, [this] { session.postCommand("circle "); });
      forms->on(1002, ui::Notify::Clicked, [this] {
        std::string from = forms->itemText(1001);
        double x = std::stod(from), y = std::stod(from.substr(from.find(',') + 1));
        db::ObjectId id;
        doc->database().appendEntity(
            std::make_unique<db::Line>(geom::Point3d{x, y, 0}, geom::Point3d{x + 10, y, 0}), id);
      });
      forms->create();
    });
    // ASKDLG draws a circle when its dialog ends with OK.
    session.commands().addCommand("TEST", "ASKDLG", "ASKDLG", editor::kCmdModal, [this] {
      ui::Dialog d(100, "Ask");
      d.addPicture(1020).setHitTest([](int x, int) { return x < 20 ? 0 : -1; });
      d.addStatic(1030, "Working");
      ui::TreeControl& tree = d.addTree(1010);
      tree.insertItem("Qv", tree.insertItem("C:"));
      ui::ReportList& rooms = d.addReport(1040);
      rooms.insertColumn(0, "Room");
      rooms.insertItem(0, "Hall");
      d.addButton(1050, "...");
      d.on(1050, ui::Notify::Clicked, [] {
        ui::currentPresenter().popupMenu({{301, "&Copy", true, false, {}}});
      });
      if (d.doModal() == ui::IDOK)
        session.command({editor::InputToken::typed("circle"), editor::InputToken::typed("0,0"),
                         editor::InputToken::typed("3")});
    });
  }
  ~WindowHost() {
    forms.reset();
    ui::installScriptDirectives(nullptr);
    ui::setPresenter(nullptr);
  }

  bool run(const std::string& script, std::string* error = nullptr) {
    editor::ScriptInput in(script, "t.scr");
    session.pushInput(in);
    bool ok = session.run(error);
    session.popInput();
    return ok;
  }

  std::vector<std::string> made() {
    std::vector<std::string> out;
    for (db::ObjectId id : doc->database().modelSpaceEntities())
      out.push_back(testing::describe(doc->database().peek(id)));
    return out;
  }

  editor::Session session;
  editor::Document* doc = nullptr;
  ui::ScriptedPresenter presenter;
  std::unique_ptr<ui::Dialog> forms;
};

TEST(ScriptedWindows, AWindowStaysOpenWhileCommandsRunAndDrawsWhenTheScriptActsOnIt) {
  WindowHost h;
  std::string error;
  ASSERT_TRUE(
      h.run("formswin\n"
            "line 0,0 5,0 \n"
            "circle 0,0 3\n"
            "#window Drawing forms\n"
            "#set 1001 100,0\n"
            "#click 1002\n"
            "#end\n"
            "line 0,5 5,5 \n"
            "#window 900\n"
            "#close cancel\n"
            "#end\n",
            &error))
      << error << h.session.transcript().text();
  EXPECT_EQ(h.made(),
            (std::vector<std::string>{"LINE (0,0,0) (5,0,0)", "CIRCLE (0,0,0) 3",
                                      "LINE (100,0,0) (110,0,0)", "LINE (0,5,0) (5,5,0)"}));
  EXPECT_FALSE(h.forms->isOpen());
  EXPECT_FALSE(h.presenter.failed()) << h.presenter.errors().front();
}

TEST(ScriptedWindows, AFailingDirectiveStopsTheRunAtItsLineAndTakesItsCommandBack) {
  const std::vector<std::string> first = {"LINE (0,0,0) (5,0,0)"};
  struct Case {
    const char* directives;  // between "line 0,0 5,0 " and "line 0,5 5,5 "
    const char* error;
    std::vector<std::string> drawing;
  };
  const Case cases[] = {
      {"#window Layers\n#click 1\n#end\n", "t.scr:2: no window Layers is open", first},
      {"askdlg\n#dialog 100\n#point 1020 30 5\n#close ok\n",
       "t.scr:4: dialog 100 \"Ask\": cannot point 1020 30 5: outside the control or every item "
       "in it",
       first},
      {"askdlg\n#dialog 100\n#wait 1030 Done 0.1\n#close ok\n",
       "t.scr:4: dialog 100 \"Ask\": cannot wait 1030 \"Done\" 0.1s: gave up after 0.1 s: 1030 "
       "shows \"Working\"",
       first},
      {"askdlg\n#dialog 100\n#select 1010 C:/Quarvent\n#close ok\n",
       "t.scr:4: dialog 100 \"Ask\": cannot select 1010 C:/Quarvent: no item \"Quarvent\" under "
       "\"C:\"",
       first},
      {"askdlg\n#dialog 100\n#cell 1040 3,0\n#close ok\n",
       "t.scr:4: dialog 100 \"Ask\": cannot cell 1040 3,0", first},
      {"askdlg\n#dialog 100\n#dblclick 1040 0,4\n#close ok\n",
       "t.scr:4: dialog 100 \"Ask\": cannot double click 1040 0,4", first},
      {"askdlg\n#dialog 100\n#click 1050\n#menu Paste\n#close ok\n",
       "t.scr:5: the menu has no command Paste to choose", first},
      {"askdlg\n#dialog 100\n#focus 1099\n#close ok\n",
       "t.scr:4: dialog 100 \"Ask\": cannot focus 1099", first},
      {"askdlg\n#dialog 100\n#key F5\n#close ok\n",
       "t.scr:4: dialog 100 \"Ask\": cannot key F5: nothing took it", first},
      {"askdlg\n#dialog 100\n#set 1099 one\\ntwo\n#close ok\n",
       "t.scr:4: dialog 100 \"Ask\": cannot set 1099 \"one\ntwo\"", first},
      // A line the script cannot mean stops it before its first command.
      {"askdlg\n#dialog 100\n#frobnicate\n#close ok\n",
       "t.scr:4: unknown directive; line skipped: #frobnicate",
       {}},
      {"#dialog 100\n#close ok\n",
       "t.scr:2: dialog 100 was never used",
       {"LINE (0,0,0) (5,0,0)", "LINE (0,5,0) (5,5,0)"}},
  };
  for (const Case& c : cases) {
    {
      WindowHost h;
      std::string error;
      EXPECT_FALSE(h.run(std::string("line 0,0 5,0 \n") + c.directives + "line 0,5 5,5 \n", &error))
          << c.directives;
      EXPECT_EQ(error, c.error) << c.directives;
      EXPECT_EQ(h.made(), c.drawing) << c.directives;
      // The failure stopped its own run: the next script of the same host runs to its end.
      std::vector<std::string> more = c.drawing;
      more.push_back("LINE (0,9,0) (5,9,0)");
      EXPECT_TRUE(h.run("line 0,9 5,9 \n", &error)) << c.directives << ": " << error;
      EXPECT_EQ(h.made(), more) << c.directives;
    }
    // Nothing of the host's scripts is left to stop a later run.
    EXPECT_EQ(editor::directiveHandler(), nullptr);
  }
}

// A command a window posts from a block runs where the block ends: the script's next lines
// answer its prompts, whether the script is the run's own or one SCRIPT started.
TEST(ScriptedWindows, ACommandPostedFromABlockTakesTheLinesAfterIt) {
  const std::string block =
      "formswin\n#window 900\n#click 1003\n#end\n5,5\n2\nline 0,0 5,0 \n"
      "#window 900\n#click 1003\n#end\n#window 900\n#close cancel\n#end\n7,7\n1\n";
  const std::vector<std::string> drawn = {"CIRCLE (5,5,0) 2", "LINE (0,0,0) (5,0,0)",
                                          "CIRCLE (7,7,0) 1"};
  {
    WindowHost h;
    std::string error;
    ASSERT_TRUE(h.run(block, &error)) << error << h.session.transcript().text();
    EXPECT_EQ(h.made(), drawn);
    EXPECT_FALSE(h.presenter.failed()) << h.presenter.errors().front();
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("qv_posted_" + std::to_string(getpid()) + ".scr");
  std::ofstream(file) << block;
  {
    WindowHost h;
    std::string error;
    ASSERT_TRUE(h.run("script\n" + file.string() + "\nline 9,9 9,0 \n", &error))
        << error << h.session.transcript().text();
    std::vector<std::string> all = drawn;
    all.push_back("LINE (9,9,0) (9,0,0)");
    EXPECT_EQ(h.made(), all);
    EXPECT_FALSE(h.presenter.failed()) << h.presenter.errors().front();
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace host::commands
