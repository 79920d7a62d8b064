/*
 * Turns a drawing database into a small picture and holds it against a bitmap kept in the source
 * tree. A test draws into a database, using addLetter for captions, renders it with faceImage and
 * passes the image to samePicture, which answers with an empty string or a reason. The functions
 * share no state beyond the background colour.
 */
#include "testing/dialog_pictures.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "host/db/line.h"
#include "host/os/atomic_file.h"

namespace qvtest {

host::render::Image faceImage(const host::db::Database& db, int width, int height) {
  host::render::Image image = host::render::renderModelSpaceImage(db, width, height, true);
  // Only exactly white pixels are recoloured, so anything drawn in pure white would vanish into
  // the background too.
  for (host::render::Rgb& p : image.pixels)
    if (p == host::render::Rgb{255, 255, 255}) p = kButtonFace;
  return image;
}

void addLetter(host::db::Database& db, char letter, double x, double y, double height, int color) {
  // Strokes in a box one high, each a run of points joined in turn.
  using Run = std::vector<std::pair<double, double>>;
  // Points are fractions of the letter height: with x 10, y 0 and height 20, the tip of the A at
  // (0.35, 1) lands at (17, 20).
  std::vector<Run> strokes;
  switch (letter) {
    case 'A':
      strokes = {{{0, 0}, {0.35, 1}, {0.7, 0}}, {{0.15, 0.42}, {0.55, 0.42}}};
      break;
    case 'B':
      strokes = {{{0, 0}, {0, 1}, {0.45, 1}, {0.6, 0.92}, {0.6, 0.6}, {0.45, 0.52}, {0, 0.52}},
                 {{0.45, 0.52}, {0.65, 0.42}, {0.65, 0.1}, {0.5, 0}, {0, 0}}};
      break;
    case 'C':
      strokes = {{{0.68, 0.85},
                  {0.5, 1},
                  {0.2, 1},
                  {0, 0.78},
                  {0, 0.22},
                  {0.2, 0},
                  {0.5, 0},
                  {0.68, 0.15}}};
      break;
    default:
      return;
  }
  // A run of n points gives n - 1 lines; the A makes three, two legs and a bar.
  for (const Run& run : strokes)
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
      auto line = std::make_unique<host::db::Line>(
          host::geom::Point3d(x + run[i].first * height, y + run[i].second * height, 0),
          host::geom::Point3d(x + run[i + 1].first * height, y + run[i + 1].second * height, 0));
      line->setColorIndex(color);
      host::db::ObjectId id;
      db.appendEntity(std::move(line), id);
    }
}

std::string samePicture(const std::string& sourceFile, const host::render::Image& image) {
  const std::filesystem::path file = std::filesystem::path(QV_SOURCE_DIR) / sourceFile;
  const char* write = std::getenv("QV_WRITE_PICTURES");
  // Only the value "1" writes. The file is read back and compared below even then, so a picture
  // that does not survive the bitmap format still fails.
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
