// The drawing start dialog (719): the drawing file to make, its work folder, paper and scale,
// a form drawing to insert, the overwrite and menu switches; or the way to the project manager
// or the drawing forms. The last choices live in "DDStart.ini" of the Info folder.
#pragma once

#include <string>

#include "forms/scale_combo.h"
#include "host/ui/dialog.h"
#include "runtime/picture_button.h"

namespace qv::forms {

// Fills the 260-byte-or-larger buffer with the install folder of a role.
using DDStartFolders = void (*)(int role, char* folder);

class CDDStartDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 719,
    kDrawingFile = 429,
    kOverwrite = 11003,
    kMenuCheck = 11004,
    kWorkFolder = 11005,
    kPickFolder = 11006,
    kPaper = 11007,
    kScale = 494,
    kMakeForm = 11000,
    kFormName = 11001,
    kPickForm = 11002,
    kProjectManager = 487,
    kFormManager = 405,
    // The dialog's top picture and its bottom strip.
    kTopPicture = 11020,
    kStripPicture = 11021,
  };
  // Bitmaps of the dialog.
  enum : int {
    kFolderBitmap = 11001,
    kTopBitmap = 11007,
    kStripBitmap = 11008,
    kMenuBitmap = 11009,
    kOverwriteBitmap = 11010,
  };
  // Exit codes.
  enum : int { kConfirmed = 10, kToProjectManager = 20, kToFormManager = 30 };

  explicit CDDStartDlg(DDStartFolders folders);
  int DoModal() { return doModal(); }
  // "<Info>/DDStart.ini".
  std::string settingsFile() const;
  CScaleComboBox& scaleBox() { return scaleBox_; }

  int exitCode = kConfirmed;
  std::string givenWorkFolder;  // the caller's; overrides the stored one, not stored back
  std::string givenScale;       // likewise
  bool workFolderFlag = false;
  std::string menuFile;
  bool makeForm = false;
  std::string workFolder;
  std::string formName;
  std::string drawingFile;
  std::string scale;
  bool overwrite = true;
  bool menuCheck = true;
  int paper = 0;

 private:
  void OnInitDialog();
  void ReadSettings();
  void WriteSettings();
  void OnPickFolder();
  void OnPickForm();
  // Where the form picker opens: the named form's folder, else the install's Libr/FORM.
  std::string formPickStart() const;
  bool OnOK();
  std::string Location(int role) const;

  DDStartFolders folders_;
  CBButton pickFolder_, pickForm_, overwriteButton_, menuButton_;
  CScaleComboBox scaleBox_;
};

// Makes a work folder and the folders above it (one trailing separator dropped); a bare name
// makes nothing. Failures are silent.
void makeWorkFolder(const std::string& folder);

}  // namespace qv::forms
