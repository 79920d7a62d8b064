// The picture face, from the file the system's font matching gives (as the SVG renderer finds
// it), measured by FreeType from the font's own advance widths.
#include "host/render/picture_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/os/font_file.h"

namespace host::render {

namespace {

class PictureFace {
 public:
  PictureFace() {
    const std::optional<os::FontFile> file = os::fontFileOfFamily(kPictureFontFamily);
    if (!file || FT_Init_FreeType(&library_) != 0) return;
    if (FT_New_Face(library_, file->path.c_str(), file->index, &face_) != 0) face_ = nullptr;
  }
  ~PictureFace() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  PictureFace(const PictureFace&) = delete;
  PictureFace& operator=(const PictureFace&) = delete;

  std::optional<double> width(std::string_view s) {
    if (!face_ || face_->units_per_EM == 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    double ems = 0;
    for (std::size_t i = 0; i < s.size();) {
      const unsigned char c = s[i];
      const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
      std::uint32_t cp = c;
      if (len > 1 && i + len <= s.size()) {
        cp = c & (0x7f >> len);
        for (std::size_t k = 1; k < len; ++k)
          cp = (cp << 6) | (s[i + k] & 0x3f);
      }
      i += len;
      ems += advance(cp);
    }
    return ems;
  }

 private:
  double advance(std::uint32_t cp) {
    auto [at, added] = advances_.try_emplace(cp, 0.0);
    if (!added) return at->second;
    const FT_UInt glyph = FT_Get_Char_Index(face_, cp);
    FT_Fixed units = 0;
    // A character the face lacks is drawn from another face: about an em for wide ones.
    if (glyph == 0 || FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &units) != 0)
      at->second = cp >= 0x1100 ? 1.0 : 0.6;
    else
      at->second = double(units) / face_->units_per_EM;
    return at->second;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::mutex mutex_;
  std::unordered_map<std::uint32_t, double> advances_;
};

}  // namespace

std::optional<double> pictureFaceWidth(std::string_view utf8) {
  static PictureFace face;
  return face.width(utf8);
}

}  // namespace host::render
