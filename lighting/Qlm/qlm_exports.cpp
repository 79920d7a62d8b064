// The lighting dialog library: the layers and styles its caller hands over, the symbol manager,
// the work folder, the property dialog of one symbol, and the selection and legend dialogs.
#include <filesystem>

#include "host/os/paths.h"
#include "host/ui/dialog_view.h"
#include "lighting/fixture_dialogs.h"
#include "lighting/fixture_legend_dialog.h"
#include "lighting/fixture_manager_dialog.h"
#include "lighting/fixture_select_dialog.h"
#include "lighting/qlm_interface.h"
#include "lighting/qlm_settings.h"
#include "lighting/symbol_info_file.h"
#include "runtime/library_pictures.h"

namespace qv::lumark {
namespace {

constexpr const char* kLibrary = "Qlm";

}  // namespace
}  // namespace qv::lumark

// Appends to a list shared by the whole library, which CallLSWorkPath, CallLSProperty and
// CallLSSelectDlg empty. Layers handed over before one of those calls are gone after it. A null
// name is stored as an empty one.
extern "C" void CallQlmAddLayer(const char* layer, int color, int byBlockColor) {
  qv::lumark::layerList().push_back({layer ? layer : "", color, byBlockColor});
}

// Unlike the layers, the styles are cleared by none of these exports, so adding a name again on a
// later call lists it twice.
extern "C" void CallQlmAddStyle(const char* style) {
  qv::lumark::styleList().push_back(style ? style : "");
}

// Returns 1 on OK. On any other ending it returns 0 before the first copy, so the caller's values
// stay as they were. Each number is written only where its pointer is given; the text copies are
// bounded by kPathSize and kNameSize, so the buffers must be that large.
extern "C" int CallQlmDialog(char* path, char* layer, int* color, int* rotate, double* xScale,
                             double* yScale, double* angle) {
  qv::LibraryPictures pictures(qv::lumark::kLibrary, reinterpret_cast<const void*>(&CallQlmDialog));
  qv::lumark::CLightFixtureManagerDlg dialog;
  if (dialog.DoModal() != host::ui::IDOK) return 0;
  qv::lumark::copyBounded(path, qv::lumark::kPathSize, dialog.selectedFile);
  qv::lumark::copyBounded(layer, qv::lumark::kNameSize, dialog.layerName);
  if (color) *color = dialog.color;
  if (rotate) *rotate = dialog.rotate ? 1 : 0;
  if (xScale) *xScale = dialog.xScale;
  if (yScale) *yScale = dialog.yScale;
  if (angle) *angle = dialog.angle;
  return 1;
}

// Also starts a new layer list, so a caller has to ask for the folder before adding layers, not
// after.
extern "C" void CallLSWorkPath(char* path) {
  qv::lumark::layerList().clear();
  qv::lumark::copyBounded(path, qv::lumark::kPathSize, qv::lumark::workFolderSetting());
}

// Returns -1 when the name is null or empty or its info file does not exist, 0 when the dialog is
// not accepted, and 1 after the edited texts are written back.
extern "C" int CallLSProperty(const char* symbol) {
  qv::lumark::layerList().clear();
  const std::string name = symbol ? symbol : "";
  const std::string folder = qv::lumark::workFolderSetting();
  // With an error code the file check answers false on a file system error instead of throwing, so
  // that case ends in -1 too.
  std::error_code ec;
  if (name.empty() ||
      !std::filesystem::is_regular_file(qv::lumark::symbolInfoPath(folder, name), ec))
    return -1;
  qv::lumark::SymbolInfo info;
  qv::lumark::ReadSymbolInfo(folder, name, info);
  qv::LibraryPictures pictures(qv::lumark::kLibrary,
                               reinterpret_cast<const void*>(&CallLSProperty));
  qv::lumark::CLightFixturePropertyDlg dialog;
  dialog.symbolName = name;
  dialog.korean = info.korean;
  dialog.english = info.english;
  dialog.remark = info.remark;
  if (dialog.DoModal() != host::ui::IDOK) return 0;
  qv::lumark::WriteSymbolInfo(folder, name, {dialog.korean, dialog.english, dialog.remark});
  return 1;
}

// The buffer works both ways: it brings in a symbol name without its extension and, on OK, takes
// back the selected file. It therefore needs room for kPathSize characters, however short the name
// passed in.
extern "C" int CallLSSelectDlg(char* symbol) {
  qv::lumark::layerList().clear();
  const std::string name = symbol ? symbol : "";
  qv::LibraryPictures pictures(qv::lumark::kLibrary,
                               reinterpret_cast<const void*>(&CallLSSelectDlg));
  qv::lumark::CLightFixtureSelectDlg dialog;
  // The dialog starts from a full path: LAMP becomes LAMP.dwg joined to the work folder in host
  // form.
  dialog.selectedFile =
      host::os::joinPath(host::os::toHostPath(qv::lumark::workFolderSetting()), name + ".dwg");
  if (dialog.DoModal() != host::ui::IDOK) return 0;
  qv::lumark::copyBounded(symbol, qv::lumark::kPathSize, dialog.selectedFile);
  return 1;
}

// Leaves the layer list alone, so layers and styles added beforehand are still held while the
// dialog runs. Outputs are written only on OK.
extern "C" int CallLSLDialog(int* language, int* remark, char* contentStyle, char* contentLayer,
                             double* contentHeight, int* contentColor, char* titleStyle,
                             char* titleLayer, double* titleHeight, int* titleColor) {
  qv::LibraryPictures pictures(qv::lumark::kLibrary, reinterpret_cast<const void*>(&CallLSLDialog));
  qv::lumark::CLightFixtureLegendDlg dialog;
  if (dialog.DoModal() != host::ui::IDOK) return 0;
  if (language) *language = dialog.language;
  if (remark) *remark = dialog.remark ? 1 : 0;
  qv::lumark::copyBounded(contentStyle, qv::lumark::kNameSize, dialog.contentStyle);
  qv::lumark::copyBounded(contentLayer, qv::lumark::kNameSize, dialog.contentLayer);
  if (contentHeight) *contentHeight = dialog.contentHeight;
  if (contentColor) *contentColor = dialog.contentColor;
  qv::lumark::copyBounded(titleStyle, qv::lumark::kNameSize, dialog.titleStyle);
  qv::lumark::copyBounded(titleLayer, qv::lumark::kNameSize, dialog.titleLayer);
  if (titleHeight) *titleHeight = dialog.titleHeight;
  if (titleColor) *titleColor = dialog.titleColor;
  return 1;
}
