/*
 * Writes a picture to a file by drawing it at its own size on a canvas and saving that canvas as
 * SVG, or as a PNG made from the SVG.
 */
#include "projectmanager/picture_png.h"

#include "host/base/ascii_case.h"
#include "host/os/atomic_file.h"
#include "host/render/render.h"
#include "host/ui/canvas.h"

namespace qv::pm {

qv::WriteResult savePicturePng(const host::render::Image* picture,
                               const std::filesystem::path& file) {
  if (!picture || picture->empty())
    return qv::WriteResult::refused(file, "미리보기 그림이 없습니다");
  host::ui::Canvas canvas(picture->width, picture->height);
  canvas.image({0, 0, picture->width, picture->height}, *picture);
  // Lowered first, so that a name ending in ".SVG" is taken as SVG too.
  const bool svg = host::lowerAscii(file.extension().string()) == ".svg";
  return qv::WriteResult::of(file,
                             svg ? host::os::writeFileAtomically(file, canvas.svg())
                                 : host::render::svgToPng(canvas.svg(), file, picture->width));
}

}  // namespace qv::pm
