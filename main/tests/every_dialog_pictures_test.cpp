// A dialog showed another module's picture wherever its own module lacked one (the wall dialogs
// the dimension module's arrow, the layer pick dialog the parking stalls, the text editor the
// lettering module's "ABC"): every command of every module of the start-up list is run, each
// dialog it shows is opened with what its buttons and tabs open in turn, and every picture in
// it must be found among its own module's pictures or the runtime's, never missing, and a
// picture button must be large enough to show its picture whole; nothing may be listed at the
// terminal by a bare bitmap number or slide name.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/base/ascii_case.h"
#include "host/editor/command_stack.h"
#include "host/editor/resource_store.h"
#include "host/render/image.h"
#include "host/ui/control_words.h"
#include "host/ui/dialog.h"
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

// Stands in for a person who opens every dialog a command shows and what its buttons and tabs
// open, looking at each picture; every dialog is then cancelled.
class PictureWalker : public StandInPresenter {
 public:
  std::string command;            // "MODULE COMMAND" now running
  std::set<std::string> faults;   // "MODULE COMMAND > DIALOG CONTROL: what is wrong"
  std::set<std::string> dialogs;  // "MODULE/DIALOG" of every dialog seen
  int pictures = 0;

  int runModal(host::ui::DialogView& view) override {
    inspect(view);
    const std::string seen = host::editor::currentResourceModule() + "/" + view.name();
    // Each dialog's buttons are tried once, and only a few dialogs deep.
    if (depth_ < 3 && dialogs.insert(seen).second) {
      ++depth_;
      open(view);
      --depth_;
    }
    if (!view.isEnded()) view.close(host::ui::IDCANCEL);
    return view.endCode();
  }
  void modelessShown(host::ui::DialogView& view) override {
    dialogs.insert(host::editor::currentResourceModule() + "/" + view.name());
    inspect(view);
  }

 private:
  void open(host::ui::DialogView& view) {
    for (const host::ui::ControlView& c : view.controls()) {
      if (view.isEnded()) return;
      if (!c.enabled || !c.visible) continue;
      if (c.kind == "tab") {
        for (int i = 0; i < int(c.items.size()) && !view.isEnded(); ++i) {
          view.select(c.key, i);
          inspect(view);
        }
      } else if (c.kind == "button" && c.key != "1" && c.key != "2" && c.key != "accept" &&
                 c.key != "cancel") {
        view.click(c.key);
        if (!view.isEnded()) inspect(view);
      }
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
        const fs::path* file = host::editor::resources().findBitmap(bitmap);
        const std::string folder = file ? file->parent_path().filename().string() : "";
        if (module.empty())
          fault(view, c.key, "bitmap " + std::to_string(bitmap) + " with no module's pictures");
        else if (!file)
          fault(view, c.key, host::editor::resources().missingBitmap(bitmap));
        else if (!host::sameIgnoringAsciiCase(folder, module) &&
                 !host::sameIgnoringAsciiCase(folder, qv::kRuntimePictures))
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
};

TEST(EveryDialogPictures, EachModulesDialogsShowOnlyTheirOwnOrTheRuntimesPictures) {
  TempInstall install;
  // What the commands write where they stand (a purge list) goes into the throw-away install,
  // and the test's folder is the current one again however the test ends.
  struct Back {
    fs::path folder;
    ~Back() { fs::current_path(folder); }
  } back{fs::current_path()};
  fs::current_path(install.root());
  HeadlessHost host;
  const std::vector<std::string> modules = startUpModules();
  ASSERT_FALSE(modules.empty());
  for (const std::string& m : modules)
    ASSERT_EQ(host.load(m), "") << m;
  PictureWalker person;
  host.presenter().handUnansweredTo(&person);
  int commands = 0;
  for (const std::string& m : modules) {
    std::vector<std::string> names;
    for (const host::editor::CommandInfo* c : host.session().commands().commands())
      if (host::sameIgnoringAsciiCase(c->module, m)) names.push_back(c->globalName);
    for (const std::string& name : names) {
      person.command = m + " " + name;
      // Enter takes the first prompt's default (the text editor's "create"); the prompts after
      // it meet the end of the input and are cancelled.
      host.runScript("_" + name + "\n\n");
      host.takeOutput();
      ++commands;
    }
  }
  host.presenter().handUnansweredTo(nullptr);
  EXPECT_GT(commands, 100);
  EXPECT_GT(person.dialogs.size(), 80u) << ::testing::PrintToString(person.dialogs);
  EXPECT_GT(person.pictures, 200);
  EXPECT_TRUE(person.faults.empty()) << ::testing::PrintToString(person.faults);
  if (std::getenv("QV_DIALOG_WALK_LIST"))
    for (const auto& d : person.dialogs)
      std::cerr << "SEEN " << d << "\n";
  // The dialogs whose pictures were another module's, or cut, or alike, are among those opened:
  // the wall dialogs, the text editor, the layer pick dialog, the column and stair set-up
  // dialogs, the door's and the window's colour dialogs.
  for (const char* dialog :
       {"Qv90WallDraw/129", "Qv90WallDraw/131", "Qv90WallDraw/132", "SCRIBEPAD/108",
        "QvLayerMgr/162", "Qv90Draw1/129", "Qv90Draw1/140", "QvDoor/168", "QvWindow/207"})
    EXPECT_TRUE(person.dialogs.count(dialog)) << dialog;
}

}  // namespace
}  // namespace qvtest
