/*
 * Keeps a picture file in step with the current view. Session and document events lead to write(),
 * which takes the path and the view from system variables, draws model space as SVG and stores it
 * as SVG or PNG. What was last written is remembered, so an event that changed nothing costs no
 * drawing.
 */
#include "apps/qvhost/view_file.h"

#include <cctype>
#include <filesystem>

#include "host/editor/session.h"
#include "host/os/atomic_file.h"
#include "host/render/render.h"

namespace qvhost {

namespace {
using host::editor::kViewAspect;
constexpr int kPixelWidth = 1600;
}  // namespace

ViewFile::ViewFile(host::editor::Session& session) : session_(session) {
  // Both bases are reactors, so each cast picks the one to register; the destructor undoes both
  // and needs the session still alive.
  session_.addReactor(static_cast<host::editor::EditorReactor*>(this));
  session_.addReactor(static_cast<host::editor::DocumentReactor*>(this));
}

ViewFile::~ViewFile() {
  session_.removeReactor(static_cast<host::editor::EditorReactor*>(this));
  session_.removeReactor(static_cast<host::editor::DocumentReactor*>(this));
}

void ViewFile::written(const std::string& name) {
  const std::string active = session_.activeCommand();
  // A transparent command stands last, after an apostrophe: ZOOM ending inside LINE matches
  // "LINE'ZOOM".
  if (active == name || active.ends_with("'" + name)) write();
}

bool ViewFile::write() {
  host::editor::Document* doc = session_.currentDocument();
  const std::string path = session_.sysvars().getString(doc, "VIEWFILE", "");
  if (path.empty() || !doc) return true;
  const double height = session_.sysvars().getReal(doc, "VIEWSIZE", 0);
  host::db::TypedValue center;
  if (!(height > 0) || session_.sysvars().get(doc, "VIEWCTR", center) != host::ErrorStatus::eOk)
    return false;
  const host::geom::Point3d c = center.point();
  // The document is compared by address, so the record must be dropped when a document is
  // destroyed.
  const Shown now{doc, doc->database().changeCount(), {c.x, c.y}, height, white_, path};
  std::error_code missing;
  if (shown_ && *shown_ == now && std::filesystem::exists(path, missing)) return true;
  // Forgotten before drawing, so a failed write is tried again at the next event.
  shown_.reset();
  const double halfWidth = height * kViewAspect / 2;
  host::render::RenderOptions options;
  options.pixelWidth = kPixelWidth;
  options.marginFraction = 0;
  options.blackBackground = !white_;
  options.lineweights = true;
  options.view = host::geom::Extents2d({c.x - halfWidth, c.y - height / 2},
                                       {c.x + halfWidth, c.y + height / 2});
  const std::string svg = host::render::renderModelSpaceSvg(doc->database(), options);
  std::filesystem::path target(path);
  std::string extension = target.extension().string();
  for (char& ch : extension)
    ch = char(std::tolower(static_cast<unsigned char>(ch)));
  host::ErrorStatus es = extension == ".png" ? host::render::svgToPng(svg, target, kPixelWidth)
                                             : host::os::writeFileAtomically(target, svg);
  if (es == host::ErrorStatus::eOk) {
    failed_.clear();
    shown_ = now;
    return true;
  }
  // Said once per failing path, until a write succeeds or another path fails.
  if (failed_ != path) session_.print("\nUnable to write the view to " + path + ".");
  failed_ = path;
  return false;
}

}  // namespace qvhost
