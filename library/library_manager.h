// The library manager module: a folder tree and the previews of the folder's drawings, 16 small
// or 4 large, from which a drawing is inserted as a block, copied, moved or deleted, or the whole
// folder converted to the host's own format; the dialog keeps its state in QVCFG.INI.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/ui/dialog.h"
#include "runtime/dir_tree.h"
#include "runtime/dwg_preview.h"
#include "runtime/path_label.h"

extern "C" void LibMan();

namespace qv::lib {

// 0 closed, 1 a drawing chosen for insertion (its path in `path`), 2 the folder's conversion
// asked (the folder in `folder`).
int RunLibraryDialog(std::string& path, std::string& folder);
// Inserts a drawing file as a block, redefining a block of its name when the user agrees.
void InsertDrawingAsBlock(const std::string& path);
// Sets the install folder's start-up LISP file aside as "!acad.lsp" (flag 0) or puts it back
// (flag 1); only when the source exists.
void SwapAcadLsp(int flag);
// Makes a read-only file writable; true when it was read-only.
bool ClearReadOnly(const std::string& path);

// Section "Library Manager DLG" of QVCFG.INI.
struct LibraryManagerSettings {
  std::string path;
  int index = 0, select16 = -1, select4 = -1, view = 1;
};
LibraryManagerSettings readLibraryManagerSettings();
void writeLibraryManagerSettings(const LibraryManagerSettings& s);

// The drawings of a folder (".dwg" and ".dxf" files), sorted without regard to case.
std::vector<std::string> listDrawings(const std::string& folder);

// The names the dialog handed over when it closed with OK (what a conversion works through).
std::vector<std::string>& managerFileList();

class CLibraryDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 130,
    kTree = 1000,
    kPathLabel = 1031,
    kScroll = 1009,
    kCount = 1027,
    kLargeView = 1065,
    kProgress = 1034,
    kConvert = 1010,
    kMenuCopy = 32771,
    kMenuMove = 32772,
    kMenuDelete = 32773,
  };
  static constexpr std::array<int, 16> kSmall = {1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026,
                                                 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052};
  static constexpr std::array<int, 16> kSmallCaption = {1011, 1012, 1013, 1014, 1015, 1016,
                                                        1017, 1018, 1053, 1054, 1055, 1056,
                                                        1057, 1058, 1059, 1060};
  static constexpr std::array<int, 4> kLarge = {1061, 1062, 1063, 1064};
  static constexpr std::array<int, 4> kLargeCaption = {1028, 1029, 1030, 1032};
  // Scroll requests, as WM_VSCROLL codes them.
  enum ScrollCode : int {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5
  };

  CLibraryDlg();

  void OnVScroll(int code, int pos);
  // The view "확대": true 4 large previews.
  void setLargeView(bool large);
  // What a preview's popup menu command does to the file of `slot` in the current view.
  void OnPreviewCommand(int slot, int command);

  // State, for the command and the tests.
  const std::vector<std::string>& files() const { return files_; }
  const std::string& folder() const { return folder_; }
  const std::string& chosenPath() const { return chosenPath_; }
  bool converting() const { return convert_ != 0; }
  int firstIndex() const { return first_; }
  int scrollMax() const { return scrollMax_; }
  int scrollPos() const { return scrollPos_; }
  int smallSelection() const { return select16_; }
  int largeSelection() const { return select4_; }
  bool largeView() const { return view_ == 1; }
  bool slotShown(int slot) const;
  // Whether the slot of the current view shows a drawing's preview picture.
  bool slotHasPicture(int slot) const;

 private:
  void OnInit();
  void OnFolderSelected(const std::string& folder);
  void setUpScroll();
  void drawPreviews();
  void clearPreviews();
  int rowLength() const { return view_ == 1 ? 2 : 4; }
  int slots() const { return view_ == 1 ? 4 : 16; }
  int& currentSelection() { return view_ == 1 ? select4_ : select16_; }
  bool OnInsert();
  void OnConvert();
  void saveSettings() const;
  void fileRemoved(int index);
  std::string filePath(int index) const;

  CDirTree tree_;
  CPathLabel pathLabel_;
  std::array<CDwgButton, 16> small_;
  std::array<CDwgButton, 4> large_;
  std::array<bool, 16> smallShown_{};
  std::array<bool, 4> largeShown_{};
  std::vector<std::string> files_;
  std::string folder_, chosenPath_;
  int first_ = 0, scrollMax_ = 0, scrollPos_ = 0;
  int select16_ = -1, select4_ = -1, view_ = 1;
  int convert_ = 0;
  bool keepPosition_ = true;
};

// "도면 변환...": a progress bar stepped once per drawing by message 7202.
class CConvertProgressDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 137, kProgress = 1034, kStepMessage = 7202 };
  explicit CConvertProgressDlg(int count);
  int position() const;
};

// A folder picked from a tree (dialog 136): caption, message and start folder given.
class CFolderPickDlg : public host::ui::Dialog {
 public:
  enum : int { kIdd = 136, kTree = 1038, kText = 1040 };
  CFolderPickDlg(const std::string& caption, const std::string& message,
                 const std::string& startFolder);
  const std::string& result() const { return result_; }

 private:
  CDirTree tree_;
  std::string start_, result_;
};

}  // namespace qv::lib
