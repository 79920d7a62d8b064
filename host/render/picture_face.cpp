// The picture face, from the file the system's font matching gives (as the SVG renderer finds
// it), measured by FreeType from the font's own advance widths.
#include "host/render/picture_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/os/codepage.h"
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
    for (std::string_view rest = s; !rest.empty();) {
      char32_t cp = 0;
      rest.remove_prefix(os::decodeUtf8(rest, cp));
      ems += advance(cp);
    }
    return ems;
  }

  const PictureGlyph* glyph(char32_t cp) {
    if (!face_ || face_->units_per_EM == 0) return nullptr;
    std::lock_guard lock(mutex_);
    auto [at, added] = glyphs_.try_emplace(cp);
    if (added) at->second = outline(cp);
    return &at->second;
  }

 private:
  // The glyph's outline in ems, its Bezier pieces cut into a few chords each.
  PictureGlyph outline(std::uint32_t cp) {
    PictureGlyph g;
    g.advance = advance(cp);
    const FT_UInt index = FT_Get_Char_Index(face_, cp);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      return g;
    struct Walk {
      PictureGlyph& g;
      double em;
      geom::Point2d at;
      geom::Point2d point(const FT_Vector* v) const {
        return {double(v->x) / em, double(v->y) / em};
      }
      void to(const geom::Point2d& p) {
        g.rings.back().push_back(p);
        at = p;
      }
    } walk{g, double(face_->units_per_EM), {}};
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* user) {
      auto& w = *static_cast<Walk*>(user);
      w.g.rings.emplace_back();
      w.to(w.point(to));
      return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* user) {
      auto& w = *static_cast<Walk*>(user);
      w.to(w.point(to));
      return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
      auto& w = *static_cast<Walk*>(user);
      const geom::Point2d a = w.at, b = w.point(control), c = w.point(to);
      for (int i = 1; i <= 4; ++i) {
        const double t = i / 4.0, s = 1 - t;
        w.to({s * s * a.x + 2 * s * t * b.x + t * t * c.x,
              s * s * a.y + 2 * s * t * b.y + t * t * c.y});
      }
      return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
      auto& w = *static_cast<Walk*>(user);
      const geom::Point2d a = w.at, b = w.point(c1), c = w.point(c2), d = w.point(to);
      for (int i = 1; i <= 6; ++i) {
        const double t = i / 6.0, s = 1 - t;
        const double ka = s * s * s, kb = 3 * s * s * t, kc = 3 * s * t * t, kd = t * t * t;
        w.to(
            {ka * a.x + kb * b.x + kc * c.x + kd * d.x, ka * a.y + kb * b.y + kc * c.y + kd * d.y});
      }
      return 0;
    };
    if (FT_Outline_Decompose(&face_->glyph->outline, &funcs, &walk) != 0) g.rings.clear();
    bool first = true;
    for (const auto& ring : g.rings)
      for (const geom::Point2d& p : ring) {
        g.minX = first ? p.x : std::min(g.minX, p.x);
        g.maxX = first ? p.x : std::max(g.maxX, p.x);
        g.minY = first ? p.y : std::min(g.minY, p.y);
        g.maxY = first ? p.y : std::max(g.maxY, p.y);
        first = false;
      }
    return g;
  }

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
  std::unordered_map<char32_t, PictureGlyph> glyphs_;
};

PictureFace& pictureFace() {
  static PictureFace face;
  return face;
}

}  // namespace

std::optional<double> pictureFaceWidth(std::string_view utf8) {
  return pictureFace().width(utf8);
}

const PictureGlyph* pictureFaceGlyph(char32_t codePoint) {
  return pictureFace().glyph(codePoint);
}

}  // namespace host::render
