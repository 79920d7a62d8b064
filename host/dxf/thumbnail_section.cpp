// Writing and finding the THUMBNAILIMAGE section: the picture comes from the renderer.
#include "host/dxf/thumbnail_section.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <vector>

#include "host/db/object_id.h"
#include "host/render/preview_image.h"

namespace host::dxf {
namespace {

std::string_view thumbnailTrimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Lines of the text from `at`, one at a time.
struct Lines {
  std::string_view text;
  std::size_t at;
  bool next(std::string_view& line) {
    if (at >= text.size()) return false;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    line = thumbnailTrimmed(text.substr(at, end - at));
    at = end + 1;
    return true;
  }
};

}  // namespace

void writeThumbnailSection(TagWriter& writer, const db::Database& db,
                           std::vector<std::string>* warnings) {
  std::vector<std::string> why;
  const std::optional<render::Image> image = render::renderPreviewImage(
      db, kThumbnailWidth, kThumbnailHeight,
      {.sample = kThumbnailEntities, .work = kThumbnailWork, .bytes = kThumbnailCanvasBytes}, &why);
  if (!image) {
    if (warnings)
      warnings->push_back("Preview picture left out of the file" +
                          (why.empty() ? std::string(".") : ": " + why.front()));
    return;
  }
  const std::string dib = render::encodeDib(*image);
  writer.writeString(0, "SECTION");
  writer.writeString(2, "THUMBNAILIMAGE");
  writer.writeInt(90, std::int64_t(dib.size()));
  writer.writeBinary(310, std::span(reinterpret_cast<const std::uint8_t*>(dib.data()), dib.size()));
  writer.writeString(0, "ENDSEC");
}

std::optional<std::string> readThumbnailSection(std::string_view dxf) {
  // The section stands near the end of the file: look for its name from there.
  for (std::size_t found = dxf.rfind("THUMBNAILIMAGE"); found != std::string_view::npos;
       found = found ? dxf.rfind("THUMBNAILIMAGE", found - 1) : std::string_view::npos) {
    const std::size_t lineStart = found == 0 ? 0 : dxf.rfind('\n', found - 1) + 1;
    const std::size_t lineEnd = std::min(dxf.find('\n', found), dxf.size());
    if (!thumbnailTrimmed(dxf.substr(lineStart, found - lineStart)).empty() ||
        thumbnailTrimmed(dxf.substr(found, lineEnd - found)) != "THUMBNAILIMAGE" || lineStart == 0)
      continue;
    const std::size_t codeEnd = lineStart - 1;
    const std::size_t codeStart = codeEnd == 0 ? 0 : dxf.rfind('\n', codeEnd - 1) + 1;
    if (thumbnailTrimmed(dxf.substr(codeStart, codeEnd - codeStart)) != "2") continue;
    Lines lines{dxf, lineEnd + 1};
    std::string bytes;
    std::optional<std::size_t> declared;
    std::string_view code, value;
    while (lines.next(code) && lines.next(value)) {
      if (code == "0") break;
      if (code == "90") {
        std::int64_t n = -1;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (ec != std::errc() || end != value.data() + value.size() || n <= 0 ||
            std::uint64_t(n) > kMaxThumbnailBytes)
          return std::nullopt;
        declared = std::size_t(n);
      } else if (code == "310") {
        if (value.size() % 2) return std::nullopt;
        if (bytes.size() + value.size() / 2 > (declared ? *declared : kMaxThumbnailBytes))
          return std::nullopt;
        for (std::size_t i = 0; i < value.size(); i += 2) {
          const int hi = db::hexDigitValue(value[i]), lo = db::hexDigitValue(value[i + 1]);
          if (hi < 0 || lo < 0) return std::nullopt;
          bytes += char(hi << 4 | lo);
        }
      }
    }
    if (bytes.empty() || (declared && *declared != bytes.size())) return std::nullopt;
    return bytes;
  }
  return std::nullopt;
}

}  // namespace host::dxf
