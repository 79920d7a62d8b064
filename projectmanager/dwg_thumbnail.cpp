/*
 * Passes the drawing's path to the preview button and keeps it, even when no preview could be
 * loaded.
 */
#include "projectmanager/dwg_thumbnail.h"

#include "projectmanager/picture_png.h"

namespace qv::pm {

bool CDwgThumbnail::setFileName(const std::string& path) {
  path_ = path;
  return button_.LoadPreview(path, true);
}

qv::WriteResult CDwgThumbnail::savePng(const std::filesystem::path& file) const {
  return savePicturePng(Picture(), file);
}

}  // namespace qv::pm
