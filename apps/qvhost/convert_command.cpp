#include <cstdio>

#include "apps/qvhost/commands.h"
#include "host/db/database.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/os/atomic_file.h"
#include "host/render/render.h"

namespace qvhost {

int runConvert(const ConvertOptions& o) {
  host::dxf::DxfVersion version = host::dxf::DxfVersion::kAsDrawing;
  if (!o.dxfVersion.empty()) {
    std::optional<host::dxf::DxfVersion> asked = host::dxf::parseDxfVersion(o.dxfVersion);
    if (!asked) {
      std::fprintf(stderr, "DXF 버전은 R2000 또는 R2018입니다: %s\n", o.dxfVersion.c_str());
      return 1;
    }
    version = *asked;
  }
  host::dxf::ReadResult read = host::dxf::readDxfFile(o.input);
  if (!read.db) {
    std::fprintf(stderr, "%s: %s\n", o.input.c_str(),
                 read.error ? read.error->text().c_str() : "읽지 못했습니다");
    return 1;
  }
  for (const std::string& w : read.warnings)
    std::fprintf(stderr, "%s: %s\n", o.input.c_str(), w.c_str());
  const host::db::Database& db = *read.db;
  if (!o.dxf.empty()) {
    host::ErrorStatus es = host::dxf::writeDxfFile(db, o.dxf, version);
    if (es != host::ErrorStatus::eOk) {
      std::fprintf(stderr, "%s: 저장하지 못했습니다 (%s)\n", o.dxf.c_str(),
                   saveFailure(es).c_str());
      return 1;
    }
  }
  if (!o.svg.empty() || !o.png.empty()) {
    host::render::RenderOptions ro;
    ro.blackBackground = o.black;
    ro.pixelWidth = o.width;
    std::string svg = host::render::renderModelSpaceSvg(db, ro);
    if (!o.svg.empty()) {
      host::ErrorStatus es = host::os::writeFileAtomically(o.svg, svg);
      if (es != host::ErrorStatus::eOk) {
        std::fprintf(stderr, "%s: 저장하지 못했습니다 (%s)\n", o.svg.c_str(),
                     saveFailure(es).c_str());
        return 1;
      }
    }
    if (!o.png.empty()) {
      host::ErrorStatus es = host::render::svgToPng(svg, o.png, o.width);
      if (es != host::ErrorStatus::eOk) {
        bool written = host::os::lastWriteFailure() == host::os::WriteFailure::kOther;
        std::fprintf(stderr, "%s: PNG를 만들지 못했습니다 (%s)\n", o.png.c_str(),
                     written ? "rsvg-convert" : saveFailure(es).c_str());
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace qvhost
