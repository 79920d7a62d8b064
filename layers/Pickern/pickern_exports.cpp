// The layer pick dialog library's one export.
#include <cstring>

#include "layers/Pickern/layer_list_dialog.h"
#include "layers/Pickern/pickern.h"

namespace qv::layers {
namespace {

// The length of `name` cut to fit `room` bytes without splitting a UTF-8 character.
std::size_t fittedLength(const std::string& name, std::size_t room) {
  if (name.size() <= room) return name.size();
  std::size_t n = room;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
    --n;
  return n;
}

}  // namespace
}  // namespace qv::layers

extern "C" int CallPickernDlg(host::db::Database* database, const char* initialName, char* picked) {
  qv::layers::CLayerListDlg dialog(database, initialName ? initialName : "");
  if (dialog.DoModal() != host::ui::IDOK) return 0;
  if (picked) {
    const std::size_t n = qv::layers::fittedLength(dialog.Picked(), kPickernNameBufferSize - 1);
    std::memcpy(picked, dialog.Picked().data(), n);
    picked[n] = '\0';
  }
  return 1;
}
