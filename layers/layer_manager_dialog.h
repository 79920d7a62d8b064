// CLayerManagerDlg: the modeless window "Layer Manager" (dialog 129) beside the drawing. It
// lists the drawing's layers with clickable current, on, freeze, lock and colour cells,
// renames a layer in place, creates and deletes layers, offers all-but-this-one menus and
// queues the entity-picking layer commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/db/object_id.h"
#include "host/ui/dialog.h"
#include "runtime/picture_button.h"
#include "runtime/picture_list_ctrl.h"

namespace qv::layers {

// One layer as the window shows it.
struct LayerMgrItem {
  host::db::ObjectId id;
  std::string name;
  std::uint16_t color = 7;
  bool off = false, frozen = false, locked = false;
};

class CLayerManagerDlg : public host::ui::Dialog {
 public:
  static constexpr int kIdd = 129;
  // The state cells' pictures: 16 pixels each, white showing the cell.
  static constexpr int kStateImages = 139;
  enum : int {
    kExit = 1,
    kList = 1000,
    kCreate = 1002,
    kPickCurrent = 1003,
    kPickOff = 1004,
    kPickFreeze = 1005,
    kPickLock = 1006,
    kDelete = 1007,
    kPickChange = 1008,
    kPickOffset = 1009,
  };
  // List column ids.
  enum : int { kColHidden = 0, kColName, kColCurrent, kColOn, kColFreeze, kColLock, kColColor };
  // Menu commands.
  enum : int {
    kMenuOn = 32777,
    kMenuOff = 32778,
    kMenuAllOn = 32779,
    kMenuAllOffBut = 32780,
    kMenuFreeze = 32781,
    kMenuThaw = 32782,
    kMenuAllFreezeBut = 32783,
    kMenuAllThaw = 32784,
    kMenuLock = 32785,
    kMenuUnlock = 32786,
    kMenuAllLockBut = 32787,
    kMenuAllUnlock = 32788,
  };
  static constexpr const char* kRegistryKey = "Software\\VELNOX\\QuarVent\\R9.5\\QvLayerMgr";

  CLayerManagerDlg();
  ~CLayerManagerDlg() override;

  // Row operations the reactors call.
  void ReloadLayers();
  void AddLayerRow(host::db::ObjectId id);
  void UpdateLayerRow(host::db::ObjectId id);
  void RemoveLayerRow(host::db::ObjectId id);

  CGfxListControl& List() { return list_; }
  const std::vector<LayerMgrItem>& Items() const { return items_; }
  // The text of a cell by item position and column id.
  std::string CellText(int item, int column) const;
  // The row of the item of a layer, -1 when none.
  int RowOf(host::db::ObjectId id) const;
  // The row of the current layer's marker (-1 none).
  int markerRow() const { return markerRow_; }
  // How many times a cell was redrawn (UpdateLayerRow touches only what changed).
  int Redraws() const { return redraws_; }

  // A left click on a cell by row and column id.
  void OnCellClick(int row, int column);
  // A right click on a cell: the column's menu, then its command.
  void OnRightClick(int row, int column);
  void OnMenuCommand(int command);
  // The end of a Name cell's in-place edit.
  void OnEndEdit(int row, const std::string& text);
  void OnCreateLayer();
  void OnDeleteLayer();
  // Keeps the column layout and the placement in the registry.
  void StorePlacement();
  // A size message: no narrower than the picture buttons, the list and Exit placed from it.
  void OnSize(int kind, int width, int height);

 protected:
  void initDialog() override;

 private:
  void LoadLayers();
  void FillRows();
  void ReadLayer(LayerMgrItem& item) const;
  LayerMgrItem* SelectedItem();
  void Redraw(int row, int column);
  void MoveMarker();
  void QueueCommand(const char* text);
  void QueueRegen();
  // Writes one state of the item's layer when it differs; false when it could not be written.
  bool WriteOff(LayerMgrItem& item, bool off);
  bool WriteFrozen(LayerMgrItem& item, bool frozen);
  bool WriteLocked(LayerMgrItem& item, bool locked);
  void MakeUsableAndCurrent(LayerMgrItem& item);

  CGfxListControl list_;
  CBButton buttons_[8];
  std::vector<LayerMgrItem> items_;
  host::db::ObjectId current_;
  int markerRow_ = -1;
  int minWidth_ = 0;  // the picture buttons' widths and 12, measured as the window opens
  int redraws_ = 0;
};

}  // namespace qv::layers
