#include "testing/dialog_pictures.h"

#include <cstdlib>
#include <filesystem>

#include "host/os/atomic_file.h"

namespace qvtest {

host::render::Image faceImage(const host::db::Database& db, int width, int height) {
  host::render::Image image = host::render::renderModelSpaceImage(db, width, height, true);
  for (host::render::Rgb& p : image.pixels)
    if (p == host::render::Rgb{255, 255, 255}) p = kButtonFace;
  return image;
}

std::string samePicture(const std::string& sourceFile, const host::render::Image& image) {
  const std::filesystem::path file = std::filesystem::path(QV_SOURCE_DIR) / sourceFile;
  const char* write = std::getenv("QV_WRITE_PICTURES");
  if (write && std::string(write) == "1" &&
      !host::ok(host::os::writeFileAtomically(file, host::render::encodeBmpFile(image))))
    return "could not write " + file.string();
  std::string why;
  std::optional<host::render::Image> kept = host::render::readBmpFile(file, &why);
  if (!kept) return sourceFile + ": " + why;
  if (*kept != image)
    return sourceFile + " is not what the module draws now (QV_WRITE_PICTURES=1 draws it again)";
  return "";
}

}  // namespace qvtest
