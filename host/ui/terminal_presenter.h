// A presenter for a person in a shell: lists a dialog's controls and reads what to do.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "host/editor/terminal_input.h"
#include "host/ui/presenter.h"

namespace host::ui {

// Dialog commands, one a line (KEY is a control's id, its label or its picture's name ignoring
// case and '&', or the label of the text before it):
//   KEY = TEXT | click KEY | select KEY N|PATH | dbl KEY N|ROW,COL | cell KEY ROW,COL [right|alt] |
//   point KEY X Y [right|double|move|alt] | edit KEY N[,C] TEXT | column KEY C | expand KEY N |
//   focus KEY | key NAME | wait KEY TEXT | window [NAME] | ok | cancel | list |
//   picture [FILE.png] | help
// A number alone picks that row of the dialog's one list (the one control with rows); an empty
// line is the Enter key. Each action prints what it changed ("644 = 콘크리트 200"), or why it
// was refused. The end of the input cancels.
class TerminalPresenter : public Presenter {
 public:
  TerminalPresenter(std::istream& in, std::ostream& out) : in_(&in), out_(out) {}
  // Reads its lines from the command line's input, which gets back the lines typed ahead for
  // it while a message box waited.
  TerminalPresenter(editor::TerminalInput& lines, std::ostream& out) : lines_(&lines), out_(out) {}
  // Reads its lines from the file descriptor itself; while nothing is typed, the dialog shown
  // runs what its timers and other threads send it, and what that changes is shown.
  TerminalPresenter(int fd, std::ostream& out) : fd_(fd), out_(out) {}

  int runModal(DialogView& dialog) override;
  void modelessShown(DialogView& dialog) override;
  void modelessClosed(DialogView& dialog) override;
  void modelessHidden(DialogView& dialog) override;
  int popupMenu(const std::vector<MenuEntry>& menu) override;
  // Works the open modeless window of that id, name or title with the dialog commands until
  // "end", until it closes, or until one of its buttons posts a command and moves the focus to
  // the command line (the window is then left with the command shown, to run next); false when
  // no such window is open.
  bool actOnWindow(const std::string& name);
  // How many times a window worked with actOnWindow was left, however it was left.
  int windowsLeft() const { return windowsLeft_; }
  // The modeless windows open and shown, oldest first.
  const std::vector<DialogView*>& windows() const { return windows_; }
  // Lists them, one "ID  TITLE" a line; says so when none is open.
  void listWindows();
  // "window" typed alone: lists the open windows and asks which to work, taking "NAME" or the
  // whole "window NAME" again; says so when the name is no open window.
  void chooseWindow();
  int messageBox(const std::string& text, const std::string& caption, int flags) override;
  bool fileDialog(const FileDialogRequest& request, std::string& path) override;
  bool colorDialog(int initial, bool allowByLayerByBlock, int& color) override;
  const std::vector<std::string>& log() const override { return log_; }

 private:
  // What the command line has shown is ended before a dialog writes its lines.
  void endCommandLine();
  // A prompt left waiting on its line is ended before lines are written below it.
  void endPromptLine();
  void list(const DialogView& dialog);
  // Draws the dialog into `file` (DIALOG.png when empty) and says where.
  void picture(const DialogView& dialog, const std::string& file);
  // Carries out one typed action; false when refused, with `why` when the action can say it.
  bool command(DialogView& dialog, const std::string& line, std::string& why);
  // One line typed at a dialog or window: list, help, picture, or an action echoed with what
  // it changed (or why it was refused).
  void act(DialogView& dialog, const std::string& line);
  // OK or Cancel pressed as a person presses the button: the focus goes to it first.
  void press(DialogView& dialog, int code);
  bool readLine(std::string& line);
  bool readOwnLine(std::string& line);
  // Pumps the dialog shown while waiting for a line, showing what changed.
  void idle(DialogView& dialog);
  // The texts the session's commands were posted as: how many so far, and those since `count`
  // as one line without control characters (empty when none names a command).
  static std::size_t postedCount();
  static int commandLineFocusCount();
  static std::string postedCommandSince(std::size_t count);

  std::istream* in_ = nullptr;
  editor::TerminalInput* lines_ = nullptr;
  int fd_ = -1;
  std::string pending_;            // read from fd_, not yet a whole line
  DialogView* waiting_ = nullptr;  // the dialog pumped while a line is awaited
  std::ostream& out_;
  std::vector<std::string> log_;
  std::vector<DialogView*> windows_;
  int windowsLeft_ = 0;
  std::string typedLine_;    // the last line read as typed, its trailing blanks kept
  int boxesShown_ = 0;       // message boxes shown, to tell a silent refusal from an explained one
  bool promptOpen_ = false;  // a prompt written and no line read since
};

}  // namespace host::ui
