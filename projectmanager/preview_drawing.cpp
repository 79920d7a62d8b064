/*
 * Loads a drawing file and plays it into the preview hooks, from a kept display list or by walking
 * the database again. Load reads the file and runs compile, which walks model space once for the
 * extents and tries to keep the list within the byte budget. After that db_ decides how Draw
 * works: when it is null the list, marks and fault are replayed, otherwise the walk is repeated.
 * Draw maps with whatever view and rectangle setUpView last stored.
 */
#include "projectmanager/preview_drawing.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "host/db/entity.h"
#include "host/dxf/dxf_reader.h"
#include "host/render/painter.h"
#include "projectmanager/preview_hooks.h"
#include "runtime/dwg_preview.h"

namespace qv::pm {
namespace {

// Entities drawn at most (block contents counted each time): nested inserts stop there.
constexpr std::size_t kWorkLimit = 50'000'000;

// Calls `each` (entity number, entities) after each entity of model space is drawn.
template <class Each>
void walk(const host::db::Database& db, host::render::Canvas& canvas, Each each) {
  host::render::Painter painter(db, canvas, false);
  painter.setWorkLimit(kWorkLimit);
  // The display list bounds what is kept: the picture's byte budget does not apply.
  painter.setByteLimit(SIZE_MAX);
  const std::vector<host::db::ObjectId> ids = db.modelSpaceEntities();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (const auto* e = host::db::objectCast<host::db::Entity>(db.peek(ids[i])))
      painter.drawEntity(*e, {});
    // Called for ids that are not entities too, so that the count still runs through to
    // ids.size().
    each(i, ids.size());
  }
}

// `all` is at least 1, as walk calls back only from inside its loop. With 3 entities the results
// are 33, 66 and 100.
int percentAfter(std::size_t done, std::size_t all) {
  return int((done + 1) * 100 / all);
}

}  // namespace

std::unique_ptr<PreviewDrawing> PreviewDrawing::Load(const std::string& path,
                                                     std::size_t keptBytes) {
  std::string bytes;
  FileErrorCause cause;
  if (!ReadDrawingFile(path, bytes, cause)) return nullptr;
  host::dxf::ReadResult read = host::dxf::readDxf(bytes);
  if (!read.db) return nullptr;
  std::unique_ptr<PreviewDrawing> drawing(new PreviewDrawing(std::move(read.db)));
  drawing->compile(keptBytes);
  return drawing;
}

void PreviewDrawing::compile(std::size_t keptBytes) {
  bool kept = true;
  int shown = -1;
  try {
    walk(*db_, list_, [&](std::size_t done, std::size_t all) {
      if (kept && list_.bytes() > keptBytes) kept = false;
      // Past the budget the walk goes on only for the extents: Clear drops the items but leaves
      // the area.
      if (!kept) {
        list_.Clear();
        return;
      }
      if (const int percent = percentAfter(done, all); percent != shown)
        marks_.push_back({list_.Items(), shown = percent});
    });
  } catch (const std::exception& e) {
    // Drawn up to the fault, then the fault is reported, at every draw.
    fault_ = e.what();
  }
  // Taken before the list may be replaced below, since a new list has lost the area.
  extents_ = list_.Area();
  if (kept) {
    db_.reset();
  } else {
    list_ = PreviewDisplayList();
    marks_.clear();
    fault_.reset();
  }
}

bool PreviewDrawing::extentsView(PreviewViewRecord& view) {
  if (extents_.isEmpty()) {
    lastError_ = "도면에 그려진 것이 없습니다.";
    return false;
  }
  // A point or a straight line still gets an area to show.
  const double size = std::max({extents_.width(), extents_.height(), 1e-6});
  view.centerX = extents_.center().x;
  view.centerY = extents_.center().y;
  view.width = extents_.width() > 0 ? extents_.width() : size;
  view.height = extents_.height() > 0 ? extents_.height() : size;
  return true;
}

void PreviewDrawing::setUpView(const PreviewViewRecord& view, const PixelRect& rect) {
  view_ = view;
  rect_ = rect;
}

void PreviewDrawing::panView(PreviewViewRecord& view, double dx, double dy) {
  view.centerX += dx;
  view.centerY += dy;
}

void PreviewDrawing::Draw() {
  if (db_)
    drawWalking();
  else
    drawKept();
}

void PreviewDrawing::drawKept() {
  HookTarget target(view_, rect_);
  HookProgress(0);
  list_.rewind();
  for (const ProgressMark& mark : marks_) {
    list_.drawUpTo(target, mark.items);
    HookProgress(mark.percent);
  }
  // Draws the items past the last mark: those added without a change of percent, or before a fault
  // cut an entity short.
  list_.drawUpTo(target, list_.Items());
  if (fault_) {
    lastError_ = *fault_;
    HookCriticalError();
  }
}

void PreviewDrawing::drawWalking() {
  HookTarget target(view_, rect_);
  int shown = -1;
  try {
    HookProgress(0);
    walk(*db_, list_, [&](std::size_t done, std::size_t all) {
      list_.drawUpTo(target, list_.Items());
      list_.Clear();
      if (const int percent = percentAfter(done, all); percent != shown)
        HookProgress(shown = percent);
    });
  } catch (const std::exception& e) {
    // An entity that fails midway never reaches the callback, so what it had drawn is still in the
    // list and is shown before the error.
    list_.drawUpTo(target, list_.Items());
    list_.Clear();
    lastError_ = e.what();
    HookCriticalError();
  }
}

}  // namespace qv::pm
