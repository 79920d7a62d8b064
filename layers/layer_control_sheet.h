// The layer controller: the command LayerConv, its sheet "도면층 제어기" with the convert, edit
// and apply pages, the module's own folder and its settings file.
#pragma once

#include <filesystem>
#include <string>

#include "host/ui/property_sheet.h"
#include "layers/layer_convert_page.h"
#include "layers/layer_edit_page.h"
#include "layers/layer_setup_change_page.h"

namespace qv::layerconv {

// The command: the sheet on the locked document, then the conversion when the convert page's
// run button ended it.
void LayerConv();

class CLayerControlDlg : public host::ui::PropertySheet {
 public:
  // The icon of the first page's tab; the others follow in page order.
  static constexpr int kFirstTabIcon = 143;

  CLayerControlDlg();
  CLayerConvertDlg& convertPage() { return convert_; }
  CLayerEditDlg& editPage() { return edit_; }
  CLayerSetupChangeDlg& setupChangePage() { return setupChange_; }

 private:
  CLayerConvertDlg convert_;
  CLayerEditDlg edit_;
  CLayerSetupChangeDlg setupChange_;
};

// The folder, ending in a separator, of the loaded module of that file name ("QvLayerConv.ARX");
// "" when no such module is loaded.
std::string GetModuleFolder(const std::string& moduleFile);
// QVLayerInfo.INI beside the module; empty when the module's folder is unknown.
std::filesystem::path layerInfoFile();

}  // namespace qv::layerconv
