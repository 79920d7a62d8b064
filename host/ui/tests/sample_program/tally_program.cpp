// A tiny program on the host's libraries and the program front end: a tally with a settings
// dialog, a modeless panel that adds and counts in the background, and a save to an INI file.
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "host/os/atomic_file.h"
#include "host/os/ini_file.h"
#include "host/ui/dialog.h"
#include "host/ui/program_front_end.h"

namespace {

// Message the counting thread posts to the panel; its first parameter is the number of steps done,
// 1 to 3.
constexpr int kProgress = 0x0400 + 1;

// State shared by the commands, the panel's buttons and the counting thread. The button handlers
// capture this, so the object must stay where it is while a panel exists.
struct Tally {
  int total = 0;
  int step = 1;
  std::unique_ptr<host::ui::Dialog> panel;
  std::thread counting;
  std::filesystem::path kept;  // the file the total is written to when the program ends

  ~Tally() {
    // Destroying a thread that is still joinable ends the process. Joining here also comes before
    // the members go, so the panel outlives the thread that posts to it.
    if (counting.joinable()) counting.join();
  }

  void settings() {
    host::ui::Dialog d(100, "Settings");
    d.addEdit(1001, "Step");
    d.addButton(host::ui::IDOK, "OK", host::ui::ButtonStyle::Default);
    d.addButton(host::ui::IDCANCEL, "Cancel");
    // The binding checks the range and writes step itself, so the result of doModal is not needed.
    d.bindInt(1001, step, 1, 100);
    d.doModal();
  }

  void openPanel() {
    // Asking again while the panel is open changes nothing.
    if (panel && panel->isOpen()) return;
    panel = std::make_unique<host::ui::Dialog>(200, "Panel");
    host::ui::Dialog& p = *panel;
    p.addStatic(1030, std::to_string(total));
    p.addButton(1002, "Add");
    p.addButton(1003, "Count");
    p.addStatic(1031, "Idle");
    p.on(1002, host::ui::Notify::Clicked, [this] {
      total += step;
      panel->setItemText(1030, std::to_string(total));
    });
    // Counting runs in the background and reports to the panel, which shows its progress.
    p.on(1003, host::ui::Notify::Clicked, [this] {
      // Assigning to a joinable thread would end the process, so a second click waits for the
      // count in progress, 90 ms or so at most.
      if (counting.joinable()) counting.join();
      // The thread gets the dialog's pointer, not this, and so touches neither total nor the panel
      // member.
      host::ui::Dialog* target = panel.get();
      counting = std::thread([target] {
        for (std::uintptr_t i = 1; i <= 3; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          target->postMessage(kProgress, i, 0);
        }
      });
    });
    p.onMessage(kProgress, [this](std::uintptr_t done, std::intptr_t) {
      // Shows "1 of 3", "2 of 3", then "Done", the text the test scripts wait for.
      panel->setItemText(1031, done == 3 ? "Done" : std::to_string(done) + " of 3");
      return std::intptr_t(0);
    });
    p.create();
  }

  bool command(const std::string& line, std::ostream& out, std::string& error) {
    std::istringstream words(line);
    std::string verb, arg;
    words >> verb;
    // Takes the rest of the line, so a file name may hold spaces. Without an argument it stays
    // empty, and "keep" or "save" then falls through to the unknown command.
    std::getline(words >> std::ws, arg);
    if (verb == "add") {
      try {
        total += std::stoi(arg);
      } catch (...) {
        return error = "add needs a number", false;
      }
    } else if (verb == "total") {
      out << "total " << total << "\n";
    } else if (verb == "settings") {
      settings();
    } else if (verb == "panel") {
      openPanel();
    } else if (verb == "keep" && !arg.empty()) {
      // Made absolute now, so a later change of the current folder does not move the file.
      kept = std::filesystem::absolute(arg);
    } else if (verb == "save" && !arg.empty()) {
      if (counting.joinable()) counting.join();
      // A bare name is the file in the current folder, not in the Windows folder.
      const std::filesystem::path file = std::filesystem::absolute(arg);
      host::os::writeProfileString("Tally", "Total", std::to_string(total), file);
      host::os::writeProfileString("Tally", "Step", std::to_string(step), file);
    } else {
      return error = "unknown command: " + line, false;
    }
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Declared before the program, whose callbacks refer to it.
  Tally tally;
  host::ui::Program program;
  program.name = "tally";
  program.start = [&](const std::vector<std::string>& args, std::string& error) {
    for (const std::string& a : args) {
      // Searching backwards from position 0 tests for a prefix; the 8 below is its length, so
      // "--start=12" gives 12.
      if (a.rfind("--start=", 0) != 0) return error = "unknown argument " + a, false;
      tally.total = std::stoi(a.substr(8));
    }
    return true;
  };
  program.command = [&](const std::string& line, std::ostream& out, std::string& error) {
    return tally.command(line, out, error);
  };
  // Without a "keep" command nothing is written. A failed write has no return value to travel by,
  // so it is reported to the front end, which then ends the run with 1.
  program.finish = [&] {
    if (tally.kept.empty()) return;
    if (host::os::writeFileAtomically(tally.kept, std::to_string(tally.total) + "\n") !=
        host::ErrorStatus::eOk)
      host::ui::reportProgramFailure(tally.kept.string() + ": " +
                                     host::os::writeFailureText(host::os::lastWriteFailure()));
  };
  int status = host::ui::runProgram(program, argc, argv);
  // The thread posts to the panel, so it must be joined before the panel is destroyed.
  if (tally.counting.joinable()) tally.counting.join();
  tally.panel.reset();
  return status;
}
