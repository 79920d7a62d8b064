/*
 * Decides how the project manager is started, but starts nothing itself: the caller gets a
 * program, its arguments and a notice, and acts on `way`. With a person at the terminal the
 * launcher's choice is carried over into this module's own enum.
 */
#include "forms/project_manager_launch.h"

#include "forms/project_link.h"
#include "launcher/common/own_terminal.h"

namespace qv::forms {

namespace fs = std::filesystem;

ProjectManagerLaunch chooseProjectManagerLaunch(const fs::path& program, const std::string& handles,
                                                const fs::path& folder, bool person) {
  ProjectManagerLaunch launch;
  // `way` stays kDirect and the notice empty. The two numbers travel as one argument, such as
  // "12,34".
  if (!person) {
    launch.program = program.string();
    launch.arguments = {handles};
    return launch;
  }
  const qv::launch::OwnTerminal terminal =
      qv::launch::ChooseOwnTerminal(program, {handles}, folder, kProjectManagerProgram);
  // Filled in for kByHand too, so `way` has to be looked at before anything is started.
  launch.program = terminal.starter;
  launch.arguments = terminal.arguments;
  switch (terminal.way) {
    case qv::launch::OwnTerminal::Way::kTmuxWindow:
      launch.way = ProjectManagerLaunch::Way::kTmuxWindow;
      launch.notice =
          "\n>> QvProject를 tmux의 새 창 \"QvProject\"에서 시작합니다. 창을 오갈 "
          "때는 Ctrl-B n, Ctrl-B p를 누르십시오.";
      break;
    case qv::launch::OwnTerminal::Way::kTerminalWindow:
      launch.way = ProjectManagerLaunch::Way::kTerminalWindow;
      launch.notice = "\n>> QvProject를 새 터미널 창에서 시작합니다.";
      break;
    case qv::launch::OwnTerminal::Way::kByHand:
      // Without a terminal of its own the program reads the end of its input and ends at once.
      launch.way = ProjectManagerLaunch::Way::kByHand;
      launch.notice =
          "\n<*알림*> QvProject는 자기 터미널에서 실행해야 하는데 새 창을 열 tmux나 "
          "x-terminal-emulator가 없어서 시작하지 않았습니다.\n다른 터미널에서 다음 명령으로 "
          "시작하십시오:\n  " +
          qv::launch::shellWord(program.string()) + " " + handles;
      break;
  }
  return launch;
}

}  // namespace qv::forms
