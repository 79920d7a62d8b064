// A dialog showed another module's picture wherever its own module lacked one (the wall dialogs
// the dimension module's arrow, the layer pick dialog the parking stalls, the text editor the
// lettering module's "ABC"), the old single module loaded by a person showed none at all, and
// dialogs that open only after picks or choices, from a LISP call or from a module outside the
// start-up list were never looked at: every command of every module of the start-up list, and
// then of each module the install lays out that a person loads, is run, given what a person
// answers and chooses to reach its dialogs, as are the LISP calls that open the name pick lists
// and the old tools; each dialog shown is opened with what its buttons, tabs and windows open in
// turn, and every dialog template a module lists and every dialog of the dialog files its
// commands load must have been opened. Every picture must be found among its own module's
// pictures or the runtime's, never missing; a picture button must be large enough to show its
// picture whole; nothing may be listed at the terminal by a bare bitmap number or slide name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/editor/command_stack.h"
#include "host/editor/resource_store.h"
#include "host/os/module_library.h"
#include "host/os/text_columns.h"
#include "host/render/image.h"
#include "host/ui/control_words.h"
#include "host/ui/dialog.h"
#include "host/ui/property_sheet.h"
#include "runtime/module_frame.h"
#include "runtime/picture_fit.h"
#include "testing/headless_host.h"
#include "testing/stand_in_presenter.h"
#include "testing/temp_install.h"

