// Dialog 108 "편집기": the lines of text in a rich edit and the text properties, with the
// picture buttons, the pick buttons and the text file load and save.
#pragma once

#include <string>

#include "host/ui/dialog.h"
#include "runtime/color_button.h"
#include "runtime/picture_button.h"
#include "text/scribepad.h"

namespace qv::scribepad {

// The rich edit 123: Tab puts a tab in; in ModifyMany, Enter is swallowed once the editor
// holds as many lines as texts were picked.
class CTextEditCtrl {
 public:
  void Attach(host::ui::Dialog& parent, int id);
  host::ui::RichEdit& Edit() const { return *edit_; }
  // Whether the owner takes the key.
  bool OnKey(const host::ui::KeyEvent& key);
  // "\n" and the text after a text already there, the text alone otherwise.
  void AppendLine(const std::string& text);

  bool limitLines = false;
  int maxLines = 0;

 private:
  host::ui::RichEdit* edit_ = nullptr;
};

class CTextEditorDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 108,
    kWidth = 114,
    kHeight = 115,
    kSpacing = 116,
    kAngle = 117,
    kAreaWidth = 118,
    kPickSpacing = 119,
    kPickArea = 120,
    kSpacingMode = 121,
    kAreaMode = 122,
    kText = 123,
    kColor = 124,
    kAreaHeight = 125,
    kStyle = 105,
    kLayer = 110,
    kLeft = 1003,
    kCentre = 1004,
    kRight = 1005,
    kVBottom = 1006,
    kStatus = 1007,
    kLoad = 1008,
    kSave = 1009,
    kVMiddle = 1010,
    kVTop = 1011,
    kAllOn = 1012,
    kAllOff = 1013,
    kVertical = 1014,
    kApplyAlign = 1015,
    kApplyStyle = 1016,
    kApplyLayer = 1017,
    kApplyColor = 1018,
    kClear = 1019,
    kApplyHeight = 1020,
    kApplyWidth = 1021,
    kApplyAngle = 1022,
  };

  explicit CTextEditorDlg(TextEditSettings& settings);

  void SetMode(TextEditMode mode) { mode_ = mode; }
  TextEditMode Mode() const { return mode_; }

  TextProperties values;
  ApplyFlags apply;  // kept from run to run

  CTextEditCtrl& Editor() { return editor_; }
  const CColorButton& ColorButton() const { return colorButton_; }

 private:
  void OnInit();
  bool OnOK();
  void FillNames(int comboId, const char* recordClass, const std::string& name);
  int SelectedLayerColor() const;
  void ShowColor();
  void EnableControls();
  void UpdateStatus();
  void OnPickSpacing();
  void OnPickArea();
  void OnColor();
  void OnLayerChanged();
  void SetAllApply(bool on);
  void OnLoad();
  void OnSave();
  void OnClear();
  // The name of a file chosen in the file dialog, ".txt" added without an extension; false
  // when cancelled or refused.
  bool ChooseFile(bool save, std::string& path);

  TextEditSettings& s_;
  TextEditMode mode_ = kCreate;
  int alignShown_ = 0;
  CTextEditCtrl editor_;
  std::string loadedBytes_;  // the file last loaded: the form a save into a new file takes
  CColorButton colorButton_;
  CBButton pictures_[13];
};

}  // namespace qv::scribepad
