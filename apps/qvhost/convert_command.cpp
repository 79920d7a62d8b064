/*
 * Reads one drawing and writes it out as DXF, SVG and PNG, as far as paths are given for them.
 * runConvert settles the version, reads, writes the DXF and leaves the pictures to writePictures,
 * which draws one SVG and makes both pictures from it. The first failure ends the run, so files
 * written before it stay.
 */
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "apps/qvhost/commands.h"
#include "host/db/database.h"
#include "host/dxf/dxf_reader.h"
#include "host/dxf/dxf_writer.h"
#include "host/dxf/write_warnings.h"
#include "host/os/atomic_file.h"
#include "host/render/render.h"

namespace qvhost {

int runConvert(const ConvertOptions& o, std::unique_ptr<host::db::Database>* kept) {
  // The version is settled before the input is read, so a mistyped one fails at once and not after
  // loading a large drawing.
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
  // Taken before the move below. Moving the unique_ptr passes on ownership but leaves the database
  // at its address, so this reference stays good while the new owner keeps it.
  const host::db::Database& db = *read.db;
  if (kept) *kept = std::move(read.db);
  if (!o.dxf.empty()) {
    host::ErrorStatus es = host::dxf::writeDxfFile(db, o.dxf, version);
    // Warnings come before the status is checked, so they are seen even when the write failed.
    for (const std::string& w : host::dxf::lastWriteWarnings())
      std::fprintf(stderr, "%s: %s\n", o.dxf.c_str(), w.c_str());
    if (es != host::ErrorStatus::eOk) {
      std::fprintf(stderr, "%s: 저장하지 못했습니다 (%s)\n", o.dxf.c_str(),
                   saveFailure(es).c_str());
      return 1;
    }
  }
  return writePictures(db, o.svg, o.png, o.width, o.black) ? 0 : 1;
}

bool writePictures(const host::db::Database& db, const std::string& svgPath,
                   const std::string& pngPath, int width, bool black) {
  if (svgPath.empty() && pngPath.empty()) return true;
  host::render::RenderOptions ro;
  ro.blackBackground = black;
  ro.lineweights = true;
  ro.pixelWidth = width;
  std::vector<std::string> cut;
  ro.messages = &cut;
  // The SVG is rendered for a PNG alone too, so messages name the SVG path if there is one and
  // otherwise the PNG path.
  const std::string& shown = svgPath.empty() ? pngPath : svgPath;
  std::string svg;
  try {
    svg = host::render::renderModelSpaceSvg(db, ro);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: 메모리가 부족하여 그림을 만들지 못했습니다: out of memory\n",
                 shown.c_str());
    return false;
  }
  for (const std::string& m : cut)
    std::fprintf(stderr, "%s: %s\n", shown.c_str(), m.c_str());
  if (!svgPath.empty()) {
    host::ErrorStatus es = host::os::writeFileAtomically(svgPath, svg);
    if (es != host::ErrorStatus::eOk) {
      std::fprintf(stderr, "%s: 저장하지 못했습니다 (%s)\n", svgPath.c_str(),
                   saveFailure(es).c_str());
      return false;
    }
  }
  if (!pngPath.empty()) {
    host::ErrorStatus es = host::render::svgToPng(svg, pngPath, width);
    if (es != host::ErrorStatus::eOk) {
      // With kOther there is no disk reason to give, so the message names the converter program.
      // Other kinds go through saveFailure.
      bool written = host::os::lastWriteFailure() == host::os::WriteFailure::kOther;
      std::fprintf(stderr, "%s: PNG를 만들지 못했습니다 (%s)\n", pngPath.c_str(),
                   written ? "rsvg-convert" : saveFailure(es).c_str());
      return false;
    }
  }
  return true;
}

}  // namespace qvhost
