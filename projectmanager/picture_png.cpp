#include "projectmanager/picture_png.h"

#include "host/base/ascii_case.h"
#include "host/os/atomic_file.h"
#include "host/render/render.h"
#include "host/ui/canvas.h"

namespace qv::pm {

bool savePicturePng(const host::render::Image& picture, const std::filesystem::path& file,
                    std::string& error) {
  if (picture.empty()) {
    error = "미리보기 그림이 없습니다.";
    return false;
  }
  host::ui::Canvas canvas(picture.width, picture.height);
  canvas.image({0, 0, picture.width, picture.height}, picture);
  const bool svg = host::lowerAscii(file.extension().string()) == ".svg";
  if ((svg ? host::os::writeFileAtomically(file, canvas.svg())
           : host::render::svgToPng(canvas.svg(), file, picture.width)) != host::ErrorStatus::eOk) {
    error = file.string() + ": 파일을 쓸 수 없습니다.";
    return false;
  }
  return true;
}

}  // namespace qv::pm