namespace qvtest {
namespace {

namespace fs = std::filesystem;

// The modules the host loads at start, in order.
std::vector<std::string> startUpModules() {
  std::ifstream in(fs::path(QV_SOURCE_DIR) / "data" / "2000" / "acad.rx");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
      line.pop_back();
    if (!line.empty() && line[0] != ';') names.push_back(line);
  }
  return names;
}

// A picture named at the terminal by what it is rather than what it shows: "bitmap 134", or a
// bare slide name ("QUAR4(s0)", "acad()") with no words beside it. Empty when none.
std::string wordlessPicture(const std::string& line) {
  static const std::regex bitmap(R"(\bbitmap [0-9]+\b)");
  static const std::regex slide(R"re("([A-Za-z0-9_\-]+\([^()" ]*\))")re");
  std::smatch m;
  if (std::regex_search(line, m, bitmap)) return m.str(0);
  if (std::regex_search(line, m, slide)) return m.str(1);
  return {};
}

// What a person does in a dialog besides pressing its buttons, to reach the dialogs nothing
// else opens: a folder chosen in a tree, then a right click on a control whose menu's first
// entry is chosen.
struct FolderChoice {
  const char* dialog;  // "MODULE/DIALOG"
  const char* key;
  const char* folder;  // in the install folder
};
// The library manager shows the drawings of a shipped library folder; the form registration
// the shipped forms.
constexpr FolderChoice kFolderChoices[] = {{"Shelvex/130", "1000", "Libr/CORE"},
                                           {"QvPlanvel/102", "125", "Libr/FORM"}};
// Words a person types into a field: the block tools' name of a block the drawing has.
struct TypedValue {
  const char* dialog;
  const char* key;
  const char* value;
};
constexpr TypedValue kTypedValues[] = {{"Qv90Util/blmake", "bname", "WALKBLOCK"}};
// Then the row a person picks in a list: the registration's first form.
struct RowChoice {
  const char* dialog;
  const char* key;
  int row;
};
constexpr RowChoice kRowChoices[] = {{"QvPlanvel/102", "127", 0}};
struct ControlAt {
  const char* dialog;
  const char* key;
};
// The library manager's first large preview: "파일 복사" opens the folder pick dialog.
constexpr ControlAt kRightClicks[] = {{"Shelvex/130", "1061"}};
// Picture tiles a person presses to go on to a dialog: the hatch command's "other pattern file"
// tile, the font utility's folder of the product's fonts.
constexpr ControlAt kTilePresses[] = {{"Qv90Hatch/acad_hatch_name", "8"},
                                      {"Qv90Util/font", "font_quar"}};
// Dialogs a person closes with OK where cancelling would undo what the walk needs: the form
// registration (from the drawing form window and the drawing start dialog), after which the
// form window's position list holds the form's stored positions; the section table's data,
// which its sheet dialog follows.
constexpr const char* kAccepted[] = {"QvPlanvel/102", "Structure/SRC"};
// Boxes that ask whether to go on, answered yes: the library manager's conversion, which shows
// its progress window.
constexpr const char* kYesBoxes[] = {"R14으로 도면 변환"};

// The old single module, which runs the commands of the separate modules named "Qv90...".
constexpr const char* kSingleModule = "QUARVENT";

// Whether the dialog seen ("MODULE/DIALOG") is the one a table names: the old single module's
// dialogs are those of the separate modules whose commands it runs.
bool isListed(const std::string& seen, const std::string& listed) {
  const std::string single = std::string(kSingleModule) + "/";
  return seen == listed || (seen.rfind(single, 0) == 0 && listed.rfind("Qv90", 0) == 0 &&
                            seen.substr(single.size()) == listed.substr(listed.find('/') + 1));
}

// A dialog by its module and name, and in the old single module its title too: it has two
// dialogs 129 (the wall's and the column's).
std::string walkedKey(const host::ui::DialogView& view) {
  const std::string& module = host::editor::currentResourceModule();
  return module + "/" + view.name() + (module == kSingleModule ? " " + view.title() : "");
}

// Stands in for a person who opens every dialog a command shows and what its buttons and tabs
// open, looking at each picture; every dialog is then cancelled.
class PictureWalker : public StandInPresenter {
 public:
  fs::path install;               // the install folder
  std::string command;            // "MODULE COMMAND" now running
  std::set<std::string> faults;   // "MODULE COMMAND > DIALOG CONTROL: what is wrong"
  std::set<std::string> dialogs;  // "MODULE/DIALOG" of every dialog seen
  int pictures = 0;
  std::size_t logged = 0;  // the presenter's log lines already read
  // The dialogs each "MODULE COMMAND" showed, by name.
  std::map<std::string, std::set<std::string>> shownBy;

  int runModal(host::ui::DialogView& view) override {
    inspect(view);
    shownBy[command].insert(view.name());
    const std::string seen = host::editor::currentResourceModule() + "/" + view.name();
    for (const FolderChoice& f : kFolderChoices) {
      std::string why;
      if (isListed(seen, f.dialog) && !view.isEnded() &&
          !view.selectPath(f.key, (install / f.folder).string(), why))
        fault(view, f.key, "cannot choose " + std::string(f.folder) + ": " + why);
      view.pumpPosted(0);
    }
    for (const TypedValue& t : kTypedValues)
      if (isListed(seen, t.dialog) && !view.isEnded() && !view.setValue(t.key, t.value))
        fault(view, t.key, std::string("cannot type ") + t.value);
    for (const RowChoice& r : kRowChoices)
      if (isListed(seen, r.dialog) && !view.isEnded() && !view.select(r.key, r.row))
        fault(view, r.key, "cannot choose row " + std::to_string(r.row));
    // Each dialog's buttons are tried once, and only a few dialogs deep.
    dialogs.insert(seen);
    if (depth_ < 3 && walked_.insert(walkedKey(view)).second) {
      ++depth_;
      open(view);
      --depth_;
    }
    for (const ControlAt& t : kTilePresses)
      if (isListed(seen, t.dialog) && !view.isEnded()) view.click(t.key);
    for (const char* accepted : kAccepted)
      if (isListed(seen, accepted) && !view.isEnded() && !view.click("1")) view.click("accept");
    if (!view.isEnded()) view.close(host::ui::IDCANCEL);
    return view.endCode();
  }
  int messageBox(const std::string& text, const std::string& caption, int flags) override {
    for (const char* yes : kYesBoxes)
      if (caption == yes) return host::ui::IDYES;
    return StandInPresenter::messageBox(text, caption, flags);
  }
  int popupMenu(const std::vector<host::ui::MenuEntry>& menu) override {
    return rightClicking_ && !menu.empty() ? menu.front().id : 0;
  }

  // A window the command left open is looked at and tried as a dialog is, then closed.
  void walkWindow(host::ui::DialogView& view) {
    inspect(view);
    shownBy[command].insert(view.name());
    dialogs.insert(host::editor::currentResourceModule() + "/" + view.name());
    if (walked_.insert(walkedKey(view)).second) {
      ++depth_;
      open(view);
      --depth_;
    }
    if (!view.isEnded()) view.close(host::ui::IDCANCEL);
  }

 private:
  void open(host::ui::DialogView& view) {
    const std::string seen = host::editor::currentResourceModule() + "/" + view.name();
    for (const ControlAt& r : kRightClicks) {
      if (!isListed(seen, r.dialog) || view.isEnded()) continue;
      rightClicking_ = true;
      host::ui::PointerEvent click;
      click.x = click.y = 5;
      click.right = true;
      view.point(r.key, click);
      view.pumpPosted(0);
      rightClicking_ = false;
      if (!view.isEnded()) inspect(view);
    }
    for (const host::ui::ControlView& c : view.controls()) {
      if (view.isEnded()) return;
      if (!c.enabled || !c.visible || c.kind != "tab") continue;
      // Each page of a tab strip is shown, and a property sheet's page is a dialog of its own.
      for (int i = 0; i < int(c.items.size()) && !view.isEnded(); ++i) {
        view.select(c.key, i);
        inspect(view);
        if (const auto* sheet = dynamic_cast<const host::ui::PropertySheet*>(&view))
          if (const host::ui::Dialog* page = sheet->page(sheet->activePage()))
            dialogs.insert(host::editor::currentResourceModule() + "/" +
                           std::to_string(page->resourceId()));
        press(view);
      }
    }
    press(view);
  }

  // Every button but those that close the dialog, once each.
  void press(host::ui::DialogView& view) {
    for (const host::ui::ControlView& c : view.controls()) {
      if (view.isEnded()) return;
      if (!c.enabled || !c.visible || c.kind != "button" || c.key == "1" || c.key == "2" ||
          c.key == "accept" || c.key == "cancel" ||
          !pressed_.insert(walkedKey(view) + ":" + c.key).second)
        continue;
      view.click(c.key);
      if (!view.isEnded()) inspect(view);
    }
  }

  void fault(const host::ui::DialogView& view, const std::string& key, const std::string& what) {
    faults.insert(command + " > " + view.name() + " " + key + ": " + what);
  }

  // Each bitmap a control shows must be one of the current module's pictures or the runtime's,
  // and nothing listed may name a missing one.
  void inspect(host::ui::DialogView& view) {
    const std::string module = host::editor::currentResourceModule();
    auto* dialog = dynamic_cast<host::ui::Dialog*>(&view);
    for (const host::ui::ControlView& c : view.controls()) {
      int bitmap = 0, id = 0;
      const host::ui::Control* control =
          dialog && host::ui::parseInt(c.key, id) ? dialog->control(id) : nullptr;
      if (const auto* button = dynamic_cast<const host::ui::Button*>(control))
        bitmap = button->bitmap();
      else if (const auto* picture = dynamic_cast<const host::ui::Picture*>(control))
        bitmap = picture->bitmap();
      if (bitmap) {
        ++pictures;
        const host::editor::ResourceStore& store = host::editor::resources();
        const fs::path* file = store.findBitmap(bitmap);
        // The module's own, as it registered them (an older build registers the newer one's
        // folder), or the runtime's.
        if (module.empty())
          fault(view, c.key, "bitmap " + std::to_string(bitmap) + " with no module's pictures");
        else if (!file)
          fault(view, c.key, store.missingBitmap(bitmap));
        else if (file != store.bitmap(module, bitmap) &&
                 file != store.bitmap(qv::kRuntimePictures, bitmap))
          fault(view, c.key, "bitmap " + std::to_string(bitmap) + " from " + file->string());
        else if (control->ownerDrawn())
          whole(view, c.key, *control, *file);
      }
      std::vector<std::string> words = c.items;
      words.push_back(c.picture);
      for (const std::string& w : words)
        if (w.find("no bitmap ") != std::string::npos) fault(view, c.key, "listed \"" + w + "\"");
      const std::string line = host::ui::controlLine(c);
      if (const std::string bare = wordlessPicture(line); !bare.empty())
        fault(view, c.key, "listed by \"" + bare + "\" alone: " + line);
    }
  }

  // A picture button's face fits its picture by the picture's longer side: the button must be
  // large enough for all of it to show.
  void whole(const host::ui::DialogView& view, const std::string& key,
             const host::ui::Control& control, const fs::path& file) {
    const std::optional<host::render::Image> image = host::render::readBmpFile(file);
    const host::ui::Rect r = control.clientRect();
    if (!image) return fault(view, key, "unreadable " + file.string());
    const qv::DrawnSize s =
        qv::FitKeepingAspect(image->width, image->height, r.width(), r.height());
    if (s.width > r.width() || s.height > r.height())
      fault(view, key,
            file.filename().string() + " cut to " + std::to_string(r.width()) + " x " +
                std::to_string(r.height()));
  }

  int depth_ = 0;
  bool rightClicking_ = false;
  std::set<std::string> walked_;   // walkedKey() of every dialog whose buttons were tried
  std::set<std::string> pressed_;  // "walkedKey():KEY" of every button pressed
};

// The dialogs of the dialog files each module's commands load, by module.
const std::map<std::string, std::vector<std::string>> kDclDialogs = {
    {"Qv90Draw2",
     {"bcn", "dtoil", "fot", "gwall_data", "hline", "insul", "s_style", "slayer", "slide_help"}},
    {"Qv90Draw3", {"leader", "led_select", "ltlib", "slayer", "tlib", "unit"}},
    {"Qv90Hatch", {"acad_hatch_name", "acad_hatch_name1", "phatch", "wall_hatch", "wallhat"}},
    {"Qv90Lib", {"libr"}},
    {"Qv90Modify1", {"motool", "motool1", "motool2", "motool3", "rent", "slide_help"}},
    {"Qv90Modify3", {"bem"}},
    {"Qv90SymDraw1", {"dtool", "slide_help", "smd", "tsd"}},
    {"Qv90Util",
     {"b_exists", "b_repl", "blmake", "font", "font_sub", "plot_mng", "plot_usr", "ume"}},
    {"Structure", {"BLEVEL", "FLATSLAB", "HEDIT", "SHEET2", "SLEVEL", "SRC"}},
};

// What the drawing holds before a command whose dialog opens only on something drawn: two walls
// of two faces with a room between them, for the commands that measure or pick; a block the
// block tools are asked to make again.
const std::string kWalls =
    "line\n0,0\n0,3000\n\nline\n150,0\n150,3000\n\n"
    "line\n3630,0\n3630,3000\n\nline\n3830,0\n3830,3000\n\n";
const std::map<std::string, std::string> kDrawnFirst = {
    {"_QvLayerOffset", kWalls},
    {"_QvInsideMeasureDim", kWalls},
    {"_QvBlockMakeTools",
     "line\n10000,0\n10100,0\n\nblock\nWALKBLOCK\n10000,0\n10050,0\n\n"
     "line\n10000,0\n10100,0\n\n"},
};

// What a person answers, after the command's name, to reach a command's dialog when Enter
// alone does not: its picks, points and words. Each ends with the lines that finish the command.
const std::map<std::string, std::string> kAnswers = {
    // Offset by the default, pick a wall face, then choose the target layer from the list.
    {"_QvLayerOffset", "\n0,1500\nCH\n\n\n"},
    // Pick the placed lighting symbol: its properties; all of that symbol, then the pick: the
    // choice of another symbol.
    {"_LUMARKATTRIBUTE", "20000,0\n\n"},
    {"_LUMARKCHANGE", "A\n20000,0\n\n"},
    // After the block tools' name of a block the drawing has, replaced: the base point and the
    // line to make it of; the block made again, whether to insert it.
    {"_QvBlockMakeTools", "10000,0\n10050,0\n\n\n"},
    // Horizontal, a fence across the walls, the room between them, Enter: the set-up dialog.
    {"_QvInsideMeasureDim", "H\n-500,1000\n7000,1500\n2000,1500\n\n\n"},
};

// A throw-away install made the current folder, so that what the commands write where they stand
// (a purge list) goes into it; the test's folder is the current one again however the test ends.
// The dialog libraries loaded by path from the install folder lie there with their pictures, as
// the install lays them out. The help command's pages open in a viewer that shows nothing, not
// in the desktop's browser.
class WalkedInstall {
 public:
  WalkedInstall() : back_(fs::current_path()) {
    ::setenv("QV_HELP_VIEWER", "true", 1);
    fs::current_path(install_.root());
    for (const char* library : kPathLibraries) {
      const fs::path file = host::os::findModuleFile(QV_MODULE_BUILD_DIR, library);
      if (file.empty()) continue;
      fs::copy_file(file, install_.root() / file.filename());
      if (fs::is_directory(file.parent_path() / library))
        fs::copy(file.parent_path() / library, install_.root() / library);
    }
  }
  ~WalkedInstall() {
    fs::current_path(back_);
    ::unsetenv("QV_HELP_VIEWER");
  }
  const fs::path& root() const { return install_.root(); }

  // The drawing start dialog, the form picker and the lighting symbol manager.
  static constexpr const char* kPathLibraries[] = {"QvDDStart", "QvPlanvel", "Qlm"};

 private:
  TempInstall install_;
  fs::path back_;
};

// Runs what a person types for one command or LISP call, then walks the windows it left open as
// `module`'s; a window shown and closed while it ran (a progress window) was opened too.
void runAsPerson(HeadlessHost& host, PictureWalker& person, const std::string& module,
                 const std::string& what, const std::string& script) {
  person.command = module + " " + what;
  host.runScript(script);
  {
    host::editor::ResourceModuleScope own(module);
    const std::vector<host::ui::DialogView*> windows = host.presenter().windows();
    for (host::ui::DialogView* window : windows) {
      const auto& open = host.presenter().windows();
      if (std::find(open.begin(), open.end(), window) != open.end()) person.walkWindow(*window);
    }
  }
  const std::vector<std::string>& log = host.presenter().log();
  for (std::size_t i = person.logged; i < log.size(); ++i)
    if (log[i].rfind("modeless dialog ", 0) == 0)
      person.dialogs.insert(module + "/" + log[i].substr(16, log[i].find(' ', 16) - 16));
  person.logged = log.size();
  host.takeOutput();
}

// Runs one command as a person types it. Enter takes the first prompt's default (the text
// editor's "create"); the prompts after it meet the end of the input and are cancelled. A command
// that asks for picks, points or words before its dialog is given them.
void runCommand(HeadlessHost& host, PictureWalker& person, const std::string& module,
                const std::string& name) {
  if (const auto drawn = kDrawnFirst.find(name); drawn != kDrawnFirst.end())
    host.runScript(drawn->second);
  const auto answers = kAnswers.find(name);
  runAsPerson(host, person, module, name,
              name + "\n" + (answers == kAnswers.end() ? "\n" : answers->second));
}

// Runs every command the module registered as a person types it: its global name, or its local
// name where a later module took the global one. The names typed.
std::vector<std::string> runEveryCommand(HeadlessHost& host, PictureWalker& person,
                                         const std::string& module) {
  const host::editor::CommandStack& stack = host.session().commands();
  std::vector<std::string> names;
  for (const host::editor::CommandInfo* c : stack.commands()) {
    if (!host::sameIgnoringAsciiCase(c->module, module)) continue;
    const host::editor::CommandInfo* global = stack.lookup("_" + c->globalName);
    names.push_back(global && global->module != c->module ? c->localName : "_" + c->globalName);
  }
  for (const std::string& name : names)
    runCommand(host, person, module, name);
  return names;
}

// Every dialog template the module registered was opened.
void expectEveryTemplateOpened(const PictureWalker& person, const std::string& module) {
  for (const auto& [id, caption] : host::editor::resources().dialogs(module)) {
    const std::string dialog = module + "/" + std::to_string(id);
    if (!person.dialogs.count(dialog))
      ADD_FAILURE() << dialog << " \"" << caption << "\" was never opened";
  }
}

TEST(EveryDialogPictures, EachModulesDialogsShowOnlyTheirOwnOrTheRuntimesPictures) {
  WalkedInstall install;
  for (const char* library : WalkedInstall::kPathLibraries)
    ASSERT_TRUE(fs::exists(install.root() / (std::string(library) + ".so"))) << library;
  HeadlessHost host;
  const std::vector<std::string> modules = startUpModules();
  ASSERT_FALSE(modules.empty());
  for (const std::string& m : modules)
    ASSERT_EQ(host.load(m), "") << m;
  PictureWalker person;
  person.install = install.root();
  host.presenter().handUnansweredTo(&person);
  int commands = 0;
  // A shipped lighting symbol placed in the drawing, for the commands that change one.
  host.runScript("_-insert\nDL=" + (install.root() / "Libr/Light/DL.dxf").string() +
                 "\n20000,0\n1\n1\n0\n");
  host.takeOutput();
  for (const std::string& m : modules)
    commands += int(runEveryCommand(host, person, m).size());
  host.presenter().handUnansweredTo(nullptr);
  EXPECT_GT(commands, 100);
  EXPECT_GT(person.dialogs.size(), 80u) << ::testing::PrintToString(person.dialogs);
  EXPECT_GT(person.pictures, 200);
  EXPECT_TRUE(person.faults.empty()) << ::testing::PrintToString(person.faults);
  // Every dialog template of every module was opened, but those nothing opens.
  for (const std::string& m : modules)
    expectEveryTemplateOpened(person, m);
  for (const auto& [m, names] : kDclDialogs)
    for (const std::string& name : names)
      EXPECT_TRUE(person.dialogs.count(m + "/" + name)) << m << "/" << name << " was never opened";
  // The dialogs whose pictures were another module's, or cut, or alike, are among those opened:
  // the wall dialogs, the text editor, the layer pick dialog, the column and stair set-up
  // dialogs, the door's and the window's colour dialogs; so are those that open only after
  // picks, answers or choices, and those of the dialog libraries: the text library, the area
  // list window, the lighting symbol manager, property and choice dialogs, the drawing form
  // window and its position list, the drawing start dialog, the library manager's folder pick
  // and conversion windows.
  for (const char* dialog :
       {"Qv90WallDraw/129", "Qv90WallDraw/131", "Qv90WallDraw/132", "SCRIBEPAD/108",
        "QvLayerMgr/162",   "Qv90Draw1/129",    "Qv90Draw1/140",    "QvDoor/168",
        "QvWindow/207",     "Phrasebin/102",    "Arvex/129",        "Qlm/102",
        "Qlm/130",          "Qlm/131",          "Qlm/132",          "Qlm/133",
        "QvBorderix/101",   "QvBorderix/182",   "QvDDStart/719",    "QvPlanvel/102",
        "Shelvex/136",      "Shelvex/137",      "QvLayerMgr/155",   "Mensor/173"})
    EXPECT_TRUE(person.dialogs.count(dialog)) << dialog;
}

// The LISP calls a person types (or a menu entry or LISP file sends) that open the main module's
// name pick lists: every kind in each of its modes.
constexpr const char* kPickListCalls[] = {"(get_layer \"LAYER\" (getvar \"CLAYER\") \"S\")",
                                          "(get_layer \"LAYER\" \"0\" \"M\")",
                                          "(get_layer \"ENTITY\" \"LINE\" \"S\")",
                                          "(get_layer \"LTYPE\" \"CONTINUOUS\" \"S\")",
                                          "(get_layer \"LTYPE\" \"CONTINUOUS\" \"M\")",
                                          "(get_layer \"STYLE\" \"STANDARD\" \"S\")",
                                          "(get_layer \"STYLE\" \"STANDARD\" \"M\")",
                                          "(get_layer \"BLOCK\" \"\" \"S\")",
                                          "(get_layer \"BLOCK\" \"\" \"M\")"};
constexpr const char* kPickLists[] = {"slayer", "mlayer", "mentity", "sltype", "mltype",
                                      "sstyle", "mstyle", "sblock",  "mblock"};

// The modules the install lays out that the start-up list does not name, loaded by a person in
// this order (the old single module as `--load legacy/QUARVENT` loads it, the older door and
// window builds with arxload), each after the start-up modules so that its commands answer.
constexpr const char* kLoadedByAPerson[] = {"legacy/QUARVENT", "QvDoorV1", "QvWindowV1"};
// The old single module's tools a person starts by their LISP names.
constexpr const char* kLegacyLispTools[] = {"c:lyoff", "c:lyon", "c:lythaw", "c:lyfrz", "c:lyset",
                                            "c:rct",   "c:pad",  "c:wfd",    "c:wpd",   "c:wcl",
                                            "c:wpl",   "c:wbd",  "c:wld",    "c:wod",   "c:wcd"};
// The dialogs they show: the layer lists of the layer tools, the road corner trim's width, the
// parking layout's two dialogs and the old wall tool's.
constexpr const char* kLegacyToolDialogs[] = {"slayer",   "mlayer",    "width",     "parkdraw",
                                              "parktype", "wall_edit", "fwall_data"};

// Modules the build lays out (in the install's module folder, or its own folder for those loaded
// by path) that have no dialog of their own, or that nothing in the product opens, with why.
struct NotWalked {
  const char* module;
  const char* why;
};
constexpr NotWalked kNotWalked[] = {
    {"Huepick", "the colour picker asks the presenter's colour dialog: no dialog of its own"},
    {"Elvion", "CallElvion is for an elevator command outside the product: nothing here calls it"},
    {"Gapwel", "a caller outside the product loads it for CallGapwel: no module here does"},
    {"Murtrim", "a caller outside the product loads it for CallMurtrim: no module here does"},
    {"Pickern", "CallPickernDlg is for other programs: no module here loads it"},
};

TEST(EveryDialogPictures, ModulesAPersonLoadsAndTheLispPickListsShowOnlyTheirOwnPictures) {
  // Every module the build lays out is walked by one of the two tests, or named above.
  std::set<std::string> walked;
  for (const std::string& m : startUpModules())
    walked.insert(host::os::upperCp949(m));
  for (const char* m : kLoadedByAPerson)
    walked.insert(host::os::upperCp949(m));
  for (const char* m : WalkedInstall::kPathLibraries)
    walked.insert(host::os::upperCp949(m));
  for (const NotWalked& m : kNotWalked)
    walked.insert(host::os::upperCp949(m.module));
  for (const auto& entry : fs::recursive_directory_iterator(QV_MODULE_BUILD_DIR)) {
    if (entry.path().extension() != ".so") continue;
    const fs::path relative = fs::relative(entry.path(), QV_MODULE_BUILD_DIR).replace_extension();
    EXPECT_TRUE(walked.count(host::os::upperCp949(relative.generic_string())))
        << relative << " is walked by no test";
  }

  WalkedInstall install;
  HeadlessHost host;
  for (const std::string& m : startUpModules())
    ASSERT_EQ(host.load(m), "") << m;
  PictureWalker person;
  person.install = install.root();
  host.presenter().handUnansweredTo(&person);
  for (const char* call : kPickListCalls)
    runAsPerson(host, person, "Qv90Main", call, std::string(call) + "\n");
  std::vector<std::string> loaded;
  std::vector<std::string> legacyCommands;
  for (const char* file : kLoadedByAPerson) {
    ASSERT_EQ(host.load(file), "") << file;
    loaded.push_back(fs::path(file).filename().string());
    const std::vector<std::string> names = runEveryCommand(host, person, loaded.back());
    if (loaded.back() == kSingleModule) legacyCommands = names;
  }
  for (const char* tool : kLegacyLispTools)
    runAsPerson(host, person, kSingleModule, tool, "(" + std::string(tool) + ")\n\n");
  // A command of the old single module leaves none of its pictures to the next one: the wall
  // modify dialogs' 133 is not the wall dialog's.
  EXPECT_EQ(host::editor::resources().bitmap(kSingleModule, 134), nullptr);
  // The old single module registers no dialog templates (the separate modules' ids overlap):
  // each of its commands shows every dialog the separate module's command of that name shows.
  ASSERT_EQ(host.modules().unload(kSingleModule), host::ErrorStatus::eOk);
  EXPECT_GT(legacyCommands.size(), 40u);
  for (const std::string& name : legacyCommands) {
    const host::editor::CommandInfo* separate = host.session().commands().lookup(name);
    if (!separate) continue;
    runCommand(host, person, separate->module, name);
    const std::set<std::string>& own = person.shownBy[separate->module + " " + name];
    const std::set<std::string>& legacy = person.shownBy[std::string(kSingleModule) + " " + name];
    for (const std::string& dialog : own)
      EXPECT_TRUE(legacy.count(dialog)) << name << " of " << kSingleModule << " never showed "
                                        << separate->module << "'s " << dialog;
  }
  host.presenter().handUnansweredTo(nullptr);
  EXPECT_TRUE(person.faults.empty()) << ::testing::PrintToString(person.faults);
  for (const char* dialog : kLegacyToolDialogs)
    EXPECT_TRUE(person.dialogs.count(std::string(kSingleModule) + "/" + dialog)) << dialog;
  for (const char* list : kPickLists)
    EXPECT_TRUE(person.dialogs.count("Qv90Main/" + std::string(list))) << list;
  for (const std::string& m : loaded)
    expectEveryTemplateOpened(person, m);
}

}  // namespace
}  // namespace qvtest
