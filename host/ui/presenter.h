// Presenters show dialogs, message boxes and file dialogs: a scripted one for tests and
// scripts, a terminal one for a person. The session's presenter is the one in use.
#pragma once

#include <string>
#include <vector>

#include "host/ui/dialog_view.h"
#include "host/ui/popup_menu.h"

namespace host::ui {

enum MessageBoxFlags : int {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON2 = 0x100,  // Enter answers the second button
  MB_DEFBUTTON3 = 0x200,
};

struct FileDialogRequest {
  bool save = false;
  bool folder = false;  // a folder picker
  std::string title;
  std::string initialPath;
  std::string filter;  // "Drawing (*.dwg)|*.dwg|All (*.*)|*.*"
  // Added (after a dot) to a chosen file name without an extension; empty adds nothing.
  std::string defaultExtension;
};

class Presenter {
 public:
  // A presenter in use that goes away leaves the refusing default in use.
  virtual ~Presenter();
  // Shows a modal dialog until it ends; returns its end code.
  virtual int runModal(DialogView& dialog) = 0;
  // A modeless window appeared or went away (it lives beside the command line).
  virtual void modelessShown(DialogView& dialog) { (void)dialog; }
  virtual void modelessClosed(DialogView& dialog) { (void)dialog; }
  // An open modeless window was hidden; modelessShown tells when it shows again.
  virtual void modelessHidden(DialogView& dialog) { (void)dialog; }
  // A window was given a placement (its normal rectangle "left,top,right,bottom").
  virtual void windowPlaced(DialogView& dialog, const std::string& normal) {
    (void)dialog;
    (void)normal;
  }
  // Returns IDOK, IDCANCEL, IDYES, IDNO ...
  virtual int messageBox(const std::string& text, const std::string& caption, int flags) = 0;
  // False when cancelled.
  virtual bool fileDialog(const FileDialogRequest& request, std::string& path) = 0;
  // The host's colour dialog: 1..255, 256 BYLAYER, 0 BYBLOCK; false when cancelled.
  virtual bool colorDialog(int initial, bool allowByLayerByBlock, int& color) = 0;
  // Shows a pop-up menu; the command chosen, 0 when dismissed (as nobody answers).
  virtual int popupMenu(const std::vector<MenuEntry>& menu) {
    (void)menu;
    return 0;
  }
  // What was shown, one line per event, for tests and the terminal's history.
  virtual const std::vector<std::string>& log() const = 0;
};

// The presenter dialogs go to (a scripted one that refuses everything until one is set).
Presenter& currentPresenter();
void setPresenter(Presenter* presenter);  // null: back to the refusing default

}  // namespace host::ui
