// OneKeyDlg: the command-alias dialog "QuarVent One Key". It shows the aliases of one alias
// file of the install's R14 folder (a "kind"), edits them in place, saves the file with a
// backup, copies a kind over the host's ACAD.PGP, and picks the alias whose command runs.
#pragma once

#include <memory>
#include <string>

#include "library/pgp_alias_file.h"
#include "library/resizable_dialog.h"
#include "runtime/picture_button.h"
#include "runtime/picture_list_ctrl.h"

namespace qv::onekey {

// The install folder of the install record with a trailing separator ("" without the record).
std::string GetInstallFolderSlash();

class OneKeyDlg : public ResizableDialog {
 public:
  enum : int {
    kTemplateId = 129,
    kList = 1000,
    kCategoryView = 1001,
    kAdd = 1002,
    kDelete = 1003,
    kSave = 1005,
    kKinds = 1006,
    kKindsLabel = 1007,
    kCopyToActive = 1009,
  };

  OneKeyDlg();
  ~OneKeyDlg() override;

  // What the command reads after the dialog.
  bool acadAliasesChanged() const { return acadChanged_; }
  const std::string& chosenKey() const { return chosenKey_; }
  const std::string& chosenCommand() const { return chosenCommand_; }

  // The closing steps (the window going): the size kept, unsaved changes offered, the column
  // layout stored.
  void OnDestroy();

 protected:
  void initDialog() override;

 private:
  std::string kindFile(const std::string& kind) const;
  void FillKindList();
  void LoadPgpFile();
  bool SavePgpFile();
  void fillRows();
  void makeCategories();
  // The category of the row's alias ("분류명없음" when it has none), found or made.
  void CategoryOfRow(CListCategorySet& set, std::intptr_t data);
  // The text of a cell of the alias the row data names: columns 1 to 4.
  std::string OnGetCellText(int column, std::intptr_t data) const;
  void showRow(int row);
  void OnKindChanged();
  void OnCopyToActivePgp();
  void OnAddAlias();
  void OnDeleteAlias();
  void OnToggleCategoryView();
  void OnEndCellEdit(int row, int column, const std::string& text);
  bool OnRunCommand();
  int OnCellInfoRequest(qv::GfxCellQuery& q);
  void changed(bool touchesAcad);
  int currentRow() const;
  AliasRecord* recordOfRow(int row);

  std::string kind_ = "ACAD";
  PgpAliases file_;
  bool saved_ = true;
  bool acadChanged_ = false;
  bool categoryView_ = false;
  std::string chosenKey_, chosenCommand_;
  CGfxListControl list_;
  CBButton buttons_[4];
};

}  // namespace qv::onekey
