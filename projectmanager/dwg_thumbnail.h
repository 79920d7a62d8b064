// CDwgThumbnail: the preview bar's thumbnail view. Setting its file name shows the preview
// picture stored in that drawing (a DWG header's image, or the thumbnail of our DXF).
#pragma once

#include <filesystem>
#include <string>

#include "host/ui/dialog.h"
#include "runtime/dwg_preview.h"
#include "runtime/write_failure.h"

namespace qv::pm {

class CDwgThumbnail {
 public:
  bool Create(int id, host::ui::Dialog& parent) { return button_.SubclassItem(id, parent); }
  // Shows the drawing's preview; false when it holds none.
  bool setFileName(const std::string& path);
  const std::string& getFileName() const { return path_; }
  const host::render::Image* Picture() const { return button_.Shown(); }
  // The picture shown as a PNG file; failed, the file and why (none shown, not writable).
  qv::WriteResult savePng(const std::filesystem::path& file) const;

 private:
  CDwgButton button_;
  std::string path_;
};

}  // namespace qv::pm
