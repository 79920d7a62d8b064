#include "projectmanager/dwg_thumbnail.h"

#include "projectmanager/picture_png.h"

namespace qv::pm {

bool CDwgThumbnail::setFileName(const std::string& path) {
  path_ = path;
  return button_.LoadPreview(path, true);
}

bool CDwgThumbnail::savePng(const std::filesystem::path& file, std::string& error) const {
  const host::render::Image* picture = Picture();
  if (!picture) {
    error = "미리보기 그림이 없습니다.";
    return false;
  }
  return savePicturePng(*picture, file, error);
}

}  // namespace qv::pm
