// CBorderixDlg (101): the modeless form window. The registered forms and the current one with
// its preview, the eleven title fields with the buttons that ask for their boxes, inserting
// the form, the style and box list dialogs, and writing the titles.
#pragma once

#include <array>
#include <string>

#include "forms/title_field.h"
#include "host/ui/dialog.h"
#include "runtime/dwg_preview.h"

namespace qv::forms {

class CBorderixDlg : public host::ui::Dialog {
 public:
  enum : int {
    kIdd = 101,
    kUpdate = 3000,
    kForms = 122,
    kRegister = 121,
    kUnregister = 181,
    kStyles = 137,
    kPositions = 184,
    kPreview = 167,
    kStatus = 169,
    kScaleEdit = 115,
  };

  CBorderixDlg();

  // Enables or disables the field buttons and sets every check from the box file.
  void UpdateFieldButtons(bool enable);
  void RefreshAfterInsert();
  // The fields into the drawing's object and .dwi, and the drawing saved once idle.
  void SaveDrawingInfo();

  const std::string& currentForm() const { return currentForm_; }
  double Scale() const { return scale_; }
  const std::string& fieldText(int code) const { return fields_[std::size_t(code - 1)]; }
  bool fieldCheck(int code) const { return checks_[std::size_t(code - 1)]; }
  void setFieldCheck(int code, bool on) { checks_[std::size_t(code - 1)] = on; }
  int PositionCount() const { return positionCount_; }
  const std::string& Status() const { return status_; }
  // Shows the values in the controls; takes them back (false on a bad number).
  void showValues();
  bool takeValues() { return updateData(true); }

 private:
  void OnInitDialog();
  void LoadDrawingInfo();
  void LoadFormList();
  void ShowFormPreview();
  void OnRegister();
  void OnUnregister();
  void OnFormChanged();
  void OnFieldButton(const TitleField& field);
  void OnInsert();
  void OnWriteTitles();
  void OnStyles();
  void OnPositions();
  // The text of a field by its key.
  std::string& Field(const char* key);
  // The path stored in the slot of a combo entry.
  std::string slotPath(int entry) const;
  void refreshChecks();

  int positionCount_ = 0;
  int selected_ = -1;
  std::string currentForm_;
  std::array<std::string, kTitleFieldCount> fields_;
  double scale_ = 1.0;
  CDwgButton preview_;
  std::string status_;
  std::array<bool, kTitleFieldCount> checks_{};
};

}  // namespace qv::forms
